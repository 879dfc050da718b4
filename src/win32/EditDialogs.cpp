#include "win32/EditDialogs.h"

#include <commctrl.h>

#include <stdexcept>

#include "platform/PathText.h"
#include "view/EditDialogModel.h"
#include "view/View.h"
#include "win32/Accessible.h"
#include "win32/Repaint.h"
#include "win32/WindowProc.h"

namespace gildmere::win32 {

namespace {

// Whether a box is a drop-down list (a ListArray's) rather than an edit box.
bool isList(HWND box) {
    wchar_t name[16] = {};
    GetClassNameW(box, name, 16);
    return lstrcmpiW(name, WC_COMBOBOXW) == 0;
}

// A private message: a box lost the focus (wParam: row, lParam: slot); handled once the focus has
// settled, so that only a move to another control of the same dialog counts.
constexpr UINT kBoxLeft = WM_APP + 1;

}  // namespace

struct EditDialogs::Window {
    explicit Window(Dialog d) : kind(d), controls(dialogWindow(d)) {}
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    EditDialogs* owner = nullptr;
    Dialog kind;
    HWND hwnd = nullptr;
    bool shown = false;
    LaidOutWindow controls;
};

EditDialogs::EditDialogs(HINSTANCE instance, HWND mainWindow) : instance_(instance), mainWindow_(mainWindow) {
    for (auto& row : visible_) row.fill(true);
    for (int row = 0; row < kBoxRowCount; ++row) enabled_.at(row).fill(rowEditable(row));
    registerWindowClass(instance, kEditDialogClass, windowProc<Window, &Window::hwnd, &Window::handle>);
}

EditDialogs::~EditDialogs() {
    for (auto& w : windows_)
        if (w && w->hwnd) DestroyWindow(w->hwnd);
}

void EditDialogs::attach(Roster& roster, Screen& screen, Messages& messages, const GameNames* names) {
    model_.attach(roster, screen, messages, names);
    // The current member's boxes are the visible ones from the start.
    for (int row = 0; row < kBoxRowCount; ++row)
        for (int slot = 0; slot < kSlots; ++slot) setBoxVisible(row, slot, slot == roster.curPC);
}

bool EditDialogs::created(Dialog d) const { return windows_.at(static_cast<int>(d)) != nullptr; }

bool EditDialogs::showing(Dialog d) const { return created(d) && windows_.at(static_cast<int>(d))->shown; }

EditDialogs::Window& EditDialogs::of(Dialog d) {
    if (!created(d)) create(d);
    return *windows_.at(static_cast<int>(d));
}

// A dialog is created on first use: until then its boxes are empty, and what is set on them waits
// here.
void EditDialogs::create(Dialog kind) {
    const WindowLayout& layout = dialogWindow(kind);
    auto w = std::make_unique<Window>(kind);
    w->owner = this;
    Window* self = w.get();
    windows_.at(static_cast<int>(kind)) = std::move(w);

    self->hwnd = CreateWindowExW(windowExStyle(layout), kEditDialogClass, wideFromUtf8(layout.caption).c_str(),
                                 windowStyle(layout), CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, mainWindow_, nullptr,
                                 instance_, self);
    self->controls.build(self->hwnd, windowDpi(self->hwnd));
    for (int row = 0; row < kBoxRowCount; ++row)
        if (HWND b = self->controls.box(row, 0); b) {
            for (int slot = 0; slot < kSlots; ++slot) {
                ShowWindow(self->controls.box(row, slot), visible_[row][slot] ? SW_SHOWNA : SW_HIDE);
                applyState(row, slot);
            }
            if (isProficiencyRow(row)) showCaption(row);
        }
    showNote(kind);
    for (const auto& [label, text] : labelTexts_)
        if (HWND l = self->controls.control(label)) self->controls.setText(l, text);
    for (const auto& [name, shown] : controlsShown_)
        if (HWND c = self->controls.control(name)) ShowWindow(c, shown ? SW_SHOWNA : SW_HIDE);
    setPictureShared(self->controls.control("imgCurPC"), picture_.get());
}

std::string EditDialogs::boxText(int row, int slot) const {
    const Dialog d = boxDialog(row);
    if (!created(d)) return {};
    return windowText(windows_.at(static_cast<int>(d))->controls.box(row, slot));
}

void EditDialogs::setBoxText(int row, int slot, std::string_view text) {
    if (text.empty() && !created(boxDialog(row))) return;
    HWND b = box(row, slot);
    if (isList(b)) {
        const FieldChoices choices = fieldChoices(kCreFields[row], text);
        SendMessageW(b, CB_RESETCONTENT, 0, 0);
        for (const std::string& entry : choices.entries)
            SendMessageW(b, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wideFromUtf8(entry).c_str()));
        SendMessageW(b, CB_SETCURSEL, static_cast<WPARAM>(choices.chosen), 0);
        return;
    }
    // Box texts are the program's own numbers and what the user typed: no NUL to cut at.
    SetWindowTextW(b, wideFromUtf8(text).c_str());
}

