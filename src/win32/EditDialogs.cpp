#include "EditDialogs.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "DialogLayouts.h"
#include "View.h"

namespace gildmere::win32 {

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kDialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

// A private message: a box lost the focus (wParam: row, lParam: slot); handled once the focus has
// settled, so that only a move to another control of the same dialog counts.
constexpr UINT kBoxLeft = WM_APP + 1;

int boxId(int row, int slot) { return kFirstBox + row * kSlots + slot; }

TwipRect inFrame(const TwipRect& frame, const TwipRect& r) {
    return {frame.left + r.left, frame.top + r.top, r.width, r.height};
}

}  // namespace

struct EditDialogs::Window {
    EditDialogs* owner = nullptr;
    Dialog kind{};
    HWND hwnd = nullptr;
    bool shown = false;
    Placement placement;
    ToolTips tips;
    std::array<std::array<HWND, kSlots>, kCreFieldCount> boxes{};
    struct Label {
        HWND hwnd;
        TwipRect place;
        TwipRect box;
    };
    std::vector<Label> labels;
    std::bitset<kCreFieldCount> emptyWhenShown;

    void layout(int dpi);
};

EditDialogs::EditDialogs(HINSTANCE instance, HWND mainWindow) : instance_(instance), mainWindow_(mainWindow) {
    for (auto& row : visible_) row.fill(true);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    wc.lpszClassName = kEditDialogClass;
    RegisterClassExW(&wc);  // fails harmlessly when already registered
}

EditDialogs::~EditDialogs() {
    for (auto& w : windows_)
        if (w && w->hwnd) DestroyWindow(w->hwnd);
}

void EditDialogs::attach(Roster& roster, Screen& screen, Messages& messages) {
    roster_ = &roster;
    screen_ = &screen;
    messages_ = &messages;
    for (int row = 0; row < kCreFieldCount; ++row)
        for (int slot = 0; slot < kSlots; ++slot) setBoxVisible(row, slot, slot == roster.curPC);
}

bool EditDialogs::created(Dialog d) const { return windows_.at(static_cast<int>(d)) != nullptr; }

bool EditDialogs::showing(Dialog d) const { return created(d) && windows_.at(static_cast<int>(d))->shown; }

EditDialogs::Window& EditDialogs::of(Dialog d) {
    if (!created(d)) create(d);
    return *windows_.at(static_cast<int>(d));
}

void EditDialogs::create(Dialog kind) {
    const DialogLayout& layout = dialogLayout(kind);
    auto w = std::make_unique<Window>();
    w->owner = this;
    w->kind = kind;
    Window* self = w.get();
    windows_.at(static_cast<int>(kind)) = std::move(w);

    self->hwnd = CreateWindowExW(kDialogExStyle, kEditDialogClass, wide(layout.caption).c_str(), kDialogStyle,
                                 CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, mainWindow_, nullptr, instance_, self);
    HWND h = self->hwnd;
    self->tips.create(h);

    // In tab order: OK, Cancel, then the boxes. Boxes come before the labels, so a label reaching
    // under a box is drawn beneath it; the frame comes last, beneath everything.
    self->placement.add(createControl(h, WC_BUTTONW, "OK", WS_TABSTOP | BS_PUSHBUTTON, OKButton), layout.okButton);
    self->placement.add(createControl(h, WC_BUTTONW, "Cancel", WS_TABSTOP | BS_PUSHBUTTON, CancelButton),
                        layout.cancelButton);
    for (const BoxLayout& b : layout.boxes) {
        const int row = fieldIndex(b.boxName);
        const CreField& field = kCreFields[row];
        for (int slot = 0; slot < kSlots; ++slot) {
            HWND box = createControl(h, WC_EDITW, "", WS_TABSTOP | ES_AUTOHSCROLL, boxId(row, slot), WS_EX_CLIENTEDGE);
            ShowWindow(box, visible_[row][slot] ? SW_SHOWNA : SW_HIDE);
            EnableWindow(box, field.editable);
            if (!b.toolTip.empty()) self->tips.set(box, b.toolTip);
            self->placement.add(box, inFrame(layout.frame, b.box));
            self->boxes[row][slot] = box;
        }
    }
    int labelId = kFirstLabel;
    for (const BoxLayout& b : layout.boxes) {
        const CreField& field = kCreFields[fieldIndex(b.boxName)];
        HWND label = createControl(h, WC_STATICW, field.label, SS_LEFT | SS_NOPREFIX, labelId++);
        self->labels.push_back({label, inFrame(layout.frame, b.label), inFrame(layout.frame, b.box)});
        self->placement.add(label, inFrame(layout.frame, b.label));
    }
    HWND picture = createPictureBox(h, imgCurPC, PictureFit::Stretch, false, false);
    self->placement.add(picture, layout.picture);
    if (Bitmap& waiting = pending_.at(static_cast<int>(kind))) setPictureBitmap(picture, std::move(waiting));
    self->placement.add(createControl(h, WC_BUTTONW, layout.frameCaption, BS_GROUPBOX | WS_CLIPSIBLINGS, DialogFrame1), layout.frame);

    self->layout(windowDpi(h));
}

