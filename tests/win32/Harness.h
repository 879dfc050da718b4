#pragma once
// A main window with stand-ins for the message box, the Open dialog and the browser, and the ways
// a person's clicks and keys reach its controls as messages.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EditDialogs.h"
#include "FileIO.h"
#include "MainWindow.h"
#include "Roster.h"
#include "TestDoubles.h"
#include "UrlOpener.h"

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
        ShowWindow(window.hwnd(), SW_SHOW);
        pump();
    }

    HWND control(int id) const { return window.control(id); }
    std::string text(int id) const { return win32::windowText(control(id)); }
    void pump() { win32::pumpMessages(window); }

    // A menu item chosen, as the menu sends it.
    void menu(int id) { SendMessageW(window.hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    bool menuEnabled(int id) const {
        const UINT state = GetMenuState(window.menu(), static_cast<UINT>(id), MF_BYCOMMAND);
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
    void withDialog(int button, const std::function<void(Dialog, HWND)>& act) {
        window.editDialogs().setWhenShown([&](Dialog d, HWND dialog) {
            act(d, dialog);
            // Should the test have left it open, Cancel ends the modal loop.
            if (IsWindowVisible(dialog)) SendMessageW(dialog, WM_CLOSE, 0, 0);
        });
        SendMessageW(window.hwnd(), WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(control(button)));
        window.editDialogs().setWhenShown({});
    }
};

// Texts of controls in a dialog.
inline std::string dialogText(HWND dialog, int id) { return win32::windowText(GetDlgItem(dialog, id)); }

inline void setText(HWND control, const std::string& utf8) {
    SetWindowTextW(control, win32::wide(utf8).c_str());
}

}  // namespace gildmere::test
