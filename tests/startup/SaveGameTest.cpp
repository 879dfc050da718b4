// File > Save as the user reaches it: the edit boxes and the gold box of a MemoryScreen, a save
// file on a temporary copy, and the message box that says why a save did not happen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "roster/Loader.h"
#include "startup/Commands.h"
#include "support/FaultyFileSystem.h"
#include "support/SaveBuilder.h"
#include "support/SystemFacts.h"
#include "support/TestDoubles.h"
#include "view/MemoryScreen.h"
#include "view/View.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

using fixture::RecordedMessages;

struct NoChooser : FileChooser {
    FileChoice chooseSaveFile(const std::string&) override { return {}; }
};

int row(std::string_view name) { return fieldIndex(name); }

struct SaveGameTest : testing::Test {
    explicit SaveGameTest(Game game = Game::BaldursGate)
        : saveSpec(fixture::defaultSave(game)),
          file(fixture::writeSaveFolder(dir.path(), saveSpec, false)),
          before(fixture::readFile(file)),
          files(nativeFileSystem()) {
        open();
    }

    // What Open leaves behind: the roster read, the gold shown in its box, the file menus on.
    void open() {
        ASSERT_TRUE(loadSave(roster, nativeFileSystem(), file.string(), saveSpec.game).ok);
        screen.setText(TextItem::txtCash, numberToText(roster.partyCP));
        screen.setText(TextItem::txtReputation, reputationText(roster.reputation));
        screen.setFileMenus(true);
    }

    bool save() {
        Program p{roster, screen, messages, chooser, files};
        return SaveGame(p);
    }

    std::int64_t at(int slot, std::string_view field) const {
        return fixture::creOffset(saveSpec, slot) + kCreFields[row(field)].offset;
    }
    Bytes now() const { return fixture::readFile(file); }

    // The file is as before and the window still offers Save.
    void expectNothingSaved() {
        EXPECT_EQ(now(), before);
        EXPECT_TRUE(screen.fileMenus());
        EXPECT_TRUE(roster.fileOpen);
    }

    fixture::SaveSpec saveSpec;
    fixture::TempDir dir;
    fs::path file;
    Bytes before;
    Roster roster;
    MemoryScreen screen;
    RecordedMessages messages;
    NoChooser chooser;
    fixture::FaultyFileSystem files;
};

TEST_F(SaveGameTest, GoldTextIsWrittenAsALongRoundedHalfToEven) {
    struct Case {
        const char* text;
        Bytes bytes;
    };
    const Case cases[] = {
        {"1500", {0xDC, 0x05, 0x00, 0x00}},
        {"12.5", {0x0C, 0x00, 0x00, 0x00}},
        {"13.5", {0x0E, 0x00, 0x00, 0x00}},
        // Beyond the box's advice of 0 to 200 million: written as given.
        {" 250000000 ", {0x80, 0xB2, 0xE6, 0x0E}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fixture::writeFile(file, before);
        roster = Roster{};
        open();
        screen.setText(TextItem::txtCash, c.text);
        ASSERT_TRUE(save()) << (messages.shown.empty() ? "" : messages.shown.back());
        const Bytes b = now();
        EXPECT_EQ(Bytes(b.begin() + 0x18, b.begin() + 0x1C), c.bytes);
        for (std::size_t i = 0; i < b.size(); ++i)
            if (i < 0x18 || i >= 0x1C) {
                ASSERT_EQ(b[i], before[i]) << i;
            }
    }
    EXPECT_TRUE(messages.shown.empty());
}

// Every edition we know saves an edit exactly where its layout says; any other combination of name
// and signature is refused with the reason, and nothing is written.
TEST_F(SaveGameTest, EachEditionSavesWhereItsLayoutSaysAndAnUnknownOneIsRefused) {
    const struct {
        Game game;
        const char* signature;
        bool known;
    } rows[] = {
        {Game::BaldursGate, "GAMEV1.1", true},  {Game::BaldursGate, "GAMEV2.0", true},
        {Game::BaldursGate, "GAMEV2.1", true},  {Game::IcewindDale, "GAMEV1.1", true},
        {Game::IcewindDale, "GAMEV2.1", false}, {Game::BaldursGate, "GAMEV1.0", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(layoutOf(r.game).saveName) + " " + r.signature);
        fixture::TempDir folder;
        saveSpec = fixture::defaultSave(r.game);
        saveSpec.signature = r.signature;
        file = fixture::writeSaveFolder(folder.path(), saveSpec, false);
        before = fixture::readFile(file);
        roster = Roster{};
        messages.shown.clear();
        open();
        ShowPC(roster, screen, 4);
        screen.setBoxText(row("txtAC"), 4, "-2");
        screen.setText(TextItem::txtCash, "1500");
        if (r.known) {
            ASSERT_TRUE(save()) << (messages.shown.empty() ? "" : messages.shown[0]);
            Bytes expected = before;
            expected[at(4, "pcAC")] = 0xFE;
            expected[at(4, "pcAC") + 1] = 0xFF;
            expected[0x18] = 0xDC;
            expected[0x19] = 0x05;
            EXPECT_EQ(now(), expected);
        } else {
            EXPECT_FALSE(save());
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0], "Cannot save \"" + file.string() +
                                             "\": it is not a save of an edition Gildmere knows. Nothing was written.");
            expectNothingSaved();
        }
    }
}