void EditDialogs::Window::layout(int dpi) {
    const DialogLayout& l = dialogLayout(kind);
    placement.layout(dpi);
    // A label laid out for two lines wraps; a one-line caption may run on up to its box rather than
    // be cut off when the system font is wider than the layout allowed for.
    HDC dc = GetDC(hwnd);
    for (const Label& label : labels) {
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label.hwnd, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        const int height = twipsToPixels(label.place.height, dpi);
        if (height < 2 * metrics.tmHeight) {
            std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(label.hwnd)) + 1, L'\0');
            GetWindowTextW(label.hwnd, text.data(), static_cast<int>(text.size()));
            SIZE size{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(wcslen(text.c_str())), &size);
            const int left = twipsToPixels(label.place.left, dpi);
            const int room = twipsToPixels(label.box.left, dpi) - left - 3;
            const int width = std::max(twipsToPixels(label.place.width, dpi), std::min<int>(size.cx + 1, room));
            SetWindowLongW(label.hwnd, GWL_STYLE, (GetWindowLongW(label.hwnd, GWL_STYLE) & ~SS_TYPEMASK) | SS_LEFTNOWORDWRAP);
            SetWindowPos(label.hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        SelectObject(dc, old);
    }
    ReleaseDC(hwnd, dc);

    // The client area at its size, at its design place on the screen.
    const SIZE outer = windowSizeForClient(twipsToPixels(l.clientWidth, dpi), twipsToPixels(l.clientHeight, dpi),
                                           kDialogStyle, kDialogExStyle, false, dpi);
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, kDialogStyle, FALSE, kDialogExStyle, static_cast<UINT>(dpi));
    SetWindowPos(hwnd, nullptr, twipsToPixels(kDialogLeft, dpi) + frame.left, twipsToPixels(kDialogTop, dpi) + frame.top,
                 outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string EditDialogs::boxText(int row, int slot) const {
    if (!created(kCreFields.at(row).dialog)) return {};
    return windowText(windows_.at(static_cast<int>(kCreFields.at(row).dialog))->boxes.at(row).at(slot));
}

void EditDialogs::setBoxText(int row, int slot, std::string_view text) {
    if (text.empty() && !created(kCreFields.at(row).dialog)) return;
    // Box texts are the program's own numbers: no NUL to cut at.
    SetWindowTextW(box(row, slot), wideFromUtf8(text).c_str());
}

void EditDialogs::setBoxVisible(int row, int slot, bool visible) {
    visible_.at(row).at(slot) = visible;
    if (created(kCreFields.at(row).dialog)) ShowWindow(box(row, slot), visible ? SW_SHOWNA : SW_HIDE);
}

bool EditDialogs::boxVisible(int row, int slot) const { return visible_.at(row).at(slot); }

HWND EditDialogs::box(int row, int slot) {
    HWND b = of(kCreFields.at(row).dialog).boxes.at(row).at(slot);
    if (!b) throw std::out_of_range("no edit box for this slot");
    return b;
}

void EditDialogs::setPicture(Dialog d, Bitmap picture) {
    if (!created(d)) {
        pending_.at(static_cast<int>(d)) = std::move(picture);
        return;
    }
    setPictureBitmap(GetDlgItem(of(d).hwnd, imgCurPC), std::move(picture));
}

HBITMAP EditDialogs::picture(Dialog d) const {
    if (!created(d)) return pending_.at(static_cast<int>(d)).get();
    return pictureBitmap(GetDlgItem(windows_.at(static_cast<int>(d))->hwnd, imgCurPC));
}

HWND EditDialogs::dialog(Dialog d) { return of(d).hwnd; }

void EditDialogs::exec(Dialog d) {
    Window& w = of(d);
    if (w.shown) return;
    if (roster_ && screen_) w.emptyWhenShown = emptyDialogBoxes(*screen_, d, roster_->curPC);
    w.shown = true;
    EnableWindow(mainWindow_, FALSE);
    ShowWindow(w.hwnd, SW_SHOW);
    SetForegroundWindow(w.hwnd);
    SetFocus(GetDlgItem(w.hwnd, OKButton));
    if (whenShown_) whenShown_(d, w.hwnd);

    // The modal loop: until OK or Cancel hides the dialog.
    MSG msg;
    while (w.shown) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (translate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    w.shown = false;
    EnableWindow(mainWindow_, TRUE);
    ShowWindow(w.hwnd, SW_HIDE);
    SetActiveWindow(mainWindow_);
}

bool EditDialogs::translate(MSG& msg) {
    for (auto& w : windows_) {
        if (!w || !w->shown) continue;
        if (msg.hwnd != w->hwnd && !IsChild(w->hwnd, msg.hwnd)) continue;
        if (msg.message == WM_KEYDOWN || msg.message == WM_CHAR) {
            // Esc presses nothing: the dialog is left through OK or Cancel only.
            if (msg.wParam == VK_ESCAPE || (msg.message == WM_CHAR && msg.wParam == 0x1B)) return true;
            if (msg.wParam == VK_RETURN || (msg.message == WM_CHAR && msg.wParam == L'\r')) {
                HWND focus = GetFocus();
                const int id = focus ? GetDlgCtrlID(focus) : 0;
                if (msg.message == WM_KEYDOWN && GetParent(focus) == w->hwnd && (id == OKButton || id == CancelButton))
                    SendMessageW(w->hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(focus));
                return true;
            }
        }
        return IsDialogMessageW(w->hwnd, &msg) != FALSE;
    }
    return false;
}

void EditDialogs::ok(Dialog d) {
    Window& w = of(d);
    if (roster_ && screen_ && messages_) {
        if (const auto failure = confirmDialog(*roster_, *screen_, d)) {
            messages_->show(failureMessage(*roster_, *failure));
            HWND b = w.boxes.at(failure->row).at(failure->slot);
            SetFocus(b);
            SendMessageW(b, EM_SETSEL, 0, -1);
            return;
        }
    }
    w.shown = false;
    ShowWindow(w.hwnd, SW_HIDE);
}

void EditDialogs::cancel(Dialog d) {
    Window& w = of(d);
    // What was typed since the dialog was shown is dropped.
    if (roster_ && screen_) revertDialogBoxes(*roster_, *screen_, d, roster_->curPC, w.emptyWhenShown);
    w.shown = false;
    ShowWindow(w.hwnd, SW_HIDE);
}

void EditDialogs::boxLeft(int row, int slot) {
    if (screen_) abilityBoxLeft(*screen_, row, slot);
}

LRESULT CALLBACK EditDialogs::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* w = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!w) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const int code = HIWORD(wParam);
            if (id == OKButton && code == BN_CLICKED) {
                w->owner->ok(w->kind);
                return 0;
            }
            if (id == CancelButton && code == BN_CLICKED) {
                w->owner->cancel(w->kind);
                return 0;
            }
            if (id >= kFirstBox && code == EN_KILLFOCUS && w->shown) {
                const int index = id - kFirstBox;
                PostMessageW(hwnd, kBoxLeft, static_cast<WPARAM>(index / kSlots), index % kSlots);
                return 0;
            }
            break;
        }
        case kBoxLeft: {
            const int row = static_cast<int>(wParam), slot = static_cast<int>(lParam);
            HWND focus = GetFocus();
            if (w->shown && focus && focus != w->boxes[row][slot] && GetParent(focus) == hwnd)
                w->owner->boxLeft(row, slot);
            return 0;
        }
        case WM_CTLCOLORSTATIC:
            return transparentLabel(wParam);
        case WM_CLOSE:
            // The close box: the same as Cancel.
            w->owner->cancel(w->kind);
            return 0;
        case WM_DPICHANGED:
            w->layout(HIWORD(wParam));
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace gildmere::win32
