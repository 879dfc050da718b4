#include "win32/MainWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/PathText.h"
#include "startup/RecentSaves.h"
#include "view/View.h"
#include "win32/AboutBox.h"
#include "win32/Accessible.h"
#include "win32/AddProficiencyDialog.h"
#include "win32/ChargesDialog.h"
#include "win32/EditDialogs.h"
#include "win32/ListDialog.h"
#include "win32/PickerDialog.h"
#include "win32/Resources.h"
#include "win32/RestoreDialog.h"
#include "win32/Win32Platform.h"
#include "win32/WindowProc.h"

namespace gildmere::win32 {

// The controls as the program's procedures see them.
class MainWindow::ScreenImpl : public Screen {
public:
    ScreenImpl(MainWindow& window, EditDialogs& dialogs) : w_(window), dialogs_(dialogs) {}

    std::string boxText(int row, int slot) const override { return dialogs_.boxText(row, slot); }
    void setBoxText(int row, int slot, std::string_view text) override { dialogs_.setBoxText(row, slot, text); }
    void setBoxVisible(int row, int slot, bool visible) override { dialogs_.setBoxVisible(row, slot, visible); }
    void setBoxReadOnly(int row, int slot, bool readOnly) override { dialogs_.setBoxReadOnly(row, slot, readOnly); }
    void setBoxEnabled(int row, int slot, bool enabled) override { dialogs_.setBoxEnabled(row, slot, enabled); }
    void setDialogNote(std::string_view note) override { dialogs_.setNote(note); }
    void setDialogText(std::string_view label, std::string_view text) override { dialogs_.setDialogText(label, text); }
    void setDialogControlShown(std::string_view name, bool shown) override { dialogs_.setControlShown(name, shown); }
    void setBoxCaption(int row, std::string_view caption) override { dialogs_.setBoxCaption(row, caption); }

    std::string text(TextItem item) const override { return windowText(of(item)); }
    void setText(TextItem item, std::string_view text) override {
        if (item == TextItem::Caption)
            setWindowText(w_.window_, text);
        else
            w_.controls_.setText(of(item), text);
        // The screenshot is read by its save's name; without a save, by its role.
        if (item == TextItem::lblSavename) nameByText("Baldurpic", text);
    }

    void setToolTip(ToolTipItem item, std::string_view text) override {
        w_.controls_.tips().set(w_.control(controlOf(item)), text);
        // A portrait is read by its member's name, as its tooltip shows it.
        if (item != ToolTipItem::txtCash && item != ToolTipItem::Currpic) nameByText(controlOf(item), text);
    }

    bool setPicture(PictureItem item, const std::string& path) override {
        auto bitmap = loadBitmapFile(path);
        if (!bitmap) return false;
        switch (item) {
            case PictureItem::Baldurpic:
                setPictureBitmap(w_.control("Baldurpic"), std::move(*bitmap));
                break;
            case PictureItem::Currpic:
                setPictureBitmap(w_.control("Currpic"), std::move(*bitmap));
                break;
            case PictureItem::imgCurPC:
                dialogs_.setPicture(std::move(*bitmap));
                break;
            default:
                setPictureBitmap(w_.control(kPortraitNames.at(static_cast<int>(item))), std::move(*bitmap));
                break;
        }
        return true;
    }

    void markPortrait(int slot) override {
        for (int i = 0; i < kSlots; ++i) {
            setPictureMarked(w_.control(kPortraitNames.at(i)), i == slot);
            setAccessibleSelected(w_.control(kPortraitNames.at(i)), i == slot);
        }
    }