// After Save the save stays open as after Open: menus, member and boxes as they were, and the
// status line says what was written.
TEST_F(SaveGameTest, SuccessKeepsTheSaveOpenAndSaysWhatWasWritten) {
    ShowPC(roster, screen, 2);
    screen.setBoxText(row("pcAC"), 2, "3");
    ASSERT_TRUE(save());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(screen.fileMenus());
    EXPECT_TRUE(roster.fileOpen);
    EXPECT_EQ(roster.curPC, 2);
    EXPECT_EQ(screen.text(TextItem::lblName), "Brenna");
    EXPECT_EQ(screen.boxText(row("pcAC"), 2), "3");
    EXPECT_EQ(screen.text(TextItem::txtCash), "1000");
    EXPECT_EQ(screen.status().rfind("Saved 1 value; the file as it was is backup ", 0), 0u) << screen.status();
    // Exactly the one byte of that member's armour class.
    const Bytes b = now();
    for (std::size_t i = 0; i < b.size(); ++i)
        if (static_cast<std::int64_t>(i) != at(2, "pcAC")) {
            ASSERT_EQ(b[i], before[i]) << i;
        }
    EXPECT_EQ(b[at(2, "pcAC")], 3);
}

// The second Save measures against what the first one wrote: it writes the later edits, only
// them, and is not refused as a file changed since Open. Without edits it writes nothing.
TEST_F(SaveGameTest, EditsAfterASaveAreSavedByTheNextSave) {
    ShowPC(roster, screen, 2);
    screen.setBoxText(row("pcAC"), 2, "3");
    screen.setText(TextItem::txtCash, "1500");
    ASSERT_TRUE(save());
    EXPECT_FALSE(editPending(roster, screen));
    const Bytes first = now();

    screen.setBoxText(row("pcStr"), 2, "18");
    ShowPC(roster, screen, 4);
    screen.setBoxText(row("pcExp"), 4, "1234567");
    screen.setText(TextItem::txtCash, "1600");
    EXPECT_TRUE(editPending(roster, screen));
    files.counts = {};
    ASSERT_TRUE(save()) << (messages.shown.empty() ? "" : messages.shown.back());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(files.counts.writes, 3);  // gold, Str, Exp: not the armour class again
    EXPECT_EQ(screen.status().rfind("Saved 3 values; the file as it was is backup ", 0), 0u) << screen.status();
    Bytes expected = first;
    expected[at(2, "pcStr")] = 18;
    for (int i = 0; i < 4; ++i) expected[at(4, "pcExp") + i] = static_cast<std::uint8_t>(1234567 >> (8 * i));
    expected[0x18] = 0x40;
    expected[0x19] = 0x06;
    EXPECT_EQ(now(), expected);
    EXPECT_FALSE(editPending(roster, screen));

    files.counts = {};
    ASSERT_TRUE(save());
    EXPECT_EQ(files.counts.writes, 0);
    EXPECT_EQ(screen.status(), "Saved: the file already held these values, so nothing was written.");
    EXPECT_EQ(now(), expected);

    // Another program writing the file after our save is still caught.
    screen.setBoxText(row("pcStr"), 4, "17");
    Bytes changed = expected;
    changed[at(3, "pcExp")] ^= 0x10;
    fixture::writeFile(file, changed);
    EXPECT_FALSE(save());
    EXPECT_EQ(now(), changed);
}

TEST_F(SaveGameTest, EditsOfTheShownAndOfHiddenMembersAreStoredFirst) {
    ShowPC(roster, screen, 1);
    screen.setBoxText(row("pcCurHP"), 1, "-1");
    ShowPC(roster, screen, 4);  // member 1's boxes are hidden now, their text kept
    screen.setBoxText(row("pcStr"), 4, "18");
    screen.setBoxText(row("pcExp"), 4, "1234567");
    ASSERT_TRUE(save());
    const Roster reread = [&] {
        Roster r;
        EXPECT_TRUE(loadSave(r, nativeFileSystem(), file.string(), saveSpec.game).ok);
        return r;
    }();
    EXPECT_EQ(reread.pcCurHP[1], -1);
    EXPECT_EQ(reread.pcStr[4], 18);
    EXPECT_EQ(reread.pcExp[4], 1234567);
    // The save (its backup compared with what was read as it is copied) and the save's path again
    // (that it still names the file written).
    EXPECT_EQ(files.counts.opens, 2);
    EXPECT_EQ(files.counts.writes, 3);
    EXPECT_EQ(files.counts.syncs, 1);
}

