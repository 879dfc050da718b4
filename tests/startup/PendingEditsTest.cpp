// Structural edits made in the list windows through the command layer: queued with the rows shown
// as Save will leave them, refused with the core's reason, asked about before the save is closed,
// saved with the values in one rewrite, and dropped by Discard.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/PathText.h"
#include "roster/Loader.h"
#include "startup/Editor.h"
#include "support/NamedParty.h"
#include "support/SaveBuilder.h"
#include "support/TestDoubles.h"
#include "view/MemoryScreen.h"
#include "view/View.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct TestPrompt : QueuedSavePrompt {
    SaveAnswer showBox(std::string_view question) override {
        ADD_FAILURE() << "unexpected question: " << question;
        return SaveAnswer::Cancel;
    }
};

// Aldric (party member 1) carries a sword in weapon1 (the selected weapon), a potion in
// inventory1 and a ring in inventory2, neither identified.
fixture::SaveSpec carrying() {
    fixture::SaveSpec s = fixture::defaultSave(Game::BaldursGate, 2);
    s.signature = "GAMEV2.0";
    s.familiar = true;
    for (fixture::MemberSpec& m : s.members) {
        m.gamesOrder = true;
        m.slotWords.assign(40, 0xFFFF);
    }
    fixture::MemberSpec& aldric = s.members[1];
    aldric.items = {{"SW1H01", {0, 0, 0}, 1}, {"POTN08", {3, 0, 0}, 0}, {"RING02", {0, 0, 0}, 0}};
    aldric.slotWords[9] = 0;   // weapon1
    aldric.slotWords[21] = 1;  // inventory1
    aldric.slotWords[22] = 2;  // inventory2
    aldric.slotWords[38] = 0;  // the selected weapon: weapon1
    return s;
}

struct PendingEditsTest : testing::Test {
    PendingEditsTest() {
        editor.program().backups = BackupStore(utf8FromPath(dir.path() / "backups"));
        editor.program().backups.setSync(false);
        editor.setListShower([this](const ListContent& c, const Editor::ListPress& p) {
            shown = c;
            press = p;
        });
        editor.start();
    }
    // Opens the save and Aldric's Inventory window.
    void openInventory() {
        ASSERT_TRUE(editor.openFile(utf8FromPath(file)));
        editor.pickMember(1);
        editor.showList(MemberList::Inventory);
        ASSERT_TRUE(press);
    }
    std::vector<std::vector<std::string>> rows(const ListContent& c) const { return c.lists.at(0).second; }
    std::size_t backups() { return editor.program().backups.list(utf8FromPath(file)).size(); }

    fixture::TempDir dir;
    fs::path file = fixture::writeSaveFolder(dir.path() / "Party", carrying(), false);
    Bytes original = fixture::readFile(file);
    Roster roster;
    MemoryScreen screen;
    fixture::RecordedMessages messages;
    fixture::QueuedChooser chooser;
    TestPrompt prompt;
    Editor editor{Program{roster, screen, messages, chooser, nativeFileSystem(), BackupStore("")}, prompt};
    ListContent shown;
    Editor::ListPress press;
};

using Rows = std::vector<std::vector<std::string>>;