    // The recent saves' items carry their place in the list; the others their command.
    void setMenuItemEnabled(std::string_view name, bool enabled) override {
        for (const MenuItemLayout& item : kMainWindow.menu) {
            if (item.name != name) continue;
            const int id = item.command == MenuCommand::OpenRecent ? recentMenuId(item.recent) : menuId(item.command);
            EnableMenuItem(w_.menu(), static_cast<UINT>(id), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
        }
    }

    // The items go before Exit, enabled while Open is; those of the list before are taken out.
    void setRecentSaves(const std::vector<std::string>& captions) override {
        HMENU menu = w_.menu();
        for (int id = kFirstRecentMenuId; id <= kRecentBarMenuId; ++id) DeleteMenu(menu, id, MF_BYCOMMAND);
        const UINT open = GetMenuState(menu, menuId(MenuCommand::Open), MF_BYCOMMAND);
        const UINT enabled = open != static_cast<UINT>(-1) && !(open & MF_GRAYED) ? MF_ENABLED : MF_GRAYED;
        const UINT exit = menuId(MenuCommand::Exit);
        for (std::size_t i = 0; i < captions.size() && i < static_cast<std::size_t>(kRecentMenuItems); ++i)
            InsertMenuW(menu, exit, MF_BYCOMMAND | MF_STRING | enabled, recentMenuId(static_cast<int>(i)),
                        wideFromUtf8(captions[i]).c_str());
        if (!captions.empty()) InsertMenuW(menu, exit, MF_BYCOMMAND | MF_SEPARATOR, kRecentBarMenuId, nullptr);
        // A window not shown yet draws its bar when it shows: drawing it now lays its frame out
        // again, some 2 ms at start.
        if (IsWindowVisible(w_.window_)) DrawMenuBar(w_.window_);
    }

    void setMemberButtons(bool enabled) override {
        for (const ControlLayout& c : kMainWindow.controls)
            if (c.opens || c.lists) EnableWindow(w_.control(c.name), enabled ? TRUE : FALSE);
    }

    // What a narrow window cuts off is in the tooltip.
    void setStatus(std::string_view text) override {
        const std::string_view shown = text.substr(0, text.find('\0'));
        setWindowText(w_.status_, shown);
        w_.controls_.tips().set(w_.status_, shown);
    }

    std::string decimalSeparator() const override {
        wchar_t separator[8] = {};
        if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 1) return ".";
        return utf8FromWide(separator);
    }

private:
    HWND of(TextItem item) const { return item == TextItem::Caption ? w_.window_ : w_.control(controlOf(item)); }
    // A control named by a text it stands for, else by its name in the table.
    void nameByText(std::string_view control, std::string_view text) const {
        const std::string_view shown = text.substr(0, text.find('\0'));
        setAccessibleName(w_.control(control),
                          shown.empty() ? findControl(kMainWindow, control)->accessibleName : shown);
    }

    MainWindow& w_;
    EditDialogs& dialogs_;
};

MainWindow::MainWindow(HINSTANCE instance, Roster& roster, Messages& messages, FileChooser& chooser, FileSystem& files,
                       UrlOpener& urls, Settings* settings)
    : instance_(instance), roster_(roster), messages_(messages), urls_(urls), endProgram_([this] {
          DestroyWindow(window_);
          PostQuitMessage(0);
      }) {
    registerClasses(instance);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_GILDMERE), IMAGE_ICON, 32, 32, 0));
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_GILDMERE), IMAGE_ICON, 16, 16, 0));
    wc.lpszClassName = kMainWindowClass;
    RegisterClassExW(&wc);

    // Made at its size, with its menu bar: sizing it afterwards costs a trip through the window
    // system. WS_EX_ACCEPTFILES: a file dropped on the window opens.
    const SIZE size = controls_.plan(windowDpi(nullptr), kStatusLineHeight);
    window_ = CreateWindowExW(windowExStyle(kMainWindow) | WS_EX_ACCEPTFILES, kMainWindowClass,
                              wideFromUtf8(kMainWindow.caption).c_str(), windowStyle(kMainWindow), CW_USEDEFAULT,
                              CW_USEDEFAULT, size.cx, size.cy, nullptr, controls_.menuBar(), instance, this);
    // What screen readers read of the controls follows the first frame, as the tooltips do.
    attachAccessibleAfterPaint(window_);
    // The window is as high as its layout plus the status line below it, and fits the work area
    // with it.
    controls_.build(window_, windowDpi(window_), kStatusLineHeight);
    // The status line: a plain label along the bottom edge, its text as it is (no mnemonics); it
    // takes the mouse (SS_NOTIFY) so that its tooltip shows.
    const Place line = statusLinePlace();
    status_ = CreateWindowExW(WS_EX_STATICEDGE, L"STATIC", L"",
                              WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_CENTERIMAGE | SS_NOTIFY,
                              line.x, line.y, line.width, line.height, window_, nullptr, instance, nullptr);
    SendMessageW(status_, WM_SETFONT, reinterpret_cast<WPARAM>(controls_.font()), FALSE);
    dialogs_ = std::make_unique<EditDialogs>(instance, window_);
    screen_ = std::make_unique<ScreenImpl>(*this, *dialogs_);
    editor_ = std::make_unique<Editor>(
        Program{roster, *screen_, messages, chooser, files, BackupStore::fromEnvironment(), settings}, savePrompt_);
    editor_->setBackupPicker([this](const std::vector<BackupRow>& rows) {
        return chooseBackup(instance_, window_, rows, roster_.saveFolder);
    });
    editor_->setAbout([this] { mnuAbout_Click(); });
    editor_->setListShower([this](const ListContent& content, const Editor::ListPress& press) {
        showList(instance_, window_, content, press);
    });
    // Over the Inventory window that asks for it.
    editor_->setItemPicker([this](ResourcePicker& picker) {
        HWND over = GetActiveWindow();
        return pickItem(instance_, over ? over : window_, picker);
    });
    editor_->setChargesAsker([this](const ChargeTexts& start) {
        HWND over = GetActiveWindow();
        return askCharges(instance_, over ? over : window_, start);
    });
    // Over the Proficiencies window that asks for it.
    editor_->setProficiencyAsker([this](const ProficiencyOffer& offer) {
        HWND over = GetActiveWindow();
        return askProficiency(instance_, over ? over : window_, offer);
    });
    dialogs_->setButtonPressed([this](Dialog, std::string_view button) {
        if (button == kAddProficiencyButton) editor_->addProficiency();
    });
    // Exit, Ctrl+X, the close box and Alt+F4 end here once the Editor allows it.
    editor_->setEnd([this] {
        rememberPlace();
        if (endProgram_) endProgram_();
    });
    dialogs_->attach(roster_, *screen_, messages_, &editor_->program().names);
    editor_->start();
    restorePlace();
}

