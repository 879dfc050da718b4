// The names from the save's game in the Windows editor: File > Game Folder... (a folder without
// chitin.key refused), the window's line, the member's long name, the Character dialog's names, and
// the Inventory and Spells windows with their list views.

#include <windows.h>
// After the Windows headers it needs.
#include <commctrl.h>

#include "Harness.h"
#include "platform/PathText.h"
#include "support/NamedParty.h"
#include "win32/ListDialog.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;
using test::Harness;
using Rows = std::vector<std::vector<std::string>>;

// Checks that a game folder's names replace the stored ones in the main window, the dialogs and
// the list windows. The harness writes a game and a save under one temporary folder and opens the
// save with no game chosen, so a test sees the stored names until it calls chooseGame. listRows
// reads a list window from inside a hook, because pressing the button returns only once that
// window is closed; it hands back the text of the cells, row by row.
struct NamedHarness : Harness {
    fixture::TempDir dir;
    fs::path game = dir.path() / "game";
    NamedHarness() {
        fixture::writeGame(game, fixture::namingGame());
        chooser.answers.push_back(
            fixture::writeSaveFolder(dir.path() / "home" / "save" / "000000001-Quick", fixture::namedSave()));
        menu(MenuCommand::Open);
    }
    void chooseGame(const fs::path& folder) {
        chooser.folders.push_back(utf8FromPath(folder));
        menu(MenuCommand::GameFolder);
    }
    // The rows of a list window's list view, read while the window shows; then it is closed.
    Rows listRows(std::string_view button, std::string_view list, std::string* title = nullptr) {
        Rows rows;
        // Set before the press, which does not return until the window closes.
        win32::setListShownHook([&](HWND window) {
            if (title) *title = win32::windowText(window);
            // The layout is looked up from the button that opens the window, so one helper serves
            // both Inventory and Spells.
            const WindowLayout& layout = listWindow(findControl(kMainWindow, button)->lists.value());
            HWND view = GetDlgItem(window, win32::controlId(layout, *findControl(layout, list)));
            const auto count = static_cast<int>(SendMessageW(view, LVM_GETITEMCOUNT, 0, 0));
            // A list view has no message for its number of columns, so its header is asked.
            HWND header = reinterpret_cast<HWND>(SendMessageW(view, LVM_GETHEADER, 0, 0));
            const auto columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
            for (int row = 0; row < count; ++row) {
                std::vector<std::string>& cells = rows.emplace_back();
                for (int column = 0; column < columns; ++column) {
                    wchar_t text[512] = {};
                    LVITEMW item{};
                    item.iSubItem = column;
                    item.pszText = text;
                    // The size counts the ending NUL, so a cell is read up to 511 characters.
                    item.cchTextMax = 512;
                    SendMessageW(view, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
                    cells.push_back(utf8FromWide(text));
                }
            }
            // Ends the window's loop; without it the press below would never return.
            SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
        });
        test::press(control(button));
        // The hook refers to locals of this call and must not outlive it.
        win32::setListShownHook({});
        return rows;
    }
};

TEST(Win32GameNames, GameFolderRefusesAFolderWithoutChitinKeyThenNames) {
    NamedHarness h;
    EXPECT_EQ(h.text("lblGameData"), "No game data found");
    EXPECT_EQ(h.text("lblName"), "Imoen");
    EXPECT_TRUE(h.menuEnabled(MenuCommand::GameFolder));
    // This folder exists, as the save lies under it, so the refusal is about the missing key file
    // and not a missing folder.
    h.chooseGame(h.dir.path() / "home");
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_NE(h.messages.shown[0].find("it has no chitin.key."), std::string::npos);
    h.chooseGame(h.game);
    // Still the one message from before: an accepted folder is not announced.
    EXPECT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.text("lblGameData"), "Names from " + utf8FromPath(h.game) + " (en_US)");
    EXPECT_EQ(h.text("lblName"), "Thalantyr");
    // The open save is renamed in place, in the portrait's tooltip as well as the label.
    EXPECT_EQ(h.window.toolTip(h.control("Portrt0")), "Thalantyr");

    h.withDialog("cmdCharacter", [&](Dialog d, HWND dialog) {
        EXPECT_EQ(win32::windowText(dialog), "Character - Thalantyr");
        EXPECT_EQ(win32::windowText(h.window.editDialogs().control(d, "lblKitName")), "Kensai");
        EXPECT_EQ(win32::windowText(h.window.editDialogs().control(d, "lblClassName")), "Fighter");
        EXPECT_EQ(win32::windowText(h.window.editDialogs().control(d, "lblRaceName")), "Half-Orc");
    });
    h.withDialog("cmdProficiencies", [&](Dialog d, HWND) {
        EXPECT_EQ(win32::windowText(h.window.editDialogs().control(d, "lblProf00")), "Greatsword:");
    });
}

TEST(Win32GameNames, InventoryAndSpellsListTheMembersTables) {
    NamedHarness h;
    // Without game data: the resource names as stored.
    EXPECT_EQ(h.listRows("cmdInventory", "lstItems")[1],
              (std::vector<std::string>{"Quiver 1", "MISC99", "4, 5, 6", "No"}));
    h.chooseGame(h.game);
    std::string title;
    // An item the game lacks keeps its resource name and gets a note; the other shows its long
    // name.
    EXPECT_EQ(h.listRows("cmdInventory", "lstItems", &title),
              (Rows{{"Weapon 1", "Varscona +2", "0, 0, 0", "Yes"},
                    {"Quiver 1", "MISC99 (not in this game)", "4, 5, 6", "No"}}));
    EXPECT_EQ(title, "Inventory - Thalantyr");
    // Magic Missile counts 1 here although the memorised list below has two rows for it, of which
    // one says Yes.
    EXPECT_EQ(h.listRows("cmdSpells", "lstKnown", &title),
              (Rows{{"Priest", "1", "Bless", ""}, {"Wizard", "1", "Magic Missile", "1"}}));
    EXPECT_EQ(title, "Spells - Thalantyr");
    EXPECT_EQ(h.listRows("cmdSpells", "lstMemorised"),
              (Rows{{"Wizard", "1", "Magic Missile", "Yes"}, {"Wizard", "1", "Magic Missile", "No"}}));
    // The main window takes input again once the list is closed.
    EXPECT_TRUE(IsWindowEnabled(h.window.hwnd()));
}

}  // namespace
}  // namespace gildmere