TEST_F(PendingEditsTest, QueuedEditsShowAsAfterSaveAndSaveAppliesThemInOneRewrite) {
    openInventory();
    ASSERT_EQ(rows(shown), (Rows{{"Weapon 1", "SW1H01", "0, 0, 0", "Yes"},
                                 {"Inventory 1", "POTN08", "3, 0, 0", "No"},
                                 {"Inventory 2", "RING02", "0, 0, 0", "No"}}));
    const ListContent removed = press("cmdRemove", 1);
    EXPECT_EQ(rows(removed),
              (Rows{{"Weapon 1", "SW1H01", "0, 0, 0", "Yes"}, {"Inventory 2", "RING02", "0, 0, 0", "No"}}));
    const ListContent identified = press("cmdIdentify", 1);
    EXPECT_EQ(rows(identified),
              (Rows{{"Weapon 1", "SW1H01", "0, 0, 0", "Yes"}, {"Inventory 2", "RING02", "0, 0, 0", "Yes"}}));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
    EXPECT_EQ(fixture::readFile(file), original);
    // Opened again, the window shows the edits that wait.
    editor.showList(MemberList::Inventory);
    EXPECT_EQ(rows(shown), rows(identified));

    // They count as an unsaved edit: Close asks, and Cancel keeps them.
    prompt.queueAnswer(SaveAnswer::Cancel);
    editor.run(MenuCommand::Close);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_TRUE(roster.fileOpen);

    // A value edit rides along in the same rewrite.
    screen.setText(TextItem::txtCash, "4321");
    editor.goldEdited();
    editor.run(MenuCommand::Save);
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0];
    EXPECT_EQ(backups(), 1u);
    EXPECT_EQ(fixture::readFile(file).size(), original.size() - 20);
    EXPECT_EQ(screen.status().rfind("Saved: 1 item taken from Aldric;", 0), 0u) << screen.status();
    EXPECT_NE(screen.status().find("the file shrank by 20 bytes"), std::string::npos) << screen.status();
    EXPECT_EQ(roster.curPC, 1);

    Roster after;
    ASSERT_TRUE(loadSave(after, nativeFileSystem(), utf8FromPath(file), Game::BaldursGate).ok);
    EXPECT_EQ(after.partyCP, 4321);
    ASSERT_EQ(after.tables[1].items.size(), 2u);
    EXPECT_EQ(after.tables[1].items[1].resref, "RING02");
    EXPECT_TRUE(after.tables[1].items[1].identified());
    // Nothing waits any more: Close asks nothing (the prompt would fail the test).
    editor.run(MenuCommand::Close);
    EXPECT_FALSE(roster.fileOpen);
}

TEST_F(PendingEditsTest, ARefusedEditSaysWhyAndQueuesNothing) {
    openInventory();
    struct Case {
        const char* button;
        int row;
        const char* said;
    };
    for (const Case& c : {Case{"cmdRemove", 0, "weapon1 holds the selected weapon"},
                          Case{"cmdRemove", -1, "Choose an item in the list first."},
                          Case{"cmdIdentify", 7, "Choose an item in the list first."}}) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.row));
        messages.shown.clear();
        const ListContent after = press(c.button, c.row);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].find(c.said), std::string::npos) << messages.shown[0];
        EXPECT_EQ(rows(after).size(), 3u);
    }
    // Nothing waits: Close asks nothing.
    editor.run(MenuCommand::Close);
    EXPECT_FALSE(roster.fileOpen);
    EXPECT_EQ(fixture::readFile(file), original);
}

TEST_F(PendingEditsTest, AFileThatDoesNotTileRefusesRemoveAndKeepsIdentify) {
    // A tool's leftovers after the last section.
    std::ofstream(file, std::ios::binary | std::ios::app) << "leftover";
    original = fixture::readFile(file);
    openInventory();
    press("cmdRemove", 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].rfind("This edit cannot be made: ", 0), 0u) << messages.shown[0];
    messages.shown.clear();
    const ListContent identified = press("cmdIdentify", 2);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
    EXPECT_EQ(rows(identified)[2][3], "Yes");
    editor.run(MenuCommand::Save);
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0];
    Roster after;
    ASSERT_TRUE(loadSave(after, nativeFileSystem(), utf8FromPath(file), Game::BaldursGate).ok);
    EXPECT_TRUE(after.tables[1].items[2].identified());
    EXPECT_EQ(fixture::readFile(file).size(), original.size());
}

