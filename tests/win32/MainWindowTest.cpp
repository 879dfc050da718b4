// The Win32 main window driven through its messages: start state, Open on saves of both games,
// portraits, names as plain text, Close, Save, the About box and the ways out, a dropped save and
// the command line.

#include <shlobj.h>
// After the Windows headers it needs.
#include <commctrl.h>

#include <cctype>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/PathText.h"
#include "startup/UnsavedEdits.h"
#include "support/SaveBuilder.h"
#include "win32/AboutBox.h"
#include "win32/Harness.h"
#include "win32/RestoreDialog.h"
#include "win32/StartupWindows.h"
#include "win32/Win32Platform.h"

namespace fs = std::filesystem;
using namespace gildmere;
using namespace gildmere::win32;
using gildmere::test::Harness;

namespace {

// Renames the builder's bitmaps to the capitals real saves use.
void capitaliseBitmaps(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".bmp") continue;
        std::string upper = entry.path().filename().string();
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        fs::rename(entry.path(), folder / upper);
    }
}

RECT clientRectIn(HWND control, HWND parent) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// A control's place in pixels at the DPI its window is laid out at, from its twips.
void expectAt(HWND control, HWND parent, int dpi, int left, int top, int width, int height) {
    const RECT r = clientRectIn(control, parent);
    EXPECT_EQ(r.left, twipsToPixels(left, dpi));
    EXPECT_EQ(r.top, twipsToPixels(top, dpi));
    EXPECT_EQ(r.right - r.left, twipsToPixels(width, dpi));
    EXPECT_EQ(r.bottom - r.top, twipsToPixels(height, dpi));
}

