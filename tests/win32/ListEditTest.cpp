// The Windows editor's Inventory and Spells windows edit the member's items and spells: Add... and
// Learn... through the picker, Remove, Identify and Memorise on the selected row show the rows as
// Save will leave them, and File > Save writes them in one rewrite.

#include <windows.h>
// After the Windows headers it needs.
#include <commctrl.h>

#include <algorithm>

#include "Harness.h"
#include "platform/PathText.h"
#include "roster/Loader.h"
#include "roster/Proficiencies.h"
#include "support/NamedParty.h"
#include "win32/AddProficiencyDialog.h"
#include "win32/ChargesDialog.h"
#include "win32/ListDialog.h"
#include "win32/PickerDialog.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;
using test::Harness;

// Drives the Inventory, Spells, Charges and Add Proficiency windows through messages and checks
// two stages of an edit: the list shows it at once, and the file gets it at File > Save. Every
// test starts from the same save, opened by the harness. The windows hold up the press that opens
// them, so the work is done in hooks set beforehand, one inside another where a list window opens
// a picker or form. The result is then read back from disk, into a second Roster or as bytes. The
// static list view helpers also serve the other windows' lists.
struct InventoryHarness : Harness {
    fixture::TempDir dir;
    // Members are made in the order they are declared, so dir must stay above file, which is
    // written into it.
    fs::path file = fixture::writeSaveFolder(dir.path() / "Party", fixture::tiledNamedSave());
    InventoryHarness() {
        chooser.answers.push_back(file);
        menu(MenuCommand::Open);
    }
    // Opens the Inventory window, runs `work` with it and its list view, then closes it.
    template <class Work>
    void inInventory(Work work) {
        // Taking work by reference is fine as long as the hook is cleared before this call
        // returns, which the last line does.
        win32::setListShownHook([&](HWND window) {
            HWND view =
                GetDlgItem(window, win32::controlId(kInventoryWindow, *findControl(kInventoryWindow, "lstItems")));
            work(window, view);
            // Cancel closes the window but does not undo the edits made in it:
            // RemoveAndIdentifyWaitForSave opens it again and finds the removed row still gone.
            SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
        });
        test::press(control("cmdInventory"));
        win32::setListShownHook({});
    }
    static HWND button(HWND window, std::string_view name) {
        return GetDlgItem(window, win32::controlId(kInventoryWindow, *findControl(kInventoryWindow, name)));
    }
    // Leaves just the given row selected and focused; a negative row leaves nothing selected.
    static void select(HWND view, int row) {
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        // Index -1 applies the change to all rows. The mask names both states while state is zero,
        // so both are cleared.
        SendMessageW(view, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
        if (row < 0) return;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(view, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    static std::vector<std::string> column(HWND view, int c) {
        std::vector<std::string> cells;
        const auto count = static_cast<int>(SendMessageW(view, LVM_GETITEMCOUNT, 0, 0));
        for (int row = 0; row < count; ++row) {
            wchar_t text[256] = {};
            LVITEMW item{};
            item.iSubItem = c;
            item.pszText = text;
            item.cchTextMax = 256;
            SendMessageW(view, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
            cells.push_back(utf8FromWide(text));
        }
        return cells;
    }
    // Searching from -1 starts at the top, so this is the first selected row, or -1 when there is
    // none.
    static int selected(HWND view) {
        return static_cast<int>(
            SendMessageW(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0)));
    }
};

using Cells = std::vector<std::string>;

TEST(Win32ListEdit, RemoveAndIdentifyWaitForSave) {
    InventoryHarness h;
    const auto before = fixture::readFile(h.file);
    h.inInventory([](HWND window, HWND view) {
        // Row 1 is the quiver, the row that Identify has to turn to Yes.
        InventoryHarness::select(view, 1);
        test::press(InventoryHarness::button(window, "cmdIdentify"));
        EXPECT_EQ(InventoryHarness::column(view, 3), (Cells{"Yes", "Yes"}));
        // The row stays selected after the list is updated, so a further button would act on the
        // same item.
        EXPECT_EQ(InventoryHarness::selected(view), 1);
        InventoryHarness::select(view, 0);
        test::press(InventoryHarness::button(window, "cmdRemove"));
        EXPECT_EQ(InventoryHarness::column(view, 0), (Cells{"Quiver 1"}));
    });
    EXPECT_TRUE(h.messages.shown.empty());
    // Both edits are pending and the file is still byte for byte as it was.
    EXPECT_EQ(fixture::readFile(h.file), before);
    // A second opening shows the pending state, not the file's. No game is chosen here, so the
    // name is the bare resource name.
    h.inInventory([](HWND, HWND view) { EXPECT_EQ(InventoryHarness::column(view, 1), (Cells{"MISC99"})); });

    h.menu(MenuCommand::Save);
    EXPECT_TRUE(h.messages.shown.empty());
    // rfind from position 0 can match only at the start, so this checks how the line begins and
    // leaves the rest open.
    EXPECT_EQ(win32::windowText(h.window.statusLine()).rfind("Saved: 1 item taken from Imoen;", 0), 0u)
        << win32::windowText(h.window.statusLine());
    // Loading into a new Roster makes the checks below read the file, not what the window holds in
    // memory.
    Roster after;
    ASSERT_TRUE(loadSave(after, nativeFileSystem(), utf8FromPath(h.file), Game::BaldursGate).ok);
    ASSERT_EQ(after.tables[0].items.size(), 1u);
    EXPECT_EQ(after.tables[0].items[0].slot, "quiver1");
    EXPECT_TRUE(after.tables[0].items[0].identified());
    // The removal and the identified mark together leave the file 20 bytes shorter.
    EXPECT_EQ(fixture::readFile(h.file).size(), before.size() - 20);
}

TEST(Win32ListEdit, AddTakesAnItemFoundByItsName) {
    InventoryHarness h;
    const fs::path game = h.dir.path() / "game";
    fixture::writeGame(game, fixture::namingGame());
    // The game is needed because the item is searched for by its long name.
    h.chooser.folders.push_back(utf8FromPath(game));
    h.menu(MenuCommand::GameFolder);
    h.inInventory([](HWND window, HWND view) {
        bool picked = false;
        // The picker opens on top of the Inventory window, so its hook is set from inside that
        // window's hook, before Add... is pressed.
        win32::setPickerShownHook([&](HWND picker) {
            const auto id = [](std::string_view name) {
                return win32::controlId(kPickerWindow, *findControl(kPickerWindow, name));
            };
            EXPECT_EQ(GetFocus(), GetDlgItem(picker, id("txtSearch")));
            // Setting the text is enough to filter the list, and "VARSC" finds "Varscona +2"
            // whatever the letter case.
            SetWindowTextW(GetDlgItem(picker, id("txtSearch")), L"VARSC");
            HWND found = GetDlgItem(picker, id("lstFound"));
            EXPECT_EQ(InventoryHarness::column(found, 0), (Cells{"Varscona +2"}));
            EXPECT_EQ(InventoryHarness::column(found, 1), (Cells{"SW1H01"}));
            // The first match is selected already, so OK takes it without a click in the list.
            EXPECT_EQ(InventoryHarness::selected(found), 0);
            picked = true;
            SendMessageW(picker, WM_COMMAND, IDOK, 0);
        });
        test::press(InventoryHarness::button(window, "cmdAdd"));
        win32::setPickerShownHook({});
        // Without this, a picker that never opened would skip the expectations inside its hook
        // unnoticed.
        EXPECT_TRUE(picked);
        // The new item goes to the first inventory slot and the end of the list; a second copy of
        // an item already held is allowed.
        EXPECT_EQ(InventoryHarness::column(view, 0), (Cells{"Weapon 1", "Quiver 1", "Inventory 1"}));
        EXPECT_EQ(InventoryHarness::column(view, 1),
                  (Cells{"Varscona +2", "MISC99 (not in this game)", "Varscona +2"}));
    });
    EXPECT_TRUE(h.messages.shown.empty());
    h.menu(MenuCommand::Save);
    EXPECT_TRUE(h.messages.shown.empty());
    Roster after;
    ASSERT_TRUE(loadSave(after, nativeFileSystem(), utf8FromPath(h.file), Game::BaldursGate).ok);
    ASSERT_EQ(after.tables[0].items.size(), 3u);
    EXPECT_EQ(after.tables[0].items[2].slot, "inventory1");
    EXPECT_EQ(after.tables[0].items[2].resref, "SW1H01");
}

TEST(Win32ListEdit, SpellsLearnAndMemorise) {
    InventoryHarness h;
    const auto id = [](const WindowLayout& w, std::string_view name) {
        return win32::controlId(w, *findControl(w, name));
    };
    // inInventory is tied to the Inventory window and its button, so the Spells window needs its
    // own hook.
    win32::setListShownHook([&](HWND window) {
        bool picked = false;
        win32::setPickerShownHook([&](HWND picker) {
            EXPECT_EQ(win32::windowText(picker), "Learn Spell");
            // No game is chosen, so there are no long names to search; the typed text gives the
            // resource, the kind and the level instead.
            SetWindowTextW(GetDlgItem(picker, id(kPickerWindow, "txtSearch")), L"SPWI113:wizard:1");
            picked = true;
            SendMessageW(picker, WM_COMMAND, IDOK, 0);
        });
        test::press(GetDlgItem(window, id(kSpellsWindow, "cmdLearn")));
        win32::setPickerShownHook({});
        EXPECT_TRUE(picked);
        HWND known = GetDlgItem(window, id(kSpellsWindow, "lstKnown"));
        EXPECT_EQ(InventoryHarness::column(known, 2), (Cells{"SPPR101", "SPWI112", "SPWI113"}));
        // Row 1 is SPWI112. Memorising it raises its count to 2 and leaves the other two rows
        // blank.
        InventoryHarness::select(known, 1);
        test::press(GetDlgItem(window, id(kSpellsWindow, "cmdMemorise")));
        EXPECT_EQ(InventoryHarness::column(known, 3), (Cells{"", "2", ""}));
        EXPECT_EQ(InventoryHarness::column(GetDlgItem(window, id(kSpellsWindow, "lstMemorised")), 2).size(), 3u);
        EXPECT_NE(win32::windowText(GetDlgItem(window, id(kSpellsWindow, "lblNote"))).find("SPWI112"),
                  std::string::npos);
        SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
    });
    test::press(h.control("cmdSpells"));
    win32::setListShownHook({});
    EXPECT_TRUE(h.messages.shown.empty());
    h.menu(MenuCommand::Save);
    EXPECT_TRUE(h.messages.shown.empty());
    Roster after;
    ASSERT_TRUE(loadSave(after, nativeFileSystem(), utf8FromPath(h.file), Game::BaldursGate).ok);
    ASSERT_EQ(after.tables[0].knownSpells.size(), 3u);
    EXPECT_EQ(after.tables[0].knownSpells[2].resref, "SPWI113");
    EXPECT_EQ(after.tables[0].memorisedSpells.size(), 3u);
}

TEST(Win32ListEdit, ChargesAreCheckedAsTheyAreTyped) {
    InventoryHarness h;
    h.inInventory([](HWND window, HWND view) {
        // Row 1 holds the charges 4, 5 and 6, so the second box starts at 5.
        InventoryHarness::select(view, 1);
        bool asked = false;
        win32::setChargesShownHook([&](HWND form) {
            const auto control = [form](std::string_view name) {
                return GetDlgItem(form, win32::controlId(kChargesWindow, *findControl(kChargesWindow, name)));
            };
            EXPECT_EQ(win32::windowText(control("txtCharge2")), "5");
            // 70000 is above the limit of 65535: OK is disabled and the reason shown until a valid
            // number is typed.
            SetWindowTextW(control("txtCharge2"), L"70000");
            EXPECT_FALSE(IsWindowEnabled(control("cmdOK")));
            EXPECT_EQ(win32::windowText(control("lblProblem")),
                      "Charge 2: \"70000\" is not a whole number from 0 to 65535.");
            SetWindowTextW(control("txtCharge2"), L"7000");
            EXPECT_TRUE(IsWindowEnabled(control("cmdOK")));
            EXPECT_EQ(win32::windowText(control("lblProblem")), "");
            asked = true;
            SendMessageW(form, WM_COMMAND, IDOK, 0);
        });
        test::press(InventoryHarness::button(window, "cmdCharges"));
        win32::setChargesShownHook({});
        EXPECT_TRUE(asked);
        // Only the middle number changes: 4, 5, 6 becomes 4, 7000, 6.
        EXPECT_EQ(InventoryHarness::column(view, 2), (Cells{"0, 0, 0", "4, 7000, 6"}));
    });
    EXPECT_TRUE(h.messages.shown.empty());
    h.menu(MenuCommand::Save);
    Roster after;
    ASSERT_TRUE(loadSave(after, nativeFileSystem(), utf8FromPath(h.file), Game::BaldursGate).ok);
    // Charges are counted from 0 here and from 1 in the form, so txtCharge2 is charges[1].
    EXPECT_EQ(after.tables[0].items[1].charges[1], 7000);
}

TEST(Win32ListEdit, RemoveWithNothingSelectedSaysWhatToDo) {
    InventoryHarness h;
    h.inInventory([](HWND window, HWND view) {
        // Clears any selection, so Remove has no row to act on.
        InventoryHarness::select(view, -1);
        test::press(InventoryHarness::button(window, "cmdRemove"));
    });
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0], "Choose an item in the list first.");
    h.menu(MenuCommand::Close);
    // The refused Remove left no edit pending, so Close asks nothing.
    EXPECT_TRUE(h.window.savePrompt().asked().empty());
}

// The Proficiencies window's Add...: a weapon class picked in the form, its stars checked as they
// are typed, the new row edited before Save, and Save writing the proven rewrite.
TEST(Win32ListEdit, AddAProficiencyThenSaveWritesTheProvenEffect) {
    InventoryHarness h;
    const auto before = fixture::readFile(h.file);
    const auto dialogControl = [&](std::string_view name) {
        return h.window.editDialogs().control(Dialog::Proficiencies, name);
    };
    h.withDialog("cmdProficiencies", [&](Dialog, HWND dialog) {
        HWND add = dialogControl("cmdAddProficiency");
        EXPECT_TRUE(IsWindowVisible(add));
        bool picked = false;
        win32::setAddProficiencyShownHook([&](HWND form) {
            const auto item = [&](std::string_view name) {
                return GetDlgItem(form,
                                  win32::controlId(kAddProficiencyWindow, *findControl(kAddProficiencyWindow, name)));
            };
            HWND list = item("lstProficiencies");
            // The list is read from the top, so a name's position in this vector is also its row
            // in the list view.
            const Cells names = InventoryHarness::column(list, 0);
            const auto longSword = std::find(names.begin(), names.end(), "Long Sword");
            ASSERT_NE(longSword, names.end());
            EXPECT_EQ(std::find(names.begin(), names.end(), "Two-Handed Sword"), names.end());
            InventoryHarness::select(list, static_cast<int>(longSword - names.begin()));
            // 9 is above the limit of 7 and disables OK; 3 enables it again.
            test::setText(item("txtStars"), "9");
            EXPECT_FALSE(IsWindowEnabled(item("cmdOK")));
            EXPECT_EQ(win32::windowText(item("lblProblem")), "Stars: \"9\" is not a number of stars from 0 to 7.");
            test::setText(item("txtStars"), "3");
            EXPECT_TRUE(IsWindowEnabled(item("cmdOK")));
            picked = true;
            test::press(item("cmdOK"));
        });
        test::press(add);
        win32::setAddProficiencyShownHook({});
        EXPECT_TRUE(picked);
        // The added proficiency takes row 1 for member 0, and its box can be edited although
        // nothing is saved yet.
        HWND box = h.window.editDialogs().box(proficiencyRow(1), 0);
        EXPECT_EQ(win32::windowText(dialogControl("lblProf01")), "Long Sword:");
        EXPECT_TRUE(IsWindowVisible(box));
        EXPECT_TRUE(IsWindowEnabled(box));
        EXPECT_EQ(win32::windowText(box), "3");
        // The stars go from 3 to 5 before Save, so the file must get one new effect with 5, not
        // the 3 given in the form.
        test::setText(box, "5");
        test::press(dialogControl("OKButton"));
        EXPECT_FALSE(IsWindowVisible(dialog));
    });
    // The streamed text is evaluated only when the check fails, and then there is a first message
    // to show.
    EXPECT_TRUE(h.messages.shown.empty()) << h.messages.shown[0];
    EXPECT_EQ(fixture::readFile(h.file), before);

    h.menu(MenuCommand::Save);
    EXPECT_TRUE(h.messages.shown.empty()) << h.messages.shown[0];
    EXPECT_EQ(win32::windowText(h.window.statusLine()).rfind("Saved: 1 proficiency effect added to Imoen;", 0), 0u)
        << win32::windowText(h.window.statusLine());
    StructuralEdit expected;
    // Builds the same addition without the window, with the final 5 stars; nullopt means it was
    // not refused.
    ASSERT_EQ(newProficiency(0, "90", "5", kMaxStars, expected), std::nullopt);
    const EditResult proven = applyEdits(before, Edition::BaldursGate2, {expected});
    ASSERT_TRUE(proven.ok()) << proven.refusal;
    // The edit applied to the bytes read before Save must give exactly the saved file, so any
    // stray change elsewhere would show.
    EXPECT_EQ(fixture::readFile(h.file), proven.bytes);
}

}  // namespace
}  // namespace gildmere
