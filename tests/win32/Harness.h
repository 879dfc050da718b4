#pragma once
// A main window with stand-ins for the message box, the Open dialog and the browser, and the ways
// a person's clicks and keys reach its controls as messages.

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/UrlOpener.h"
#include "roster/FileIO.h"
#include "roster/Roster.h"
#include "support/TestDoubles.h"
#include "win32/Accessible.h"
#include "win32/EditDialogs.h"
#include "win32/MainWindow.h"

namespace gildmere::test {

struct RecordedUrls : UrlOpener {
    bool result = true;
    std::vector<std::string> opened;
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        return result;
    }
};

struct Harness {
    Roster roster;
    fixture::RecordedMessages messages;
    fixture::QueuedChooser chooser;
    RecordedUrls urls;
    int endRequests = 0;
    win32::MainWindow window{GetModuleHandleW(nullptr), roster, messages, chooser, nativeFileSystem(), urls};

    Harness() {
        window.setEndProgram([this] { ++endRequests; });
        // The question before edits are dropped takes queued answers; none queued is Cancel.
        window.savePrompt().setRecordOnly(true);
        ShowWindow(window.hwnd(), SW_SHOW);
        pump();
    }

    HWND control(std::string_view name) const { return window.control(name); }
    std::string text(std::string_view name) const { return win32::windowText(control(name)); }
    void pump() { win32::pumpMessages(window); }
    // Waits for what follows the window's first paint: what screen readers read of its controls.
    bool settle() {
        for (int i = 0; i < 200 && !win32::accessibleAttached(window.hwnd()); ++i) {
            Sleep(10);
            pump();
        }
        return win32::accessibleAttached(window.hwnd());
    }

    // A menu item chosen, as the menu sends it.
    void menu(MenuCommand command) {
        SendMessageW(window.hwnd(), WM_COMMAND, MAKEWPARAM(win32::menuId(command), 0), 0);
    }
    bool menuEnabled(MenuCommand command) const {
        const UINT state = GetMenuState(window.menu(), static_cast<UINT>(win32::menuId(command)), MF_BYCOMMAND);
        return state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
    }
    // A left click in the middle of a control.
    static void click(HWND control) {
        RECT r;
        GetClientRect(control, &r);
        const LPARAM middle = MAKELPARAM(r.right / 2, r.bottom / 2);
        SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, middle);
        SendMessageW(control, WM_LBUTTONUP, 0, middle);
    }
    // A key pressed while `target` has the focus, through the program's message loop.
    void key(HWND target, WPARAM virtualKey) {
        PostMessageW(target, WM_KEYDOWN, virtualKey, 1);
        PostMessageW(target, WM_KEYUP, virtualKey, 0xC0000001);
        pump();
    }
    // Opens a dialog; `act` runs while it is shown and must leave it (OK or Cancel).
    void withDialog(std::string_view button, const std::function<void(Dialog, HWND)>& act) {
        window.editDialogs().setWhenShown([&](Dialog d, HWND dialog) {
            act(d, dialog);
            // Should the test have left it open, Cancel ends the modal loop.
            if (IsWindowVisible(dialog)) SendMessageW(dialog, WM_CLOSE, 0, 0);
        });
        HWND b = control(button);
        SendMessageW(window.hwnd(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(b), BN_CLICKED), reinterpret_cast<LPARAM>(b));
        window.editDialogs().setWhenShown({});
    }
};

// A button pressed, as its click reports it to its window.
inline void press(HWND button) {
    SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

inline void setText(HWND control, const std::string& utf8) { SetWindowTextW(control, win32::wide(utf8).c_str()); }

}  // namespace gildmere::test