// The tooltip window owned by `owner`, once it has been made.
HWND ownedToolTips(HWND owner) {
    struct Search {
        HWND owner, found;
    } search{owner, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            wchar_t name[64] = {};
            GetClassNameW(hwnd, name, 64);
            if (GetWindow(hwnd, GW_OWNER) != s->owner || std::wcscmp(name, TOOLTIPS_CLASSW) != 0) return TRUE;
            s->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

TEST(Win32MainWindow, StartsInTheNoFileState) {
    Harness h;
    EXPECT_EQ(windowText(h.window.hwnd()), "Gildmere");
    EXPECT_EQ(h.text("lblName"), "I am a hippopotamus");
    EXPECT_EQ(h.text("lblNumPc"), "NPCs");
    EXPECT_EQ(h.text("lblCopper"), "Gold:");
    EXPECT_EQ(h.text("Label2"), "Days:");
    EXPECT_EQ(h.text("Label3"), "Hours:");
    EXPECT_EQ(h.text("lblgamedays"), "");
    EXPECT_EQ(h.text("lblgamehours"), "");
    EXPECT_EQ(h.text("lblSavename"), "");
    EXPECT_EQ(h.text("txtCash"), "");
    EXPECT_EQ(h.text("Frame1"), "Current Character");
    EXPECT_EQ(h.text("cmdBasestats"), "Base Stats");
    EXPECT_EQ(h.text("cmdSavingThrow"), "SavingThrows");
    EXPECT_EQ(h.text("cmdTheif"), "Theiving Skills");
    EXPECT_EQ(h.window.toolTip(h.control("Baldurpic")), "Your current save location.");

    EXPECT_TRUE(h.menuEnabled(MenuCommand::Open));
    EXPECT_FALSE(h.menuEnabled(MenuCommand::Close));
    EXPECT_FALSE(h.menuEnabled(MenuCommand::Save));
    EXPECT_TRUE(h.menuEnabled(MenuCommand::Exit));
    EXPECT_TRUE(h.menuEnabled(MenuCommand::About));
    EXPECT_EQ(GetFocus(), h.control("txtCash"));

    // The client area and the controls at their twips through the DPI; Frame1's inside it.
    const int dpi = h.window.layoutDpi();
    RECT client;
    GetClientRect(h.window.hwnd(), &client);
    EXPECT_EQ(client.right, twipsToPixels(3990, dpi));
    // The status line lies below the layout's client area, along the window's bottom edge.
    RECT bar;
    GetWindowRect(h.window.statusLine(), &bar);
    MapWindowPoints(nullptr, h.window.hwnd(), reinterpret_cast<POINT*>(&bar), 2);
    EXPECT_EQ(bar.top, twipsToPixels(6690, dpi));
    EXPECT_EQ(bar.bottom - bar.top, twipsToPixels(kStatusLineHeight, dpi));
    EXPECT_EQ(client.bottom, bar.bottom);
    EXPECT_EQ(windowText(h.window.statusLine()), "");
    for (int i = 0; i < kSlots; ++i)
        expectAt(h.control(kPortraitNames[i]), h.window.hwnd(), dpi, 120, 480 + 600 * i, 350, 495);
    expectAt(h.control("txtCash"), h.window.hwnd(), dpi, 2640, 720, 1290, 285);
    expectAt(h.control("cmdBasestats"), h.window.hwnd(), dpi, 600 + 120, 1920 + 600, 1455, 360);
    expectAt(h.control("cmdProficiencies"), h.window.hwnd(), dpi, 600 + 120, 1920 + 2625, 1455, 360);
    expectAt(h.control("cmdSpells"), h.window.hwnd(), dpi, 600 + 120, 1920 + 3435, 1455, 360);
    expectAt(h.control("Currpic"), h.window.hwnd(), dpi, 600 + 1800, 1920 + 600, 350, 495);

    expectAt(h.control("txtReputation"), h.window.hwnd(), dpi, 3330, 1080, 330, 285);
    // As many child windows as the start-up benchmark's floor program makes.
    std::size_t children = 0;
    for (HWND c = GetWindow(h.window.hwnd(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++children;
    EXPECT_EQ(children, kMainWindowsAtStart);

    // Tab goes round the gold and reputation boxes, the six portraits and the eight buttons.
    std::vector<HWND> order;
    HWND at = h.control("txtCash");
    for (int i = 0; i < 16; ++i) {
        order.push_back(at);
        at = GetNextDlgTabItem(h.window.hwnd(), at, FALSE);
    }
    std::vector<HWND> expected{h.control("txtCash"), h.control("txtReputation")};
    for (std::string_view name : kPortraitNames) expected.push_back(h.control(name));
    for (std::string_view name : {"cmdTheif", "cmdBasestats", "cmdSavingThrow", "cmdCharacter", "cmdResistances",
                                  "cmdProficiencies", "cmdInventory", "cmdSpells"})
        expected.push_back(h.control(name));
    EXPECT_EQ(order, expected);
    EXPECT_EQ(at, h.control("txtCash"));

    // The program's icons, 32 and 16 pixels, from its resources.
    EXPECT_TRUE(GetClassLongPtrW(h.window.hwnd(), GCLP_HICON));
    EXPECT_TRUE(GetClassLongPtrW(h.window.hwnd(), GCLP_HICONSM));
}

// The tooltip window is made after the window's first paint; the texts set before then are in it.
TEST(Win32MainWindow, ToolTipsSetBeforeTheirWindowIsMadeAreInIt) {
    Harness h;
    HWND tips = ownedToolTips(h.window.hwnd());
    for (int i = 0; i < 200 && !tips; ++i) {
        Sleep(10);
        h.pump();
        tips = ownedToolTips(h.window.hwnd());
    }
    ASSERT_NE(tips, nullptr);
    // Read back from the tooltip window now that it is there.
    EXPECT_EQ(h.window.toolTip(h.control("Baldurpic")), "Your current save location.");
    EXPECT_GT(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 0);
}

class Win32Open : public ::testing::TestWithParam<Game> {};

TEST_P(Win32Open, ShowsTheSave) {
    fixture::TempDir dir;
    fixture::SaveSpec saveSpec = fixture::defaultSave(GetParam(), 5);
    saveSpec.gold = 987654;
    const fs::path file = fixture::writeSaveFolder(dir.path() / "My Save", saveSpec);
    capitaliseBitmaps(file.parent_path());
    Harness h;
    h.chooser.answers.push_back(file);
    h.menu(MenuCommand::Open);

    EXPECT_TRUE(h.messages.shown.empty());
    EXPECT_EQ(windowText(h.window.hwnd()), "Gildmere - My Save");
    EXPECT_EQ(h.text("lblSavename"), "My Save");
    EXPECT_EQ(h.text("lblgamedays"), "14");
    EXPECT_EQ(h.text("lblgamehours"), "14");
    EXPECT_EQ(h.text("txtCash"), "987654");
    EXPECT_EQ(h.window.toolTip(h.control("txtCash")), "0 to 2147483647");
    EXPECT_EQ(h.text("lblNumPc"), "You have 5 NPCs");
    // The first member is shown, picked, and the dialog buttons edit it.
    EXPECT_EQ(h.roster.curPC, 0);
    EXPECT_EQ(h.text("lblName"), saveSpec.members[0].name);
    EXPECT_TRUE(pictureBitmap(h.control("Currpic")));
    EXPECT_TRUE(IsWindowEnabled(h.control("cmdBasestats")));
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(h.window.toolTip(h.control(kPortraitNames[slot])), saveSpec.members[slot].name);
    // PORTRT0.BMP .. PORTRT5.BMP and the screenshot, found whatever their letter case.
    for (int slot = 0; slot < kSlots; ++slot) EXPECT_TRUE(pictureBitmap(h.control(kPortraitNames[slot]))) << slot;
    EXPECT_TRUE(pictureBitmap(h.control("Baldurpic")));
    EXPECT_FALSE(h.menuEnabled(MenuCommand::Open));
    EXPECT_TRUE(h.menuEnabled(MenuCommand::Save));
    EXPECT_TRUE(h.menuEnabled(MenuCommand::Close));

    // A portrait click makes its member current.
    Harness::click(h.control(kPortraitNames[2]));
    EXPECT_EQ(h.roster.curPC, 2);
    EXPECT_EQ(h.text("lblName"), saveSpec.members[2].name);
    EXPECT_EQ(h.window.toolTip(h.control("Currpic")), saveSpec.members[2].name);
    EXPECT_TRUE(pictureBitmap(h.control("Currpic")));
    EXPECT_TRUE(h.window.editDialogs().boxVisible(fieldIndex("pcStr"), 2));
    EXPECT_FALSE(h.window.editDialogs().boxVisible(fieldIndex("pcStr"), 0));

    // Close empties the window; Open is offered again.
    h.menu(MenuCommand::Close);
    EXPECT_EQ(windowText(h.window.hwnd()), "Gildmere");
    EXPECT_EQ(h.text("txtCash"), "");
    EXPECT_FALSE(pictureBitmap(h.control("Portrt0")));
    EXPECT_TRUE(h.menuEnabled(MenuCommand::Open));
    EXPECT_FALSE(h.menuEnabled(MenuCommand::Save));
    EXPECT_FALSE(h.menuEnabled(MenuCommand::Close));
}

INSTANTIATE_TEST_SUITE_P(BothGames, Win32Open, ::testing::Values(Game::BaldursGate, Game::IcewindDale),
                         [](const auto& info) { return info.param == Game::BaldursGate ? "Baldur" : "Icewind"; });

TEST(Win32MainWindow, ShowsSaveFileNamesAsPlainTextUpToTheFirstNul) {
    fixture::TempDir dir;
    fixture::SaveSpec saveSpec = fixture::defaultSave(Game::IcewindDale, 3);
    saveSpec.members[0].name = "&Imoen";
    saveSpec.members[1].name = "<b>Ajantis</b>";
    saveSpec.members[2].name = std::string("Jaheira\0junk", 12);
    const fs::path file = fixture::writeSaveFolder(dir.path() / "Names & more", saveSpec);
    Harness h;
    h.chooser.answers.push_back(file);
    h.menu(MenuCommand::Open);
    const char* expected[] = {"&Imoen", "<b>Ajantis</b>", "Jaheira"};
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(h.window.toolTip(h.control(kPortraitNames[slot])), expected[slot]);
        Harness::click(h.control(kPortraitNames[slot]));
        EXPECT_EQ(h.text("lblName"), expected[slot]);
    }
    EXPECT_EQ(h.text("lblSavename"), "Names & more");
    // The labels draw "&" as it is, not as a mnemonic.
    EXPECT_TRUE(GetWindowLongW(h.control("lblName"), GWL_STYLE) & SS_NOPREFIX);
    EXPECT_TRUE(GetWindowLongW(h.control("lblSavename"), GWL_STYLE) & SS_NOPREFIX);
}

TEST(Win32MainWindow, ARunTimeTextTooWideIsWholeInItsToolTip) {
    fixture::TempDir dir;
    const std::string longName = "The party that went into the Cloakwood and never came back out again";
    Harness h;
    for (const std::string& folder : {std::string("Short"), longName}) {
        const fs::path file = fixture::writeSaveFolder(dir.path() / folder, fixture::defaultSave(Game::BaldursGate));
        h.chooser.answers.push_back(file);
        h.menu(MenuCommand::Open);
        EXPECT_EQ(h.text("lblSavename"), folder);
        EXPECT_EQ(h.window.toolTip(h.control("lblSavename")), folder == longName ? longName : "");
        h.menu(MenuCommand::Close);
    }
}

TEST(Win32MainWindow, OpenRefusesOtherNamesAndReportsUnreadableFilesAndNonSaves) {
    fixture::TempDir dir;
    const fs::path file = fixture::writeSaveFolder(dir.path() / "Short", fixture::defaultSave(Game::BaldursGate));
    // A folder of the save's name cannot be read as one.
    const fs::path broken = dir.path() / "Broken" / "BALDUR.GAM";
    fs::create_directories(broken);
    fs::copy_file(file, dir.path() / "Short" / "OTHER.GAM");
    Harness h;

    h.chooser.answers.push_back(dir.path() / "Short" / "OTHER.GAM");
    h.menu(MenuCommand::Open);  // another name: quietly nothing
    EXPECT_TRUE(h.messages.shown.empty());
    EXPECT_TRUE(h.menuEnabled(MenuCommand::Open));

    h.menu(MenuCommand::Open);  // cancelled
    EXPECT_TRUE(h.messages.shown.empty());
    EXPECT_EQ(windowText(h.window.hwnd()), "Gildmere");

    h.chooser.answers.push_back(broken);
    h.menu(MenuCommand::Open);
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].rfind("Cannot open ", 0), 0u) << h.messages.shown[0];
    EXPECT_TRUE(h.menuEnabled(MenuCommand::Open));
    EXPECT_FALSE(h.menuEnabled(MenuCommand::Save));

    // A file that does not begin with "GAME" is no save of these games.
    const fs::path text = dir.path() / "Text" / "BALDUR.GAM";
    fs::create_directories(text.parent_path());
    fixture::writeFile(text, {'N', 'o', 't', 'e', 's', '\n'});
    h.chooser.answers.push_back(text);
    h.menu(MenuCommand::Open);
    ASSERT_EQ(h.messages.shown.size(), 2u);
    EXPECT_EQ(h.messages.shown[1], "This is not a saved game of these games: " + utf8FromPath(text));
    EXPECT_EQ(windowText(h.window.hwnd()), "Gildmere");
    EXPECT_TRUE(h.menuEnabled(MenuCommand::Open));
    EXPECT_FALSE(h.menuEnabled(MenuCommand::Save));
}

TEST(Win32MainWindow, SaveWritesExactlyTheEditedBytes) {
    fixture::TempDir dir;
    fixture::SaveSpec saveSpec = fixture::defaultSave(Game::BaldursGate, 6);
    saveSpec.members[2].values[fieldIndex("pcStr")] = 11;
    const fs::path file = fixture::writeSaveFolder(dir.path() / "MySave", saveSpec);
    Harness h;
    h.chooser.answers.push_back(file);
    h.menu(MenuCommand::Open);
    Harness::click(h.control(kPortraitNames[2]));
    h.withDialog("cmdBasestats", [&](Dialog d, HWND dialog) {
        EXPECT_EQ(d, Dialog::Base);
        HWND str = h.window.editDialogs().box(fieldIndex("pcStr"), 2);
        EXPECT_EQ(win32::windowText(str), "11");
        test::setText(str, "18");
        test::press(h.window.editDialogs().control(d, "OKButton"));
        EXPECT_FALSE(IsWindowVisible(dialog));
    });
    test::setText(h.control("txtCash"), "123456");
    h.menu(MenuCommand::Save);
    EXPECT_TRUE(h.messages.shown.empty());

    saveSpec.members[2].values[fieldIndex("pcStr")] = 18;
    saveSpec.gold = 123456;
    EXPECT_EQ(fixture::readFile(file), fixture::buildSave(saveSpec));
    // The save stays open, and the status bar says what was saved.
    EXPECT_FALSE(h.menuEnabled(MenuCommand::Open));
    EXPECT_TRUE(h.menuEnabled(MenuCommand::Save));
    EXPECT_EQ(windowText(h.window.statusLine()), "Saved 2 values; the file as it was is backup 000001.");
    EXPECT_EQ(h.window.toolTip(h.window.statusLine()), windowText(h.window.statusLine()));

    // A gold text that is no number: the status goes, the refusal is said, and the file is left as it was.
    test::setText(h.control("txtCash"), "lots");
    EXPECT_EQ(windowText(h.window.statusLine()), "");
    h.menu(MenuCommand::Save);
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0], "Gold: type a whole number from 0 to 2147483647, not lots.");
    EXPECT_EQ(fixture::readFile(file), fixture::buildSave(saveSpec));

    // The reputation box is edited as the gold box is: shown as the game shows it, saved ten times.
    test::setText(h.control("txtCash"), "123456");
    EXPECT_EQ(h.text("txtReputation"), "10");
    test::setText(h.control("txtReputation"), "15");
    h.menu(MenuCommand::Save);
    EXPECT_EQ(h.messages.shown.size(), 1u);
    saveSpec.reputation = 150;
    EXPECT_EQ(fixture::readFile(file), fixture::buildSave(saveSpec));

    // An edit after the Save is asked about at Exit, and saved by the answer Save.
    test::setText(h.control("txtCash"), "654321");
    h.window.savePrompt().queueAnswer(SaveAnswer::Save);
    h.menu(MenuCommand::Exit);
    EXPECT_EQ(h.window.savePrompt().asked().size(), 1u);
    EXPECT_EQ(h.endRequests, 1);
    saveSpec.gold = 654321;
    EXPECT_EQ(fixture::readFile(file), fixture::buildSave(saveSpec));
}

