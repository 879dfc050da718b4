// File > Open's item dialog with the "Game saves" drop-down: one entry for each save folder found,
// under its label, the one it starts in chosen; choosing another moves the dialog there.

#include <windows.h>
// after windows.h
#include <gtest/gtest.h>
#include <shobjidl.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/PathText.h"
#include "support/SaveBuilder.h"
#include "win32/Controls.h"
#include "win32/SaveFolderControls.h"

namespace fs = std::filesystem;
using namespace gildmere;
using namespace gildmere::win32;

namespace {

// What the test does while the dialog shows, one step a tick of its timer.
struct Watch {
    IFileDialog* dialog = nullptr;
    fs::path moveTo;
    int ticks = 0;
    bool moved = false;
    std::vector<std::string> items;
    int selected = -1;
    std::string line;
    fs::path folderAfter;
};
Watch watch;

std::wstring className(HWND w) {
    wchar_t name[64] = {};
    GetClassNameW(w, name, 64);
    return name;
}

std::string itemText(HWND box, int i) {
    wchar_t text[256] = {};
    SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    return utf8FromWide(text);
}

// The first window inside `parent`, at any depth, that `match` accepts.
HWND findInside(HWND parent, const std::function<bool(HWND)>& match) {
    struct Find {
        const std::function<bool(HWND)>& match;
        HWND found = nullptr;
    } find{match};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) {
            auto* f = reinterpret_cast<Find*>(data);
            if (!f->match(child)) return TRUE;
            f->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.found;
}

fs::path currentFolder(IFileDialog* dialog) {
    IShellItem* item = nullptr;
    PWSTR path = nullptr;
    fs::path out;
    if (SUCCEEDED(dialog->GetFolder(&item)) && item && SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)))
        out = path;
    CoTaskMemFree(path);
    if (item) item->Release();
    return out;
}

void CALLBACK step(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = FindWindowW(nullptr, L"Open with the game saves");
    // A dialog that never shows, or a step that never comes, ends the test rather than hanging it.
    if (++watch.ticks > 200 && dialog) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    if (!dialog) return;
    // The file-type box is a drop-down too: ours is the one that lists the labels.
    HWND box = findInside(dialog, [](HWND w) {
        return lstrcmpiW(className(w).c_str(), L"ComboBox") == 0 && SendMessageW(w, CB_GETCOUNT, 0, 0) == 2 &&
               itemText(w, 0) == "BG:EE save - Documents";
    });
    if (!watch.moved) {
        if (!box) return;
        for (int i = 0; i < 2; ++i) watch.items.push_back(itemText(box, i));
        watch.selected = static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0));
        if (HWND line = findInside(dialog, [](HWND w) { return windowText(w).starts_with("Starts in: "); }))
            watch.line = windowText(line);
        // The player picks the other entry.
        SendMessageW(box, CB_SETCURSEL, 1, 0);
        SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(box));
        watch.moved = true;
        return;
    }
    watch.folderAfter = currentFolder(watch.dialog);
    if (fs::equivalent(watch.folderAfter, watch.moveTo) || watch.ticks > 150)
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

}  // namespace

TEST(Win32OpenDialog, TheGameSavesDropDownNamesTheFoldersAndMovesTheDialog) {
    fixture::TempDir dir;
    const fs::path a = dir.path() / "a", b = dir.path() / "b";
    fs::create_directories(a / "000001-Quick");
    fs::create_directories(b);
    const std::vector<SaveFolder> found = {{"BG:EE save - Documents", a, true, {}},
                                           {"BG2:EE mpsave - Documents", b, true, {}}};
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    IFileOpenDialog* dialog = nullptr;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                           reinterpret_cast<void**>(&dialog))));
    dialog->SetTitle(L"Open with the game saves");
    IShellItem* start = nullptr;
    ASSERT_TRUE(SUCCEEDED(
        SHCreateItemFromParsingName(a.wstring().c_str(), nullptr, IID_IShellItem, reinterpret_cast<void**>(&start))));
    dialog->SetFolder(start);
    start->Release();
    watch = {};
    watch.dialog = dialog;
    watch.moveTo = b;
    {
        const SaveFolderControls controls(dialog, found, a, &SHCreateItemFromParsingName);
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, step);
        dialog->Show(nullptr);
        KillTimer(nullptr, timer);
    }
    dialog->Release();
    CoUninitialize();
    EXPECT_EQ(watch.items, (std::vector<std::string>{"BG:EE save - Documents", "BG2:EE mpsave - Documents"}));
    EXPECT_EQ(watch.selected, 0);
    EXPECT_EQ(watch.line, "Starts in: " + utf8FromPath(a));
    ASSERT_FALSE(watch.folderAfter.empty());
    EXPECT_TRUE(fs::equivalent(watch.folderAfter, b)) << watch.folderAfter;
}