void EditDialogs::setBoxVisible(int row, int slot, bool visible) {
    visible_.at(row).at(slot) = visible;
    if (created(boxDialog(row))) ShowWindow(box(row, slot), visible ? SW_SHOWNA : SW_HIDE);
}

void EditDialogs::setBoxReadOnly(int row, int slot, bool readOnly) {
    readOnly_.at(row).at(slot) = readOnly;
    if (created(boxDialog(row))) applyState(row, slot);
}

void EditDialogs::setBoxEnabled(int row, int slot, bool enabled) {
    enabled_.at(row).at(slot) = enabled;
    if (created(boxDialog(row))) applyState(row, slot);
}

void EditDialogs::applyState(int row, int slot) {
    HWND b = box(row, slot);
    if (isList(b)) {
        EnableWindow(b, enabled_[row][slot] && !readOnly_[row][slot]);
        return;
    }
    SendMessageW(b, EM_SETREADONLY, readOnly_[row][slot], 0);
    EnableWindow(b, enabled_[row][slot]);
}

void EditDialogs::setBoxCaption(int row, std::string_view caption) {
    captions_.at(row) = caption;
    if (created(boxDialog(row))) showCaption(row);
}

void EditDialogs::showCaption(int row) {
    if (!isProficiencyRow(row)) return;
    LaidOutWindow& controls = of(boxDialog(row)).controls;
    if (HWND label = controls.control(kProficiencyLabelNames[proficiencyIndex(row)]))
        controls.setText(label, captions_[row]);
    for (int slot = 0; slot < kSlots; ++slot) setAccessibleName(controls.box(row, slot), captions_[row]);
}

void EditDialogs::setNote(std::string_view note) {
    note_ = note;
    for (Dialog d : kDialogs)
        if (created(d)) showNote(d);
}

void EditDialogs::setDialogText(std::string_view label, std::string_view text) {
    labelTexts_.insert_or_assign(std::string(label), std::string(text));
    for (Dialog d : kDialogs)
        if (created(d))
            if (HWND l = of(d).controls.control(label)) of(d).controls.setText(l, text);
}

void EditDialogs::setControlShown(std::string_view name, bool shown) {
    controlsShown_.insert_or_assign(std::string(name), shown);
    for (Dialog d : kDialogs)
        if (created(d))
            if (HWND c = of(d).controls.control(name)) ShowWindow(c, shown ? SW_SHOWNA : SW_HIDE);
}

void EditDialogs::showNote(Dialog d) {
    std::string title(dialogWindow(d).caption);
    if (!note_.empty()) title += " - " + note_;
    setWindowText(windows_.at(static_cast<int>(d))->hwnd, title);
}

bool EditDialogs::boxVisible(int row, int slot) const { return visible_.at(row).at(slot); }

HWND EditDialogs::box(int row, int slot) {
    HWND b = of(boxDialog(row)).controls.box(row, slot);
    if (!b) throw std::out_of_range("no edit box for this slot");
    return b;
}

void EditDialogs::setPicture(Bitmap picture) {
    picture_ = std::move(picture);
    for (auto& w : windows_)
        if (w) setPictureShared(w->controls.control("imgCurPC"), picture_.get());
}

HBITMAP EditDialogs::picture() const { return picture_.get(); }

HWND EditDialogs::dialog(Dialog d) { return of(d).hwnd; }

HWND EditDialogs::control(Dialog d, std::string_view name) { return of(d).controls.control(name); }