TEST(Win32MainWindow, AnEmptyPartyDisablesTheDialogButtons) {
    fixture::TempDir dir;
    Harness h;
    h.chooser.answers.push_back(
        fixture::writeSaveFolder(dir.path() / "Empty", fixture::defaultSave(Game::BaldursGate, 0)));
    h.menu(MenuCommand::Open);
    for (const char* button :
         {"cmdBasestats", "cmdSavingThrow", "cmdTheif", "cmdCharacter", "cmdResistances", "cmdProficiencies"})
        EXPECT_FALSE(IsWindowEnabled(h.control(button))) << button;
    EXPECT_EQ(h.text("lblName"), "");
    h.menu(MenuCommand::Close);
    EXPECT_TRUE(IsWindowEnabled(h.control("cmdBasestats")));
}

TEST(Win32MainWindow, AboutHidesTheMainWindowUntilItIsLeft) {
    Harness h;
    int leave = 0;
    for (const auto& way : std::vector<std::function<void(AboutBox&)>>{
             [&](AboutBox& a) { Harness::click(a.control("cmdOK")); },
             [&](AboutBox& a) { SendMessageW(a.control("cmdOK"), BM_CLICK, 0, 0); },
             [&](AboutBox& a) { SendMessageW(a.hwnd(), WM_CLOSE, 0, 0); },  // the close box
             [&](AboutBox& a) { h.key(a.control("cmdOK"), VK_ESCAPE); },
             [&](AboutBox& a) { h.key(a.control("cmdOK"), VK_RETURN); },
         }) {
        SCOPED_TRACE(leave++);
        h.menu(MenuCommand::About);
        AboutBox* about = h.window.about();
        ASSERT_NE(about, nullptr);
        h.pump();
        EXPECT_TRUE(IsWindowVisible(about->hwnd()));
        EXPECT_FALSE(IsWindowVisible(h.window.hwnd()));
        EXPECT_EQ(GetFocus(), about->control("cmdOK"));
        way(*about);
        h.pump();
        EXPECT_FALSE(IsWindowVisible(about->hwnd()));
        EXPECT_TRUE(IsWindowVisible(h.window.hwnd()));
    }
    AboutBox& about = *h.window.about();
    EXPECT_EQ(windowText(about.hwnd()), "About");
    EXPECT_EQ(win32::windowText(about.control("lblTitle")),
              "Gildmere - A Baldur's Gate/ Icewind Dale savegame(.gam) Editor.");
    EXPECT_EQ(win32::windowText(about.control("lblVersion")), "0.9.0");
    for (const char* name : {"picIcon", "picQuillmoor", "picWinamp", "picVantrell"})
        EXPECT_TRUE(pictureBitmap(about.control(name))) << name;
    // The emblem's box, without a border, is its 32x32 picture grown with the box's DPI, drawn whole.
    RECT emblem;
    GetClientRect(about.control("picIcon"), &emblem);
    EXPECT_EQ(emblem.right, MulDiv(32, about.layoutDpi(), 96));
    EXPECT_EQ(emblem.bottom, MulDiv(32, about.layoutDpi(), 96));
    const RECT drawn = pictureRect(about.control("picIcon"));
    EXPECT_EQ(drawn.right - drawn.left, emblem.right);
    EXPECT_TRUE(GetClassLongPtrW(about.hwnd(), GCLP_HICON));

    // The banners open their addresses; a failure is said.
    Harness::click(about.control("picQuillmoor"));
    Harness::click(about.control("picWinamp"));
    h.urls.result = false;
    Harness::click(about.control("picVantrell"));
    EXPECT_EQ(h.urls.opened, (std::vector<std::string>{AboutBox::url(Banner::Home), AboutBox::url(Banner::Issues),
                                                       AboutBox::url(Banner::Licence)}));
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0], "Could not open " + AboutBox::url(Banner::Licence) + " in a web browser.");
}