TEST_F(PendingEditsTest, AddTakesThePickersItemIntoTheFirstEmptyBackpackSlot) {
    std::vector<PickerAnswer> answers = {{"ring", -1}, {" potn12 ", -1}};
    editor.setItemPicker([&](ResourcePicker& picker) -> std::optional<PickerAnswer> {
        // Without game data nothing is listed: the typed resref is the choice.
        EXPECT_TRUE(picker.search("").empty());
        if (answers.empty()) return std::nullopt;  // Cancel
        PickerAnswer a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    openInventory();
    const ListContent first = press("cmdAdd", -1);
    const ListContent second = press("cmdAdd", 0);
    const ListContent cancelled = press("cmdAdd", 0);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
    EXPECT_EQ(rows(second), (Rows{{"Weapon 1", "SW1H01", "0, 0, 0", "Yes"},
                                  {"Inventory 1", "POTN08", "3, 0, 0", "No"},
                                  {"Inventory 2", "RING02", "0, 0, 0", "No"},
                                  {"Inventory 3", "RING", "0, 0, 0", "Yes"},
                                  {"Inventory 4", "POTN12", "0, 0, 0", "Yes"}}));
    EXPECT_EQ(rows(cancelled), rows(second));
    editor.run(MenuCommand::Save);
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0];
    EXPECT_EQ(screen.status().rfind("Saved: 2 items added to Aldric; the file grew by 40 bytes", 0), 0u)
        << screen.status();
    EXPECT_EQ(backups(), 1u);
}

TEST_F(PendingEditsTest, ChargesSetsTheThreeValuesFromTheForm) {
    std::vector<ChargeTexts> asked;
    std::vector<std::optional<ChargeTexts>> answers = {ChargeTexts{"7", " 65535", "0"}, std::nullopt,
                                                       ChargeTexts{"1", "65536", "0"}};
    editor.setChargesAsker([&](const ChargeTexts& start) {
        asked.push_back(start);
        auto a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    openInventory();
    EXPECT_EQ(rows(press("cmdCharges", 1))[1][2], "7, 65535, 0");
    EXPECT_EQ(rows(press("cmdCharges", 1))[1][2], "7, 65535, 0");  // cancelled
    press("cmdCharges", 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Charge 2: \"65536\" is not a whole number from 0 to 65535.");
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], (ChargeTexts{"3", "0", "0"}));
    EXPECT_EQ(asked[1], (ChargeTexts{"7", "65535", "0"}));  // the row as it will be
    messages.shown.clear();
    editor.run(MenuCommand::Save);
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0];
    Roster after;
    ASSERT_TRUE(loadSave(after, nativeFileSystem(), utf8FromPath(file), Game::BaldursGate).ok);
    EXPECT_EQ(after.tables[1].items[1].charges, (std::array<std::uint16_t, 3>{7, 65535, 0}));
    EXPECT_EQ(fixture::readFile(file).size(), original.size());
}

TEST_F(PendingEditsTest, APickedTextThatIsNoResrefIsRefused) {
    editor.setItemPicker([](ResourcePicker&) { return std::optional<PickerAnswer>({"a ring", -1}); });
    openInventory();
    EXPECT_EQ(rows(press("cmdAdd", -1)).size(), 3u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find("\"a ring\" is not a resource name"), std::string::npos) << messages.shown[0];
}

