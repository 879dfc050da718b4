// What the Windows editor remembers, in the registry under a key of the test's own: texts and
// lists round trip, Open fills the File menu's recent saves, a new window shows them and takes the
// old one's place, and an entry opens its save.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/PathText.h"
#include "platform/WindowsSettings.h"
#include "startup/RecentSaves.h"
#include "support/SaveBuilder.h"
#include "win32/Harness.h"

namespace fs = std::filesystem;
using namespace gildmere;

namespace {

constexpr char kTestKey[] = "Software\\Gildmere test settings";

struct Remembered : testing::Test {
    Remembered() { RegDeleteTreeW(HKEY_CURRENT_USER, wideFromUtf8(kTestKey).c_str()); }
    ~Remembered() override { RegDeleteTreeW(HKEY_CURRENT_USER, wideFromUtf8(kTestKey).c_str()); }
    WindowsSettings settings{kTestKey};
};

// A main window with these settings and the harness's stand-ins.
struct Window {
    explicit Window(Settings& settings)
        : window(GetModuleHandleW(nullptr), roster, messages, chooser, nativeFileSystem(), urls, &settings) {
        roster.BGPath = "C:\\";
        window.setEndProgram([] {});
        ShowWindow(window.hwnd(), SW_SHOW);
        win32::pumpMessages(window);
    }
    // The File menu's recent entries' texts, in menu order.
    std::vector<std::string> recentEntries() const {
        std::vector<std::string> texts;
        for (int i = 0; i < win32::kRecentMenuItems; ++i) {
            wchar_t text[1024] = {};
            if (GetMenuStringW(window.menu(), win32::recentMenuId(i), text, 1024, MF_BYCOMMAND) > 0)
                texts.push_back(utf8FromWide(text));
        }
        return texts;
    }
    void command(int id) { SendMessageW(window.hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    Roster roster;
    fixture::RecordedMessages messages;
    fixture::QueuedChooser chooser;
    test::RecordedUrls urls;
    win32::MainWindow window;
};

TEST_F(Remembered, TextsAndListsRoundTripThroughTheRegistry) {
    EXPECT_EQ(settings.text("missing"), "");
    EXPECT_EQ(settings.list("missing"), std::vector<std::string>{});
    const std::string name = "C:\\Partie \xC3\xA9t\xC3\xA9 \xCE\xA9\\BALDUR.GAM";
    settings.setText("one", name);
    EXPECT_EQ(WindowsSettings(kTestKey).text("one"), name);
    for (const std::vector<std::string>& list : {std::vector<std::string>{name, "C:\\b\\BALDUR.GAM"},
                                                 std::vector<std::string>{"C:\\only"}, std::vector<std::string>{}}) {
        settings.setList("list", list);
        EXPECT_EQ(WindowsSettings(kTestKey).list("list"), list);
    }
}

TEST_F(Remembered, RecentSavesAndPlaceOutliveTheWindow) {
    fixture::TempDir dir;
    const fs::path first = fixture::writeSaveFolder(dir.path() / "First", fixture::defaultSave(Game::BaldursGate));
    const fs::path second = fixture::writeSaveFolder(dir.path() / "Second", fixture::defaultSave(Game::BaldursGate));
    RECT place{};
    {
        Window w(settings);
        EXPECT_EQ(w.recentEntries(), std::vector<std::string>{});
        w.chooser.answers = {first, second};
        w.command(win32::menuId(MenuCommand::Open));
        w.command(win32::menuId(MenuCommand::Close));
        w.command(win32::menuId(MenuCommand::Open));
        EXPECT_EQ(w.chooser.lastFolders.at(1), utf8FromPath(first.parent_path()));
        EXPECT_EQ(w.recentEntries(),
                  (std::vector<std::string>{"&1 " + utf8FromPath(second), "&2 " + utf8FromPath(first)}));
        // Greyed while a save is open, like Open.
        EXPECT_TRUE(GetMenuState(w.window.menu(), win32::recentMenuId(0), MF_BYCOMMAND) & MF_GRAYED);
        w.command(win32::menuId(MenuCommand::Close));
        GetWindowRect(w.window.hwnd(), &place);
        SetWindowPos(w.window.hwnd(), nullptr, 40, 50, place.right - place.left + 37, place.bottom - place.top + 23,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        GetWindowRect(w.window.hwnd(), &place);
        w.command(win32::menuId(MenuCommand::Exit));
    }
    Window w(settings);
    RECT now{};
    GetWindowRect(w.window.hwnd(), &now);
    EXPECT_EQ(now.left, place.left);
    EXPECT_EQ(now.top, place.top);
    EXPECT_EQ(now.right - now.left, place.right - place.left);
    EXPECT_EQ(now.bottom - now.top, place.bottom - place.top);
    ASSERT_EQ(w.recentEntries().size(), 2u);

    w.command(win32::recentMenuId(1));
    EXPECT_EQ(w.roster.saveFile, utf8FromPath(first));
    EXPECT_EQ(w.recentEntries().at(0), "&1 " + utf8FromPath(first));
    w.command(win32::menuId(MenuCommand::Close));

    fs::remove_all(second.parent_path());
    w.command(win32::recentMenuId(1));
    ASSERT_EQ(w.messages.shown.size(), 1u);
    EXPECT_EQ(w.messages.shown[0].rfind("Cannot open " + utf8FromPath(second), 0), 0u);
    EXPECT_EQ(w.recentEntries(), std::vector<std::string>{"&1 " + utf8FromPath(first)});
}

// A place remembered by an earlier, smaller layout: the window opens there, at least as large as its
// layout now is, so no control is cut.
TEST_F(Remembered, APlaceSmallerThanTheLayoutKeepsTheLayoutsSize) {
    RECT laidOut{};
    {
        Window w(settings);
        GetWindowRect(w.window.hwnd(), &laidOut);
        SetWindowPos(w.window.hwnd(), nullptr, 40, 50, laidOut.right - laidOut.left - 40,
                     laidOut.bottom - laidOut.top - 60, SWP_NOZORDER | SWP_NOACTIVATE);
        w.command(win32::menuId(MenuCommand::Exit));
    }
    Window w(settings);
    RECT now{};
    GetWindowRect(w.window.hwnd(), &now);
    EXPECT_EQ(now.left, 40);
    EXPECT_EQ(now.top, 50);
    EXPECT_EQ(now.right - now.left, laidOut.right - laidOut.left);
    EXPECT_EQ(now.bottom - now.top, laidOut.bottom - laidOut.top);
}

}  // namespace