void EditDialogs::exec(Dialog d) {
    Window& w = of(d);
    if (w.shown) return;
    model_.shown(d);
    focusAfter_ = {};
    w.shown = true;
    EnableWindow(mainWindow_, FALSE);
    ShowWindow(w.hwnd, SW_SHOW);
    SetForegroundWindow(w.hwnd);
    SetFocus(w.controls.control("OKButton"));
    if (whenShown_) whenShown_(d, w.hwnd);

    // Until OK or Cancel hides the dialog.
    modalLoop(w.shown, [this](MSG& msg) { return translate(msg); });
    w.shown = false;
    EnableWindow(mainWindow_, TRUE);
    ShowWindow(w.hwnd, SW_HIDE);
    repaintAfterModal(mainWindow_);
    // OK brings the main window back to the front, and the focus goes back to the button that
    // opened the dialog, not to the control that had it before (the gold box, whose selected text
    // the next key would replace).
    SetForegroundWindow(mainWindow_);
    SetActiveWindow(mainWindow_);
    if (const ControlLayout* opener = findControl(kMainWindow, focusAfter_))
        if (HWND button = GetDlgItem(mainWindow_, controlId(kMainWindow, *opener))) SetFocus(button);
}

bool EditDialogs::translate(MSG& msg) {
    for (auto& w : windows_) {
        if (!w || !w->shown) continue;
        if (msg.hwnd != w->hwnd && !IsChild(w->hwnd, msg.hwnd)) continue;
        const bool key = msg.message == WM_KEYDOWN || msg.message == WM_CHAR;
        // A list dropped down takes Enter and Esc itself: they choose an entry or close it.
        if (key && isList(GetFocus()) && SendMessageW(GetFocus(), CB_GETDROPPEDSTATE, 0, 0)) return false;
        // Esc presses nothing: the dialog is left through OK or Cancel only.
        if (key && msg.wParam == (msg.message == WM_CHAR ? 0x1B : VK_ESCAPE)) return true;
        // Enter presses the button that has the focus, and nothing else.
        if (key && msg.wParam == (msg.message == WM_CHAR ? L'\r' : VK_RETURN)) {
            HWND focus = GetFocus();
            const ControlLayout* focused =
                focus && GetParent(focus) == w->hwnd ? w->controls.controlOf(GetDlgCtrlID(focus)) : nullptr;
            if (msg.message == WM_KEYDOWN && focused && focused->kind == ControlKind::Button)
                SendMessageW(w->hwnd, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED),
                             reinterpret_cast<LPARAM>(focus));
            return true;
        }
        return IsDialogMessageW(w->hwnd, &msg) != FALSE;
    }
    return false;
}

void EditDialogs::ok(Dialog d) {
    Window& w = of(d);
    const DialogOutcome outcome = model_.ok(d);
    if (!outcome.close) {
        HWND b = w.controls.box(outcome.row, outcome.slot);
        SetFocus(b);
        if (!isList(b)) SendMessageW(b, EM_SETSEL, 0, -1);
        return;
    }
    close(w, outcome);
}

void EditDialogs::cancel(Dialog d) {
    Window& w = of(d);
    close(w, model_.cancel(d));
}

void EditDialogs::close(Window& w, const DialogOutcome& outcome) {
    focusAfter_ = outcome.focus;
    w.shown = false;
    ShowWindow(w.hwnd, SW_HIDE);
}

LRESULT EditDialogs::Window::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam), code = HIWORD(wParam);
            if (id >= kFirstBoxId) {
                if (code == EN_KILLFOCUS && shown) {
                    const int index = id - kFirstBoxId;
                    PostMessageW(hwnd, kBoxLeft, static_cast<WPARAM>(index / kSlots), index % kSlots);
                }
                return 0;
            }
            const ControlLayout* c = controls.controlOf(id);
            if (c && code == BN_CLICKED && c->name == "OKButton") {
                owner->ok(kind);
                return 0;
            }
            if (c && code == BN_CLICKED && c->name == "CancelButton") {
                owner->cancel(kind);
                return 0;
            }
            if (c && code == BN_CLICKED && c->kind == ControlKind::Button && owner->pressed_) {
                owner->pressed_(kind, c->name);
                return 0;
            }
            break;
        }
        case kBoxLeft: {
            const int row = static_cast<int>(wParam), slot = static_cast<int>(lParam);
            HWND focus = GetFocus();
            if (shown && focus && focus != controls.box(row, slot) && GetParent(focus) == hwnd)
                owner->model_.boxLeft(row, slot);
            return 0;
        }
        case WM_CLOSE:
            // The close box: the same as Cancel.
            owner->cancel(kind);
            return 0;
        case WM_DPICHANGED:
            controls.layout(HIWORD(wParam));
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace gildmere::win32