TEST(Win32MainWindow, ExitAndTheCloseBoxEndTheProgram) {
    Harness h;
    h.menu(MenuCommand::Exit);
    EXPECT_EQ(h.endRequests, 1);
    SendMessageW(h.window.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(h.endRequests, 2);
    // A greyed item does nothing, whatever sends its command.
    h.menu(MenuCommand::Save);
    h.menu(MenuCommand::Close);
    EXPECT_TRUE(h.messages.shown.empty());
}

// A file dropped on the window opens as File > Open would; a drop of several files does nothing.
TEST(Win32MainWindow, ADroppedSaveOpens) {
    fixture::TempDir dir;
    const fs::path file = fixture::writeSaveFolder(dir.path() / "Dropped", fixture::defaultSave(Game::BaldursGate));
    // What the shell hands a window: a DROPFILES header, then the names, each ending in a NUL, and
    // one more NUL.
    const auto dropOf = [](const std::vector<fs::path>& files) {
        std::wstring names;
        for (const fs::path& f : files) names += f.wstring() + L'\0';
        names += L'\0';
        HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
        auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
        header->pFiles = sizeof(DROPFILES);
        header->fWide = TRUE;
        std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
        GlobalUnlock(memory);
        return reinterpret_cast<WPARAM>(memory);
    };
    Harness h;
    EXPECT_TRUE(GetWindowLongW(h.window.hwnd(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    SendMessageW(h.window.hwnd(), WM_DROPFILES, dropOf({file, file}), 0);
    EXPECT_TRUE(h.menuEnabled(MenuCommand::Open));
    SendMessageW(h.window.hwnd(), WM_DROPFILES, dropOf({file}), 0);
    EXPECT_FALSE(h.menuEnabled(MenuCommand::Open));
    EXPECT_EQ(h.text("lblSavename"), "Dropped");
    EXPECT_TRUE(h.messages.shown.empty());

    // While a save is open, another is refused with a message.
    h.window.openFile(file.string());
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].rfind("A save is open already.", 0), 0u) << h.messages.shown[0];
}

TEST(Win32MainWindow, CommandLinesAreSplitAsTheSystemSplitsThem) {
    EXPECT_EQ(commandLineArguments(L"gildmere.exe"), std::vector<std::string>{});
    EXPECT_EQ(
        commandLineArguments(L"\"C:\\Program Files\\gildmere.exe\" \"C:\\Saves\\Partie \u00e9t\u00e9\\BALDUR.GAM\""),
        std::vector<std::string>{"C:\\Saves\\Partie \xc3\xa9t\xc3\xa9\\BALDUR.GAM"});
    EXPECT_EQ(commandLineArguments(L"gildmere.exe a b").size(), 2u);
}

namespace {

// Each test's backups go to its own temporary folder; the window reads the setting when it is made.
struct BackupFolder {
    fixture::TempDir dir;
    BackupFolder() { _wputenv_s(L"GILDMERE_BACKUP_DIR", dir.path().wstring().c_str()); }
    ~BackupFolder() { _wputenv_s(L"GILDMERE_BACKUP_DIR", L""); }
};

enum class Way { Exit, ExitShortcut, CloseBox, Close };

struct EndCase {
    Way way;
    bool edit;
    SaveAnswer answer;
    bool saveRefused;
    bool ends;
};

}  // namespace

// Exit, Ctrl+X, the close box and File > Close ask before an edit would be dropped; Save saves
// first, Discard drops it, Cancel (or a Save that is refused) keeps the window and the edit.
TEST(Win32MainWindow, EndingTheWorkWithAnEditPendingAsksFirst) {
    std::vector<EndCase> cases;
    for (Way way : {Way::Exit, Way::ExitShortcut, Way::CloseBox, Way::Close}) {
        cases.push_back({way, false, SaveAnswer::Cancel, false, true});
        cases.push_back({way, true, SaveAnswer::Save, false, true});
        cases.push_back({way, true, SaveAnswer::Save, true, false});
        cases.push_back({way, true, SaveAnswer::Discard, false, true});
        cases.push_back({way, true, SaveAnswer::Cancel, false, false});
    }
    for (const EndCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "way " << static_cast<int>(c.way) << " edit " << c.edit << " answer "
                                        << static_cast<int>(c.answer) << " refused " << c.saveRefused);
        BackupFolder backups;
        fixture::TempDir dir;
        const fs::path file = fixture::writeSaveFolder(dir.path() / "Party", fixture::defaultSave(Game::BaldursGate));
        Harness h;
        h.chooser.answers.push_back(file);
        h.menu(MenuCommand::Open);
        std::vector<std::uint8_t> onDisk = fixture::readFile(file);
        if (c.edit) test::setText(h.control("txtCash"), "777");
        if (c.saveRefused) {
            onDisk[0x30] ^= 1;  // the game wrote the file meanwhile
            fixture::writeFile(file, onDisk);
        }
        h.window.savePrompt().queueAnswer(c.answer);

        switch (c.way) {
            case Way::Exit:
                h.menu(MenuCommand::Exit);
                break;
            case Way::ExitShortcut:  // what the accelerator sends
                SendMessageW(h.window.hwnd(), WM_COMMAND, MAKEWPARAM(win32::menuId(MenuCommand::Exit), 1), 0);
                break;
            case Way::CloseBox:
                SendMessageW(h.window.hwnd(), WM_CLOSE, 0, 0);
                break;
            case Way::Close:
                h.menu(MenuCommand::Close);
                break;
        }

        EXPECT_EQ(h.window.savePrompt().asked(),
                  c.edit ? std::vector<std::string>{"Save changes to the party in \"Party\" before closing?"}
                         : std::vector<std::string>{});
        const bool saved = c.edit && c.answer == SaveAnswer::Save && !c.saveRefused;
        EXPECT_EQ(fixture::readFile(file) != onDisk, saved);
        // A save refused because the file changed offers to read it again (answered: keep the edits).
        EXPECT_EQ(h.messages.asked.size(), c.saveRefused ? 1u : 0u);
        EXPECT_EQ(h.messages.shown.size(), 0u);
        if (c.way == Way::Close) {
            EXPECT_EQ(h.endRequests, 0);
            EXPECT_EQ(h.text("txtCash"), c.ends ? "" : "777");
        } else {
            EXPECT_EQ(h.endRequests, c.ends ? 1 : 0);
            if (!c.ends) {
                EXPECT_EQ(h.text("txtCash"), "777");
            }
        }
        if (!c.ends) {
            EXPECT_TRUE(h.menuEnabled(MenuCommand::Save));
        }
    }
}

// A log-off or shutdown: with an edit pending, the save question where the system waits for it
// (Cancel holds the session up); a critical shutdown asks nothing and keeps the edits for the next start.
TEST(Win32MainWindow, TheSessionEndingAsksOrKeepsTheEdits) {
    BackupFolder backups;
    fixture::TempDir dir;
    const fs::path file = fixture::writeSaveFolder(dir.path() / "Party", fixture::defaultSave(Game::BaldursGate));
    Harness h;
    h.chooser.answers.push_back(file);
    h.menu(MenuCommand::Open);
    const std::string kept = unsavedEditsPath(BackupStore::fromEnvironment(), h.roster.saveFile);
    auto queryEnd = [&](LPARAM why) { return SendMessageW(h.window.hwnd(), WM_QUERYENDSESSION, 0, why); };

    EXPECT_EQ(queryEnd(ENDSESSION_LOGOFF), TRUE);
    EXPECT_TRUE(h.window.savePrompt().asked().empty());
    test::setText(h.control("txtCash"), "777");
    h.window.savePrompt().queueAnswer(SaveAnswer::Cancel);
    EXPECT_EQ(queryEnd(ENDSESSION_LOGOFF), FALSE);
    EXPECT_EQ(h.window.savePrompt().asked().size(), 1u);
    EXPECT_FALSE(fs::exists(pathFromUtf8(kept)));
    EXPECT_EQ(queryEnd(ENDSESSION_CRITICAL), TRUE);
    EXPECT_EQ(h.window.savePrompt().asked().size(), 1u);
    EXPECT_TRUE(fs::exists(pathFromUtf8(kept)));
}

// File > Restore Backup...: enabled while a save is open; with no backups it says so; a backup
// picked is put back (after the question when an edit is pending) and the save opens again.
TEST(Win32MainWindow, RestoreBackupPutsAnEarlierStateBackAndOpensIt) {
    BackupFolder backups;
    fixture::TempDir dir;
    const fs::path file = fixture::writeSaveFolder(dir.path() / "Party", fixture::defaultSave(Game::IcewindDale));
    const std::vector<std::uint8_t> original = fixture::readFile(file);
    Harness h;
    EXPECT_FALSE(h.menuEnabled(MenuCommand::Restore));
    h.chooser.answers.push_back(file);
    h.menu(MenuCommand::Open);
    ASSERT_TRUE(h.menuEnabled(MenuCommand::Restore));

    std::vector<BackupRow> offered;
    int picks = 0;
    h.window.setBackupPicker([&](const std::vector<BackupRow>& rows) -> std::optional<std::string> {
        ++picks;
        offered = rows;
        return rows.empty() ? std::nullopt : std::optional(rows.front().info.id);
    });
    h.menu(MenuCommand::Restore);
    EXPECT_EQ(picks, 0);
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0], noBackupsMessage(h.roster.saveFile));
    h.messages.shown.clear();

    const std::string gold = h.text("txtCash");
    test::setText(h.control("txtCash"), "4242");
    h.menu(MenuCommand::Save);
    ASSERT_TRUE(h.messages.shown.empty());
    // The save stays open after Save, Restore Backup... with it.
    EXPECT_TRUE(h.menuEnabled(MenuCommand::Restore));
    EXPECT_EQ(h.text("txtCash"), "4242");

    // Pending: asked first, and Cancel keeps everything.
    test::setText(h.control("txtCash"), "5");
    h.menu(MenuCommand::Restore);
    EXPECT_EQ(h.window.savePrompt().asked().size(), 1u);
    EXPECT_EQ(h.text("txtCash"), "5");

    h.window.savePrompt().queueAnswer(SaveAnswer::Discard);
    h.menu(MenuCommand::Restore);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(std::to_string(offered[0].gold), gold);
    EXPECT_EQ(fixture::readFile(file), original);
    EXPECT_EQ(h.text("txtCash"), gold);
    EXPECT_TRUE(h.menuEnabled(MenuCommand::Save));
    EXPECT_TRUE(h.messages.shown.empty());
}