// The window's place as "left top right bottom" in screen pixels (its normal place when it is
// maximised or minimised).
void MainWindow::rememberPlace() {
    Settings* settings = editor_->program().settings;
    if (!settings) return;
    WINDOWPLACEMENT place{};
    place.length = sizeof place;
    if (!GetWindowPlacement(window_, &place)) return;
    const RECT& r = place.rcNormalPosition;
    settings->setText(kWindowPlaceKey, std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                                           std::to_string(r.right) + " " + std::to_string(r.bottom));
}

// Back to the remembered place, if that still lies on a screen of this machine, never smaller than
// the layout: a place remembered by an earlier, smaller layout would cut the controls added since.
void MainWindow::restorePlace() {
    Settings* settings = editor_->program().settings;
    if (!settings) return;
    RECT r{};
    const std::string place = settings->text(kWindowPlaceKey);
    if (std::sscanf(place.c_str(), "%ld %ld %ld %ld", &r.left, &r.top, &r.right, &r.bottom) != 4) return;
    if (r.right <= r.left || r.bottom <= r.top || !MonitorFromRect(&r, MONITOR_DEFAULTTONULL)) return;
    WINDOWPLACEMENT current{};
    current.length = sizeof current;
    GetWindowPlacement(window_, &current);
    const RECT& laidOut = current.rcNormalPosition;
    r.right = std::max(r.right, r.left + (laidOut.right - laidOut.left));
    r.bottom = std::max(r.bottom, r.top + (laidOut.bottom - laidOut.top));
    current.rcNormalPosition = r;
    current.showCmd = IsWindowVisible(window_) ? SW_SHOWNORMAL : SW_HIDE;
    SetWindowPlacement(window_, &current);
}

MainWindow::~MainWindow() {
    about_.reset();
    dialogs_.reset();
    if (IsWindow(window_)) DestroyWindow(window_);
    if (controls_.accelerators()) DestroyAcceleratorTable(controls_.accelerators());
}

Screen& MainWindow::screen() { return *screen_; }

void MainWindow::layout(int dpi) {
    controls_.layout(dpi, kStatusLineHeight);
    SendMessageW(status_, WM_SETFONT, reinterpret_cast<WPARAM>(controls_.font()), TRUE);
    placeStatusLine();
}