// Imoen of the named party knows a priest and a wizard spell, the wizard's memorised twice in a row
// of no slots.
TEST_F(PendingEditsTest, SpellsAreLearntMemorisedAndForgottenForSave) {
    file = fixture::writeSaveFolder(dir.path() / "Spells", fixture::tiledNamedSave(), false);
    std::vector<PickerAnswer> answers = {{"SPWI113:wizard:1", -1}, {"SPWI114", -1}};
    editor.setItemPicker([&](ResourcePicker& picker) -> std::optional<PickerAnswer> {
        EXPECT_EQ(picker.kind(), PickerKind::Spell);
        PickerAnswer a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    ASSERT_TRUE(editor.openFile(utf8FromPath(file)));
    editor.showList(MemberList::Spells);
    ASSERT_EQ(rows(shown), (Rows{{"Priest", "1", "SPPR101", ""}, {"Wizard", "1", "SPWI112", "1"}}));

    EXPECT_EQ(rows(press("cmdLearn", -1)),
              (Rows{{"Priest", "1", "SPPR101", ""}, {"Wizard", "1", "SPWI112", "1"}, {"Wizard", "1", "SPWI113", ""}}));
    // Without game data a resref alone does not say its type and level.
    press("cmdLearn", -1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find("type it as SPWI114:TYPE:LEVEL"), std::string::npos) << messages.shown[0];
    messages.shown.clear();

    const ListContent memorised = press("cmdMemorise", 1);
    EXPECT_EQ(rows(memorised)[1], (std::vector<std::string>{"Wizard", "1", "SPWI112", "2"}));
    EXPECT_EQ(memorised.lists.at(1).second.size(), 3u);
    EXPECT_NE(memorised.note.find("SPWI112"), std::string::npos) << memorised.note;  // past the row's slots
    EXPECT_EQ(press("cmdUnmemorise", 1).lists.at(1).second.size(), 2u);
    EXPECT_EQ(rows(press("cmdForget", 0)), (Rows{{"Wizard", "1", "SPWI112", "1"}, {"Wizard", "1", "SPWI113", ""}}));
    press("cmdMemorise", 1);
    press("cmdForget", -1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Choose a known spell in the list first.");
    messages.shown.clear();

    editor.run(MenuCommand::Save);
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0];
    EXPECT_EQ(screen.status().rfind("Saved: ", 0), 0u) << screen.status();
    Roster after;
    ASSERT_TRUE(loadSave(after, nativeFileSystem(), utf8FromPath(file), Game::BaldursGate).ok);
    ASSERT_EQ(after.tables[0].knownSpells.size(), 2u);
    EXPECT_EQ(after.tables[0].knownSpells[0].resref, "SPWI112");
    EXPECT_EQ(after.tables[0].knownSpells[1].resref, "SPWI113");
    ASSERT_EQ(after.tables[0].memorisedSpells.size(), 3u);
    EXPECT_EQ(after.tables[0].memorisedSpells[2].resref, "SPWI113");
}

TEST_F(PendingEditsTest, DiscardDropsTheQueuedEdits) {
    openInventory();
    press("cmdRemove", 2);
    prompt.queueAnswer(SaveAnswer::Discard);
    editor.run(MenuCommand::Close);
    EXPECT_FALSE(roster.fileOpen);
    EXPECT_EQ(fixture::readFile(file), original);
    EXPECT_EQ(backups(), 0u);
    // Opened again, the item is there and nothing waits.
    openInventory();
    EXPECT_EQ(rows(shown).size(), 3u);
    editor.run(MenuCommand::Close);
    EXPECT_FALSE(roster.fileOpen);
}

TEST_F(PendingEditsTest, TheFileChangedMeanwhileRefusesTheEdit) {
    openInventory();
    Bytes changed = original;
    changed.back() ^= 1;
    fixture::writeFile(file, changed);
    press("cmdIdentify", 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find("has changed since it was opened"), std::string::npos) << messages.shown[0];
}

// A session that ends without a chance to ask (a log-off) keeps the queued edits with the values;
// the next start puts them back in their order, and Save writes what the first session would have.
TEST_F(PendingEditsTest, EditsKeptAtASessionsEndComeBackAndSave) {
    editor.setItemPicker([](ResourcePicker&) { return std::optional<PickerAnswer>({"POTN12", -1}); });
    openInventory();
    press("cmdRemove", 1);
    press("cmdIdentify", 1);
    const ListContent before = press("cmdAdd", -1);
    screen.setText(TextItem::txtCash, "4321");
    editor.goldEdited();
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0];
    EXPECT_TRUE(editor.sessionEnding(false));
    EXPECT_EQ(fixture::readFile(file), original);

    Roster nextRoster;
    MemoryScreen nextScreen;
    fixture::RecordedMessages nextMessages;
    nextMessages.answers = {true};
    Editor next{Program{nextRoster, nextScreen, nextMessages, chooser, nativeFileSystem(), BackupStore("")}, prompt};
    next.program().backups = BackupStore(utf8FromPath(dir.path() / "backups"));
    next.program().backups.setSync(false);
    ListContent shownNext;
    next.setListShower([&](const ListContent& c, const Editor::ListPress&) { shownNext = c; });
    next.start();
    next.offerUnsavedEdits();
    ASSERT_EQ(nextMessages.asked.size(), 1u);
    ASSERT_TRUE(nextMessages.shown.empty()) << nextMessages.shown[0];
    ASSERT_TRUE(nextRoster.fileOpen);
    next.pickMember(1);
    next.showList(MemberList::Inventory);
    EXPECT_EQ(rows(shownNext), rows(before));
    EXPECT_EQ(nextScreen.text(TextItem::txtCash), "4321");

    next.run(MenuCommand::Save);
    ASSERT_TRUE(nextMessages.shown.empty()) << nextMessages.shown[0];
    Roster after;
    ASSERT_TRUE(loadSave(after, nativeFileSystem(), utf8FromPath(file), Game::BaldursGate).ok);
    EXPECT_EQ(after.partyCP, 4321);
    next.showList(MemberList::Inventory);
    EXPECT_EQ(rows(shownNext), rows(before));
}

}  // namespace
}  // namespace gildmere