namespace {
// What runs inside the picker's own modal loop, from a thread timer.
std::function<void()> whilePickerShown;
void CALLBACK pickerTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (whilePickerShown) whilePickerShown();
}
}  // namespace

// The picker lists the rows as given (newest first), a cell a column, with the first picked and a
// column per layout column that the user can widen; Restore (or a double click) gives the one
// picked, Cancel nothing.
TEST(Win32MainWindow, TheBackupPickerListsTheRowsAndGivesTheOneChosen) {
    std::vector<BackupRow> rows(2);
    rows[0].info.id = "20261213-101502.123";
    rows[0].localTime = "2026-12-13 11:15:02";
    rows[0].readable = true;
    rows[0].gold = 1500;
    rows[0].names = {"Wilhelmina Quillfeather-Ravensworth", "Imoen", "Khalid", "Jaheira", "Minsc", "Dynaheir"};
    rows[1].info.id = "20261212-090000.000";
    rows[1].localTime = "2026-12-12 10:00:00";
    const ControlLayout& lstBackups = *findControl(kRestoreWindow, "lstBackups");
    auto cell = [](HWND list, int row, int column) {
        wchar_t text[512] = {};
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = 512;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return utf8FromWide(text);
    };
    Harness h;
    for (const int pick : {-1, 0, 1}) {
        SCOPED_TRACE(pick);
        bool acted = false;
        whilePickerShown = [&] {
            HWND dialog = FindWindowW(kRestoreClass, L"Restore Backup");
            if (!dialog || acted) return;
            acted = true;
            HWND list = GetDlgItem(dialog, controlId(kRestoreWindow, lstBackups));
            wchar_t kind[64] = {};
            GetClassNameW(list, kind, 64);
            EXPECT_EQ(std::wstring(kind), std::wstring(WC_LISTVIEWW));
            EXPECT_EQ(GetWindowLongW(list, GWL_STYLE) & LVS_TYPEMASK, LVS_REPORT);
            EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
            EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED), 0);
            const auto cells = rows[0].cells();
            for (int column = 0; column < kBackupColumns; ++column)
                EXPECT_EQ(cell(list, 0, column), cells[static_cast<std::size_t>(column)]) << column;
            EXPECT_EQ(cell(list, 1, static_cast<int>(BackupColumn::Names)), "(not readable as a save)");
            // The header's columns can be widened; the names' column is as wide as its longest text.
            HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
            EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), kBackupColumns);
            EXPECT_EQ(GetWindowLongW(header, GWL_STYLE) & HDS_NOSIZING, 0);
            const int names = static_cast<int>(BackupColumn::Names);
            const std::wstring longest = wideFromUtf8(cells[names]);
            const auto needed = SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(longest.c_str()));
            EXPECT_GE(SendMessageW(list, LVM_GETCOLUMNWIDTH, names, 0), needed);
            SendMessageW(list, LVM_SETCOLUMNWIDTH, names, MAKELPARAM(needed + 200, 0));
            EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, names, 0), needed + 200);
            if (pick < 0) {
                SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            } else {
                LVITEMW state{};
                state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
                SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(pick), reinterpret_cast<LPARAM>(&state));
                SendMessageW(dialog, WM_COMMAND, IDOK, 0);
            }
        };
        const UINT_PTR timer = SetTimer(nullptr, 0, 30, pickerTimer);
        const std::optional<std::string> chosen =
            chooseBackup(GetModuleHandleW(nullptr), h.window.hwnd(), rows, "Party");
        KillTimer(nullptr, timer);
        whilePickerShown = {};
        EXPECT_TRUE(acted);
        EXPECT_EQ(chosen, pick < 0 ? std::nullopt : std::optional(rows[static_cast<size_t>(pick)].info.id));
        EXPECT_EQ(FindWindowW(kRestoreClass, nullptr), nullptr);
    }
}

