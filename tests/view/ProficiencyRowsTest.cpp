// The Proficiencies dialog's rows: one per proficiency the member has, captioned, filled, checked,
// stored and named per member, run on a MemoryScreen.

#include <gtest/gtest.h>

#include <string>

#include "roster/Layout.h"
#include "roster/Roster.h"
#include "view/MemoryScreen.h"
#include "view/View.h"

namespace gildmere {
namespace {

struct ProficiencyRowsTest : ::testing::Test {
    ProficiencyRowsTest() {
        const char* names[] = {"Imoen", "Jaheira", "Khalid"};
        for (int slot = 0; slot < 3; ++slot) {
            roster.pcShownName[slot] = names[slot];
            roster.read.PCOffset[slot] = roster.read.creSignature[slot] = true;
        }
        roster.read.edition = Edition::BaldursGate2;
        roster.read.partyCount = true;
        roster.partyCount = 3;
        roster.fileOpen = true;
        screen.setText(TextItem::txtCash, "0");
        // Imoen: two read proficiencies (one kept in two effects) and one whose byte was not read.
        roster.proficiencies[0] = {{"90", 3, {1000}}, {"104", 2, {1100, 1200}}, {"89", 0, {}}};
        // Jaheira has none; Khalid more than the dialog has rows (only a damaged record holds so many).
        for (int i = 0; i < kProficiencyRows + 3; ++i)
            roster.proficiencies[2].push_back({std::to_string(200 + i), 1, {2000 + i}});
    }

    Roster roster;
    MemoryScreen screen;
};

TEST_F(ProficiencyRowsTest, EachMemberShowsItsOwnRowsCaptionedAndTheRestHidden) {
    struct Case {
        int slot;
        std::vector<std::string> captions;  // of the rows shown, then the first hidden row's
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {0, {"Long Sword:", "Long Bow:", "Bastard Sword:", ""}, {"3", "2", "0", ""}},
        {1, {"None."}, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        ShowPC(roster, screen, c.slot);
        const int shown = static_cast<int>(roster.proficiencies[c.slot].size());
        for (int i = 0; i < kProficiencyRows; ++i) {
            const int row = proficiencyRow(i);
            if (i < static_cast<int>(c.captions.size())) {
                EXPECT_EQ(screen.boxCaption(row), c.captions[i]) << i;
            }
            if (i < static_cast<int>(c.texts.size())) {
                EXPECT_EQ(screen.boxText(row, c.slot), c.texts[i]) << i;
            }
            EXPECT_EQ(screen.boxVisible(row, c.slot), i < shown) << i;
            if (i >= shown) {
                EXPECT_EQ(screen.boxText(row, c.slot), "") << i;
            }
        }
        EXPECT_EQ(screen.boxCaption(proficiencyRow(kProficiencyRows - 1)), "");
    }
    // A byte that was not read is shown, greyed: it is never written.
    ShowPC(roster, screen, 0);
    EXPECT_TRUE(screen.boxEnabled(proficiencyRow(0), 0));
    EXPECT_FALSE(screen.boxEnabled(proficiencyRow(2), 0));

    // As many as there are rows, in the member's order; the rest are left to the command-line tool.
    ShowPC(roster, screen, 2);
    EXPECT_EQ(screen.boxCaption(proficiencyRow(0)), "Proficiency 200:");
    EXPECT_EQ(screen.boxCaption(proficiencyRow(kProficiencyRows - 1)), "Proficiency 226:");
    EXPECT_TRUE(screen.boxVisible(proficiencyRow(kProficiencyRows - 1), 2));
}

TEST_F(ProficiencyRowsTest, OkStoresStarsAndRefusesWhatIsNotZeroToSeven) {
    ShowPC(roster, screen, 0);
    const int bow = proficiencyRow(1);
    EXPECT_FALSE(editPending(roster, screen));

    for (const char* refused : {"8", "-1", "two", "2.5x"}) {
        SCOPED_TRACE(refused);
        screen.setBoxText(bow, 0, refused);
        EXPECT_TRUE(editPending(roster, screen));
        const auto failure = confirmDialog(roster, screen, Dialog::Proficiencies);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->row, bow);
        EXPECT_EQ(roster.proficiencies[0][1].stars, 2);
    }
    screen.setBoxText(bow, 0, "8");
    EXPECT_EQ(failureMessage(roster, *checkDialogBoxes(roster, screen, Dialog::Proficiencies, 0)),
              "Imoen\nLong Bow: type a whole number from 0 to 7, not 8.");

    screen.setBoxText(bow, 0, "5");
    EXPECT_TRUE(editPending(roster, screen));
    EXPECT_FALSE(confirmDialog(roster, screen, Dialog::Proficiencies));
    EXPECT_EQ(roster.proficiencies[0][1].stars, 5);
    EXPECT_EQ(screen.boxText(bow, 0), "5");

    // Switching members stores the boxes and shows the other's; the edit stays.
    ShowPC(roster, screen, 2);
    ShowPC(roster, screen, 0);
    EXPECT_EQ(screen.boxText(bow, 0), "5");
    EXPECT_EQ(roster.proficiencies[0][1].stars, 5);
}

TEST_F(ProficiencyRowsTest, CancelPutsBackWhatTheDialogShowed) {
    ShowPC(roster, screen, 0);
    DialogCancel cancel;
    cancel.shown(roster, screen, Dialog::Proficiencies);
    screen.setBoxText(proficiencyRow(0), 0, "7");
    cancel.cancel(roster, screen, Dialog::Proficiencies);
    EXPECT_EQ(screen.boxText(proficiencyRow(0), 0), "3");
    EXPECT_EQ(roster.proficiencies[0][0].stars, 3);
    EXPECT_FALSE(editPending(roster, screen));
}

// Kept unsaved edits name a proficiency by its id, so that it finds its row again in the file as
// read at the next start.
TEST_F(ProficiencyRowsTest, KeysNameTheProficiencyNotTheRow) {
    const struct {
        std::string key;
        int slot;
        int row;
    } cases[] = {
        {"prof.104", 0, proficiencyRow(1)}, {"prof.104", 1, -1},  {"prof.999", 0, -1}, {"prof.", 0, -1},
        {"pcStr", 0, fieldIndex("pcStr")},  {"pcNothing", 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(boxRowOfKey(roster, c.key, c.slot), c.row);
        if (c.row >= 0) {
            EXPECT_EQ(boxKey(roster, c.row, c.slot), c.key);
        }
    }
    EXPECT_EQ(boxKey(roster, proficiencyRow(3), 0), "");
    EXPECT_EQ(boxLabel(roster, proficiencyRow(0), 0), "Long Sword:");
}

}  // namespace
}  // namespace gildmere