TEST_F(SaveGameTest, GoldThatDoesNotConvertStopsTheSaveWithAMessage) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"abc", "Gold: type a whole number from 0 to 2147483647, not abc."},
        {"", "Gold: empty; type a whole number from 0 to 2147483647."},
        {"  ", "Gold: empty; type a whole number from 0 to 2147483647."},
        {"3000000000", "Gold: type a whole number from 0 to 2147483647, not 3000000000."},
        {"-5", "Gold: type a whole number from 0 to 2147483647, not -5."},  // would be about four billion in the game
    };
    ShowPC(roster, screen, 0);
    screen.setBoxText(row("pcStr"), 0, "18");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        screen.setText(TextItem::txtCash, c.text);
        EXPECT_FALSE(save());
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back(), c.message);
        expectNothingSaved();
        EXPECT_EQ(files.counts.opens, 0);
    }
    // The window stayed open for the correction.
    screen.setText(TextItem::txtCash, "2000");
    ASSERT_TRUE(save());
    EXPECT_EQ(now()[at(0, "pcStr")], 18);
}

TEST_F(SaveGameTest, ABoxThatDoesNotConvertStopsTheSaveWithTheMembersName) {
    ShowPC(roster, screen, 2);
    screen.setBoxText(row("pcAC"), 2, "3");
    screen.setBoxText(row("pcStr"), 2, "300");
    screen.setText(TextItem::txtCash, "1500");
    EXPECT_FALSE(save());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find("Brenna"), std::string::npos) << messages.shown[0];
    EXPECT_NE(messages.shown[0].find("Str: type a whole number from 0 to 255, not 300."), std::string::npos);
    expectNothingSaved();
    EXPECT_EQ(screen.boxText(row("pcStr"), 2), "300");  // the text stays for the user to correct
}

TEST_F(SaveGameTest, ABadTextInAHiddenMemberStopsTheSaveToo) {
    ShowPC(roster, screen, 1);
    screen.setBoxText(row("pcSaveSpell"), 1, "-3");
    ShowPC(roster, screen, 3);  // member 1 hidden, the text kept in its box
    screen.setBoxText(row("pcStealth"), 3, "50");
    EXPECT_FALSE(save());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Aldric\nSpells: type a whole number from 0 to 255, not -3.");
    expectNothingSaved();
}

TEST_F(SaveGameTest, AFileThatIsGoneIsNotCreatedAgain) {
    ShowPC(roster, screen, 0);
    screen.setBoxText(row("pcStr"), 0, "18");
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "now a folder" : "deleted");
        fs::remove_all(file);
        if (folder) fs::create_directory(file);
        EXPECT_FALSE(save());
        ASSERT_FALSE(messages.shown.empty());
        const std::string& message = messages.shown.back();
        EXPECT_NE(message.find(fixture::utf8(file)), std::string::npos) << message;
        const std::string reason =
            fixture::systemReason(folder ? fixture::SystemFailure::IsAFolder : fixture::SystemFailure::NoSuchFile);
        EXPECT_NE(message.find(": " + reason + "."), std::string::npos) << message;
        EXPECT_EQ(fs::exists(file), folder);
        EXPECT_FALSE(fs::is_regular_file(file));
        EXPECT_TRUE(screen.fileMenus());
        EXPECT_EQ(screen.boxText(row("pcStr"), 0), "18");
    }
}

TEST_F(SaveGameTest, AFileChangedSinceOpenIsNotWritten) {
    ShowPC(roster, screen, 0);
    screen.setBoxText(row("pcStr"), 0, "18");
    Bytes changed = before;
    changed[at(3, "pcExp")] ^= 0x10;  // the game saved meanwhile
    fixture::writeFile(file, changed);
    EXPECT_FALSE(save());
    // Not a message but a question: read the file again and apply the edits, or keep them (the
    // answer when none is queued).
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0],
              "Cannot save \"" + file.string() +
                  "\": the file changed on disk since it was opened (the game or another program wrote it). Your "
                  "edits were not written.\n\n"
                  "Gildmere can read the file again and apply your edits to it once more: each edited value that the "
                  "other program left as it was is applied again; the others are named and keep the file's values. "
                  "Or your edits stay on screen as they are.");
    EXPECT_EQ(now(), changed);
    EXPECT_TRUE(screen.fileMenus());
    EXPECT_EQ(roster.pcStr[0], 18);  // the edit is kept
}