Place MainWindow::statusLinePlace() const {
    RECT client;
    GetClientRect(window_, &client);
    const int height = twipsToPixels(kStatusLineHeight, controls_.dpi());
    return {0, client.bottom - height, client.right, height};
}

void MainWindow::placeStatusLine() {
    if (!status_) return;
    const Place line = statusLinePlace();
    SetWindowPos(status_, nullptr, line.x, line.y, line.width, line.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool MainWindow::translate(MSG& msg) {
    if (dialogs_ && dialogs_->translate(msg)) return true;
    if (about_ && about_->translate(msg)) return true;
    if (msg.hwnd != window_ && !IsChild(window_, msg.hwnd)) return false;
    // Ctrl+X and Ctrl+A are Exit and About, also while the gold box has the focus.
    if (IsWindowEnabled(window_) && TranslateAcceleratorW(window_, controls_.accelerators(), &msg)) return true;
    return IsDialogMessageW(window_, &msg) != FALSE;
}

void MainWindow::menuCommand(MenuCommand command) { editor_->run(command); }

void MainWindow::mnuAbout_Click() {
    if (!about_) about_ = std::make_unique<AboutBox>(instance_, window_, urls_, messages_);
    about_->show();
}

void MainWindow::openFile(const std::string& path) { editor_->openFile(path); }

void MainWindow::clicked(std::string_view name) {
    for (int slot = 0; slot < kSlots; ++slot)
        if (name == kPortraitNames[slot]) return editor_->pickMember(slot);
    if (const ControlLayout* c = findControl(kMainWindow, name); c && c->opens) return dialogs_->exec(*c->opens);
    if (const ControlLayout* c = findControl(kMainWindow, name); c && c->lists) return editor_->showList(*c->lists);
}

LRESULT CALLBACK MainWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return win32::windowProc<MainWindow, &MainWindow::window_, &MainWindow::handle>(hwnd, message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam), code = HIWORD(wParam);
            // Menus (code 0) and their shortcuts (1); the recent saves' items while they are enabled.
            if (code == 0 && lParam == 0 && id >= kFirstRecentMenuId && id < kRecentBarMenuId) {
                editor_->openRecent(static_cast<std::size_t>(id - kFirstRecentMenuId));
                return 0;
            }
            if ((code == 0 || code == 1) && lParam == 0 && id >= kFirstMenuId && id < kFirstControlId) {
                menuCommand(static_cast<MenuCommand>(id - kFirstMenuId));
                return 0;
            }
            if (code == EN_CHANGE && editor_ && reinterpret_cast<HWND>(lParam) == control("txtCash")) {
                editor_->goldEdited();
                return 0;
            }
            if (code == EN_CHANGE && editor_ && reinterpret_cast<HWND>(lParam) == control("txtReputation")) {
                editor_->reputationEdited();
                return 0;
            }
            if (code == BN_CLICKED)
                if (const ControlLayout* c = controls_.controlOf(id)) {
                    clicked(c->name);
                    return 0;
                }
            break;
        }
        case WM_DROPFILES:
            if (const std::string path = droppedFile(reinterpret_cast<HDROP>(wParam)); !path.empty()) openFile(path);
            return 0;
        case WM_CLOSE:
            menuCommand(MenuCommand::Exit);
            return 0;
        // A log-off or shutdown: with edits pending, the save question (Cancel holds the session
        // up); when the system allows no waiting, the edits are kept for the next start.
        case WM_QUERYENDSESSION:
            if (!editor_) return TRUE;
            return editor_->sessionEnding((lParam & ENDSESSION_CRITICAL) == 0) ? TRUE : FALSE;
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            layout(HIWORD(wParam));
            return 0;
        }
        case WM_SIZE:
            placeStatusLine();
            break;
        // The gold box takes the focus when the window is first activated: focusing it while the
        // window is still hidden would activate the hidden window first, which delays its showing.
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && !focusGiven_) {
                focusGiven_ = true;
                SetFocus(control("txtCash"));
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

int runMessageLoop(MainWindow& window) {
    MSG msg;
    BOOL got;
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
        if (window.translate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return got < 0 ? 1 : static_cast<int>(msg.wParam);
}

void pumpMessages(MainWindow& window) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (window.translate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace gildmere::win32