// Save refused because the game wrote the file: the question offers to read it again with the edits
// applied once more; the next Save then writes them over the game's file.
TEST(Win32MainWindow, ASaveRefusedForAChangedFileCanReadItAgainAndApplyTheEdits) {
    BackupFolder backups;
    fixture::TempDir dir;
    fixture::SaveSpec saveSpec = fixture::defaultSave(Game::BaldursGate, 6);
    const fs::path file = fixture::writeSaveFolder(dir.path() / "MySave", saveSpec);
    for (const bool reread : {false, true}) {
        SCOPED_TRACE(reread ? "read again" : "edits kept");
        fixture::writeFile(file, fixture::buildSave(saveSpec));
        Harness h;
        h.chooser.answers.push_back(file);
        h.menu(MenuCommand::Open);
        test::setText(h.control("txtCash"), "123456");
        fixture::SaveSpec theirs = saveSpec;
        theirs.reputation = 150;  // the game saved meanwhile
        fixture::writeFile(file, fixture::buildSave(theirs));

        h.messages.answers.push_back(reread);
        h.menu(MenuCommand::Save);
        ASSERT_EQ(h.messages.asked.size(), 1u);
        EXPECT_NE(h.messages.asked[0].find("the file changed on disk"), std::string::npos);
        EXPECT_EQ(h.text("txtCash"), "123456");
        EXPECT_EQ(h.messages.shown.size(), reread ? 1u : 0u);
        EXPECT_EQ(fixture::readFile(file), fixture::buildSave(theirs));

        h.menu(MenuCommand::Save);
        theirs.gold = 123456;
        EXPECT_EQ(fixture::readFile(file) == fixture::buildSave(theirs), reread);
        EXPECT_EQ(h.messages.asked.size(), reread ? 1u : 2u);
    }
}