TEST_F(SaveGameTest, AFailedWriteIsUndoneReportedAndCanBeRetried) {
    ShowPC(roster, screen, 5);
    screen.setBoxText(row("pcStr"), 5, "18");
    screen.setBoxText(row("pcExp"), 5, "99999");
    screen.setText(TextItem::txtCash, "1500");
    files.faults.failWrite = 2;  // gold written, then experience half-way
    files.faults.halfWritten = true;
    EXPECT_FALSE(save());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0],
              "Cannot save \"" + file.string() + "\": No space left on device. The file was left as it was.");
    expectNothingSaved();

    // Space freed: the same Save goes through, although undoing the write changed the file's time.
    files.faults = {};
    ASSERT_TRUE(save());
    EXPECT_EQ(now()[at(5, "pcStr")], 18);
    EXPECT_EQ(now()[0x18], 0xDC);
}

// Race, gender and alignment are chosen from lists of their names: the entry a list shows for
// what the file holds (a value without a name as its number) writes nothing, another entry writes
// its value, and the gender its copy too.
TEST_F(SaveGameTest, ListEntriesWriteTheirValuesAndTheOneShownWritesNothing) {
    const int race = row("pcRace"), gender = row("pcGender"), alignment = row("pcAlignment");
    saveSpec.members[0].values[race] = 9;
    saveSpec.members[0].values[gender] = 0;
    saveSpec.members[0].values[alignment] = 0x22;
    file = fixture::writeSaveFolder(dir.path(), saveSpec, false);
    before = fixture::readFile(file);
    roster = Roster{};
    open();
    ShowPC(roster, screen, 0);
    for (int r : {race, gender, alignment}) {
        const FieldChoices choices = fieldChoices(kCreFields[r], screen.boxText(r, 0));
        ASSERT_GE(choices.chosen, 0);
        screen.setBoxText(r, 0, choices.entries[choices.chosen]);
    }
    EXPECT_EQ(screen.boxText(race, 0), "9");
    EXPECT_EQ(screen.boxText(gender, 0), "0");
    EXPECT_EQ(screen.boxText(alignment, 0), "true neutral");
    EXPECT_FALSE(editPending(roster, screen));
    ASSERT_TRUE(save());
    EXPECT_EQ(now(), before);

    screen.setBoxText(race, 0, "elf");
    screen.setBoxText(gender, 0, "female");
    screen.setBoxText(alignment, 0, "chaotic evil");
    EXPECT_TRUE(editPending(roster, screen));
    ASSERT_TRUE(save());
    Bytes expected = before;
    const std::int64_t record = fixture::creOffset(saveSpec, 0);
    expected[record + 0x272] = 2;
    expected[record + 0x275] = 2;
    expected[record + 0x237] = 2;
    expected[record + 0x27B] = 0x33;
    EXPECT_EQ(now(), expected);
}

// The reputation box is saved as the gold box is: a text that keeps the value it showed keeps the
// stored bytes (45 shows 4 and stays 45), another is stored ten times, and one outside 1 to 20
// stops the save with its message, nothing written.
TEST_F(SaveGameTest, ReputationBoxIsStoredTenTimesAndKeepsTheStoredValueItShows) {
    saveSpec.reputation = 45;
    file = fixture::writeSaveFolder(dir.path(), saveSpec, false);
    before = fixture::readFile(file);
    const struct {
        const char* text;
        std::int32_t stored;  // in the file after the save
        const char* message;  // "" when the save goes through
    } cases[] = {
        {"4", 45, ""},
        {"4.0", 45, ""},
        {"5", 50, ""},
        {"1", 10, ""},
        {"20", 200, ""},
        {"21", 45, "Reputation: type a whole number from 1 to 20, not 21."},
        {"0", 45, "Reputation: type a whole number from 1 to 20, not 0."},
        {"", 45, "Reputation: empty; type a whole number from 1 to 20."},
        {"high", 45, "Reputation: type a whole number from 1 to 20, not high."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fixture::writeFile(file, before);
        roster = Roster{};
        messages.shown.clear();
        open();
        ASSERT_EQ(screen.text(TextItem::txtReputation), "4");
        screen.setText(TextItem::txtReputation, c.text);
        EXPECT_EQ(editPending(roster, screen), c.stored != 45 || *c.message);
        EXPECT_EQ(save(), !*c.message);
        EXPECT_EQ(messages.shown.empty() ? std::string() : messages.shown.back(), c.message);
        Bytes expected = before;
        for (int i = 0; i < 4; ++i) expected[0x54 + i] = static_cast<std::uint8_t>(c.stored >> (8 * i));
        EXPECT_EQ(now(), expected);
    }
}

}  // namespace
}  // namespace gildmere
