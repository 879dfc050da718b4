// Once a modal window or message box closes, the window under it is painted whole, frame and menu
// bar and every control, before any other message is handled: without a window manager nothing
// else tells it that the part the modal covered is uncovered.

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <filesystem>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "support/SaveBuilder.h"
#include "win32/AboutBox.h"
#include "win32/Harness.h"
#include "win32/ListDialog.h"
#include "win32/RestoreDialog.h"
#include "win32/Win32Platform.h"

namespace fs = std::filesystem;
using namespace gildmere;
using namespace gildmere::win32;
using gildmere::test::Harness;

namespace {

// The paints and frame paints each window is sent while it is watched.
struct Paints {
    std::map<HWND, int> client, frame;
};

LRESULT CALLBACK countPaints(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* paints = reinterpret_cast<Paints*>(data);
    if (message == WM_PAINT) ++paints->client[hwnd];
    if (message == WM_NCPAINT) ++paints->frame[hwnd];
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// The main window and every control of it that shows something: the windows that must be painted.
std::vector<HWND> shownWindows(HWND main) {
    std::vector<HWND> windows{main};
    EnumChildWindows(
        main,
        [](HWND child, LPARAM found) {
            RECT r;
            if (IsWindowVisible(child) && GetClientRect(child, &r) && r.right > 0 && r.bottom > 0)
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::function<void()> whenTimerFires;
void CALLBACK onTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (auto act = std::exchange(whenTimerFires, {})) act();
}

// Closes the top-level window of `windowClass` (a message box: "#32770") once it shows.
void closeWhenShown(const wchar_t* windowClass, const wchar_t* title, WPARAM command) {
    whenTimerFires = [=] {
        if (HWND w = FindWindowW(windowClass, title)) {
            PostMessageW(w, WM_COMMAND, command, 0);
        } else {
            closeWhenShown(windowClass, title, command);
        }
    };
    SetTimer(nullptr, 0, 30, onTimer);
}

}  // namespace

TEST(Win32Repaint, TheMainWindowIsPaintedWholeOnceEachModalCloses) {
    fixture::TempDir dir;
    const fs::path file = fixture::writeSaveFolder(dir.path() / "Party", fixture::defaultSave(Game::BaldursGate, 6));
    Harness h;
    h.chooser.answers.push_back(file);
    h.menu(MenuCommand::Open);
    Harness::click(h.control("Portrt1"));
    h.pump();
    HWND main = h.window.hwnd();
    SetActiveWindow(main);
    Win32Messages messages;
    AboutBox about(GetModuleHandleW(nullptr), main, h.urls, h.messages);

    const struct {
        const char* what;
        std::function<void()> modal;
    } cases[] = {
        {"an edit dialog",
         [&] {
             h.withDialog("cmdSavingThrow", [](Dialog, HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
         }},
        {"a message box",
         [&] {
             closeWhenShown(L"#32770", L"Gildmere", IDOK);
             messages.show("Shown over the window.");
         }},
        {"the restore picker",
         [&] {
             closeWhenShown(kRestoreClass, nullptr, IDCANCEL);
             chooseBackup(GetModuleHandleW(nullptr), main, {}, "Party");
         }},
        {"a list window",
         [&] {
             setListShownHook([](HWND window) { PostMessageW(window, WM_COMMAND, IDCANCEL, 0); });
             ListContent content;
             content.list = MemberList::Spells;
             content.title = "Spells";
             showList(GetModuleHandleW(nullptr), main, content);
             setListShownHook({});
         }},
        {"the About box",
         [&] {
             about.show();
             SendMessageW(about.hwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetActiveWindow(main);
        h.pump();
        const std::vector<HWND> windows = shownWindows(main);
        Paints paints;
        for (HWND w : windows) SetWindowSubclass(w, countPaints, 1, reinterpret_cast<DWORD_PTR>(&paints));
        c.modal();
        // Painted by the time the modal's call returns: no message pumped in between.
        for (HWND w : windows) {
            RemoveWindowSubclass(w, countPaints, 1);
            EXPECT_GE(paints.client[w], 1) << windowText(w) << " (" << GetDlgCtrlID(w) << ")";
        }
        EXPECT_GE(paints.frame[main], 1) << "the frame and menu bar";
        EXPECT_EQ(GetUpdateRect(main, nullptr, FALSE), FALSE);
    }
}