namespace {

// Every fixed caption of a window, in the font its control draws with: at least 8 points high at
// the screen's DPI, and within its control (a button's with some room on either side).
// An edit box shows its widest value whole: inside its client area, less the control's own margins.
void expectWidestShown(HWND box, std::string_view widest) {
    HDC dc = GetDC(box);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
    const std::wstring text = wide(widest);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    const auto margins = static_cast<DWORD>(SendMessageW(box, EM_GETMARGINS, 0, 0));
    RECT client;
    GetClientRect(box, &client);
    EXPECT_LE(size.cx + LOWORD(margins) + HIWORD(margins), client.right) << std::string(widest);
}

void expectCaptionsReadable(const WindowLayout& layout, const std::function<HWND(std::string_view)>& control) {
    const int dpi = static_cast<int>(GetDpiForSystem());
    for (const ControlLayout& c : layout.controls) {
        if (!c.widest.empty()) expectWidestShown(control(c.name), c.widest);
        if (!c.font.isDefault() || c.caption.empty() || c.runTimeText) continue;
        SCOPED_TRACE(std::string(layout.name) + "." + std::string(c.name));
        HWND hwnd = control(c.name);
        ASSERT_TRUE(hwnd);
        HDC dc = GetDC(hwnd);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        EXPECT_GE((metrics.tmHeight - metrics.tmInternalLeading) * 72.0, 8.0 * dpi - 36.0);
        const std::wstring text = wide(c.caption);
        RECT client;
        GetClientRect(hwnd, &client);
        RECT needed{0, 0, client.right, 0};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
                  DT_CALCRECT | DT_NOPREFIX | (c.wordWrap ? DT_WORDBREAK : DT_SINGLELINE));
        SelectObject(dc, old);
        ReleaseDC(hwnd, dc);
        const int margin = c.kind == ControlKind::Button ? 12 : c.kind == ControlKind::Frame ? 16 : 0;
        EXPECT_LE(needed.right + margin, client.right);
        if (c.kind == ControlKind::Label) {
            EXPECT_LE(needed.bottom, client.bottom);
        }
    }
}

}  // namespace

// No caption is shrunk below 8 points to fit; where it would not fit at that, the window is laid
// out larger instead. The gold box shows a ten-digit gold whole.
TEST(Win32MainWindow, CaptionsAreAtLeastEightPointsAndFitTheirControls) {
    Harness h;
    expectCaptionsReadable(kMainWindow, [&](std::string_view name) { return h.control(name); });
    EXPECT_GE(h.window.layoutDpi(), static_cast<int>(GetDpiForSystem()));
    for (Dialog d : kDialogs)
        expectCaptionsReadable(dialogWindow(d),
                               [&](std::string_view name) { return h.window.editDialogs().control(d, name); });
    h.window.mnuAbout_Click();
    ASSERT_TRUE(h.window.about());
    expectCaptionsReadable(kAboutWindow, [&](std::string_view name) { return h.window.about()->control(name); });
}
