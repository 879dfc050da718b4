// Member selection, the store-back and the dialog helpers, run on a MemoryScreen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roster/Layout.h"
#include "roster/Roster.h"
#include "support/SampleValues.h"
#include "view/MemoryScreen.h"
#include "view/View.h"

namespace gildmere {
namespace {

int row(std::string_view name) {
    const int i = fieldIndex(name);
    EXPECT_GE(i, 0) << name;
    return i;
}

using fixture::sample;

const std::array<const char*, kSlots> kNames = {"Imoen", "Jaheira", "Khalid", "Minsc", "Dynaheir", "Xzar"};

struct ViewTest : ::testing::Test {
    ViewTest() {
        for (int slot = 0; slot < kSlots; ++slot) {
            std::string name = kNames[slot];
            name.resize(20, '\0');
            roster.pcName[slot] = name;
            roster.pcShownName[slot] = name;
            roster.pcPortrait[slot] = "C:\\Games\\save\\portrt" + std::to_string(slot) + ".bmp";
            for (int r = 0; r < kCreFieldCount; ++r) setFieldValue(roster, kCreFields[r], slot, sample(r, slot));
        }
        roster.partyCount = kSlots;
        roster.read.partyCount = true;
    }

    void expectRosterUnchangedExcept(int exceptRow, int exceptSlot) const {
        for (int slot = 0; slot < kSlots; ++slot) {
            for (int r = 0; r < kCreFieldCount; ++r) {
                if (r == exceptRow && slot == exceptSlot) continue;
                EXPECT_EQ(fieldValue(roster, kCreFields[r], slot), sample(r, slot))
                    << kCreFields[r].rosterName << " slot " << slot;
            }
        }
    }

    Roster roster;
    MemoryScreen screen;
};

TEST_F(ViewTest, ShowPCFillsTheMembersBoxesNameAndPicturesAndSwitchesVisibility) {
    for (int r = 0; r < kCreFieldCount; ++r) screen.setBoxText(r, 1, "typed");

    ShowPC(roster, screen, 4);

    EXPECT_EQ(roster.curPC, 4);
    EXPECT_EQ(screen.markedPortrait(), 4);
    for (int slot = 0; slot < kSlots; ++slot) {
        for (int r = 0; r < kCreFieldCount; ++r) {
            EXPECT_EQ(screen.boxVisible(r, slot), slot == 4) << kCreFields[r].boxName << slot;
            const std::string expected = slot == 4 ? std::to_string(sample(r, 4)) : slot == 1 ? "typed" : "";
            EXPECT_EQ(screen.boxText(r, slot), expected) << kCreFields[r].boxName << slot;
        }
    }
    // The name ends at its first NUL, as the controls draw it.
    EXPECT_EQ(screen.text(TextItem::lblName), "Dynaheir");
    EXPECT_EQ(screen.toolTip(ToolTipItem::Currpic), "Dynaheir");
    for (PictureItem item : {PictureItem::Currpic, PictureItem::imgCurPC})
        EXPECT_EQ(screen.picture(item), roster.pcPortrait[4]);
    EXPECT_EQ(screen.picture(PictureItem::Portrt4), "");
}

TEST_F(ViewTest, TextFormsOfEachType) {
    struct Case {
        const char* field;
        std::int32_t value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"pcAC", -2, "-2"},          {"pcAC", 254, "254"},          {"pcThac0", 200, "200"},
        {"pcStr", 0, "0"},           {"pcCurHP", -1, "-1"},         {"pcMaxHP", -32768, "-32768"},
        {"pcMaxHP", 32767, "32767"}, {"pcExp", 1234567, "1234567"}, {"pcExp", 2147483647, "2147483647"},
    };
    for (const auto& c : cases) {
        MemoryScreen fresh;  // no pending edit in slot 2
        setFieldValue(roster, kCreFields[row(c.field)], 2, c.value);
        ShowPC(roster, fresh, 2);
        EXPECT_EQ(fresh.boxText(row(c.field), 2), c.text) << c.field;
        // ... and the shown text converts back to the same value.
        EXPECT_TRUE(StoreEdits(roster, fresh).empty());
        EXPECT_EQ(fieldValue(roster, kCreFields[row(c.field)], 2), c.value) << c.field;
    }
}

TEST_F(ViewTest, IndexOutsideTheSlotsOnlyStoresBack) {
    ShowPC(roster, screen, 1);
    screen.setBoxText(row("txtAC"), 1, "7");
    screen.setText(TextItem::lblName, "before");

    for (int index : {-1, 6, 32767}) {
        ShowPC(roster, screen, index);
        EXPECT_EQ(roster.curPC, 1);
        EXPECT_EQ(roster.pcAC[1], 7);
        EXPECT_EQ(screen.text(TextItem::lblName), "before");
        for (int slot = 0; slot < kSlots; ++slot) EXPECT_EQ(screen.boxVisible(0, slot), slot == 1);
        EXPECT_EQ(screen.pictureRequests(PictureItem::Currpic), 1);
    }
}

// A member whose portrait does not load shows no picture, in the main window and the dialogs alike,
// never the one of the member shown before.
TEST_F(ViewTest, AMemberWithoutAPortraitShowsNoPicture) {
    const PictureItem items[] = {PictureItem::Currpic, PictureItem::imgCurPC};
    screen.markMissing(roster.pcPortrait[1]);
    roster.pcPortrait[2].clear();
    for (int slot : {1, 2}) {
        SCOPED_TRACE(slot);
        ShowPC(roster, screen, 0);
        for (PictureItem item : items) ASSERT_EQ(screen.picture(item), roster.pcPortrait[0]);
        ShowPC(roster, screen, slot);
        for (PictureItem item : items) EXPECT_EQ(screen.picture(item), "");
        EXPECT_EQ(screen.text(TextItem::lblName), kNames[slot]);
    }
}

// The slots past the party hold whatever bytes follow the party records: never shown as a name.
TEST_F(ViewTest, SlotsPastThePartyHaveNoName) {
    roster.partyCount = 2;
    for (int slot = 0; slot < kSlots; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(memberName(roster, slot), slot < 2 ? kNames[slot] : "");
        EXPECT_EQ(portraitName(roster, slot), slot < 2 ? kNames[slot] : "Empty slot " + std::to_string(slot + 1));
        ShowPC(roster, screen, slot);
        EXPECT_EQ(screen.text(TextItem::lblName), slot < 2 ? kNames[slot] : "");
        EXPECT_EQ(screen.toolTip(ToolTipItem::Currpic), slot < 2 ? kNames[slot] : "");
    }
    // Without a member count no slot is known to hold a member.
    roster.read.partyCount = false;
    EXPECT_EQ(memberName(roster, 0), "");
    EXPECT_EQ(portraitName(roster, 0), "Empty slot 1");
}

// Typing into one box and storing changes exactly the roster field that box is paired with.
TEST_F(ViewTest, EachBoxStoresIntoItsOwnFieldOnly) {
    for (int slot = 0; slot < kSlots; ++slot) ShowPC(roster, screen, slot);
    for (int r = 0; r < kCreFieldCount; ++r) {
        for (int slot : {0, 3, 5}) {
            const std::int32_t edited = kCreFields[r].type == ValueType::U8 ? 3 : 4321;
            screen.setBoxText(r, slot, std::to_string(edited));
            EXPECT_TRUE(StoreEdits(roster, screen).empty());
            EXPECT_EQ(fieldValue(roster, kCreFields[r], slot), edited) << kCreFields[r].boxName;
            expectRosterUnchangedExcept(r, slot);
            // Put it back for the next case.
            setFieldValue(roster, kCreFields[r], slot, sample(r, slot));
            screen.setBoxText(r, slot, std::to_string(sample(r, slot)));
        }
    }
}

TEST_F(ViewTest, EditOfTheOnlyShownMemberIsStoredAlthoughOtherSlotsAreEmpty) {
    ShowPC(roster, screen, 2);
    screen.setBoxText(row("txtStr"), 2, "18");
    screen.setBoxText(row("txtCurExp"), 2, "007");

    EXPECT_TRUE(ShowPC(roster, screen, 2).empty());

    EXPECT_EQ(roster.pcStr[2], 18);
    EXPECT_EQ(roster.pcExp[2], 7);
    EXPECT_EQ(screen.boxText(row("txtCurExp"), 2), "7");
    for (int slot : {0, 1, 3, 4, 5}) EXPECT_EQ(screen.boxText(0, slot), "") << slot;
}

TEST_F(ViewTest, UnconvertibleBoxesAreReportedKeptAndSkipped) {
    for (int slot = 0; slot < kSlots; ++slot) ShowPC(roster, screen, slot);
    struct Bad {
        int slot;
        const char* box;
        const char* text;
        ConvertError error;
    };
    const std::vector<Bad> bad = {
        // In the order the store-back meets them: by slot, then box order.
        {0, "txtAC", "-32769", ConvertError::Overflow},       {1, "txtMaxHP", "40000", ConvertError::Overflow},
        {1, "txtsavespell", "256", ConvertError::Overflow},   {3, "txtStr", "abc", ConvertError::TypeMismatch},
        {3, "txtPockets", "1 2", ConvertError::TypeMismatch}, {5, "txtLore", " ", ConvertError::TypeMismatch},
        {5, "txtCurExp", "-1", ConvertError::Overflow},  // unsigned in the file
    };
    for (const auto& b : bad) screen.setBoxText(row(b.box), b.slot, b.text);
    // Valid edits before and after each failure, in box order and in later slots.
    screen.setBoxText(row("txtStr"), 0, "17");
    screen.setBoxText(row("txtPockets"), 0, "99");
    screen.setBoxText(row("txtDetectTraps"), 3, "42");
    screen.setBoxText(row("txtCurHP"), 4, "-5");

    const auto failures = StoreEdits(roster, screen);

    ASSERT_EQ(failures.size(), bad.size());
    for (std::size_t i = 0; i < bad.size(); ++i) {
        EXPECT_EQ(failures[i].slot, bad[i].slot);
        EXPECT_EQ(failures[i].row, row(bad[i].box));
        EXPECT_EQ(failures[i].text, bad[i].text);
        EXPECT_EQ(failures[i].error, bad[i].error) << bad[i].box;
        EXPECT_EQ(fieldValue(roster, kCreFields[row(bad[i].box)], bad[i].slot), sample(row(bad[i].box), bad[i].slot));
        EXPECT_EQ(screen.boxText(row(bad[i].box), bad[i].slot), bad[i].text);
    }
    EXPECT_EQ(roster.pcStr[0], 17);
    EXPECT_EQ(roster.pcPockets[0], 99);
    EXPECT_EQ(roster.pcDetectTraps[3], 42);
    EXPECT_EQ(roster.pcCurHP[4], -5);
}

TEST_F(ViewTest, EmptiedBoxKeepsTheRosterValue) {
    ShowPC(roster, screen, 3);
    screen.setBoxText(row("txtThac0"), 3, "");
    EXPECT_TRUE(ShowPC(roster, screen, 3).empty());
    EXPECT_EQ(roster.pcThac0[3], sample(row("txtThac0"), 3));
    EXPECT_EQ(screen.boxText(row("txtThac0"), 3), std::to_string(sample(row("txtThac0"), 3)));
}

TEST_F(ViewTest, HiddenSlotEditsSurviveMemberSwitches) {
    ShowPC(roster, screen, 1);
    screen.setBoxText(row("txtsaversw"), 1, "12");
    ShowPC(roster, screen, 4);
    EXPECT_EQ(roster.pcSaveWand[1], 12);

    // The box keeps its text and is stored again by every later store-back.
    roster.pcSaveWand[1] = 99;
    ShowPC(roster, screen, 0);
    EXPECT_FALSE(screen.boxVisible(row("txtsaversw"), 1));
    EXPECT_EQ(screen.boxText(row("txtsaversw"), 1), "12");
    EXPECT_EQ(roster.pcSaveWand[1], 12);

    // Hiding and showing changes visibility only.
    HidePCBoxes(screen, 1);
    ShowPCBoxes(screen, 1);
    for (int r = 0; r < kCreFieldCount; ++r) EXPECT_TRUE(screen.boxVisible(r, 1));
    EXPECT_EQ(screen.boxText(row("txtsaversw"), 1), "12");
    EXPECT_EQ(screen.boxText(row("txtStr"), 1), std::to_string(sample(row("txtStr"), 1)));
}

TEST_F(ViewTest, ReshowingTheSameMemberReplacesTextThatDidNotStore) {
    ShowPC(roster, screen, 2);
    screen.setBoxText(row("txtWis"), 2, "wise");
    const auto failures = ShowPC(roster, screen, 2);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].text, "wise");
    EXPECT_EQ(screen.boxText(row("txtWis"), 2), std::to_string(sample(row("txtWis"), 2)));
}

TEST_F(ViewTest, LocaleDecimalSeparatorIsAccepted) {
    screen.setDecimalSeparator(",");
    ShowPC(roster, screen, 0);
    screen.setBoxText(row("txtCon"), 0, "12,5");  // halves round to even
    screen.setBoxText(row("txtDex"), 0, "13,5");
    screen.setBoxText(row("txtInt"), 0, "14,6");
    EXPECT_TRUE(StoreEdits(roster, screen).empty());
    EXPECT_EQ(roster.pcCon[0], 12);
    EXPECT_EQ(roster.pcDex[0], 14);
    EXPECT_EQ(roster.pcInt[0], 15);
    EXPECT_EQ(checkAbility("25,5", ","), "25");
    EXPECT_EQ(checkAbility("2,9", ","), "3");

    // "." is no decimal point here: "1.000" (a thousand, grouped) is refused, never stored as 1.
    screen.setBoxText(row("txtCurExp"), 0, "1.000");
    const auto failures = StoreEdits(roster, screen);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].error, ConvertError::TypeMismatch);
    EXPECT_EQ(roster.pcExp[0], sample(row("txtCurExp"), 0));
}

TEST_F(ViewTest, CheckDialogBoxesFindsTheFirstBadBoxOfThatDialogAndSlot) {
    for (int slot = 0; slot < kSlots; ++slot) ShowPC(roster, screen, slot);
    screen.setBoxText(row("txtStr"), 1, "x");         // other slot
    screen.setBoxText(row("txtOpenLock"), 2, "300");  // other dialog
    screen.setBoxText(row("txtCurExp"), 2, "lots");   // later in box order
    screen.setBoxText(row("txtMaxHP"), 2, "40000");
    screen.setBoxText(row("txtStr"), 2, "");  // empty: no edit

    const auto failure = checkDialogBoxes(roster, screen, Dialog::Base, 2);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->row, row("txtMaxHP"));
    EXPECT_EQ(failure->slot, 2);
    EXPECT_EQ(failure->error, ConvertError::Overflow);
    EXPECT_EQ(failureMessage(roster, *failure), "Khalid\nMax Hp: type a whole number from -32768 to 32767, not 40000.");

    EXPECT_FALSE(checkDialogBoxes(roster, screen, Dialog::SavingThrows, 2).has_value());
    ASSERT_TRUE(checkDialogBoxes(roster, screen, Dialog::Thief, 2).has_value());
    EXPECT_EQ(checkDialogBoxes(roster, screen, Dialog::Thief, 2)->row, row("txtOpenLock"));
}

TEST_F(ViewTest, FillAndRevertTouchOnlyTheDialogsBoxesOfTheSlot) {
    for (int r = 0; r < kCreFieldCount; ++r)
        for (int slot = 0; slot < kSlots; ++slot) screen.setBoxText(r, slot, "t");

    fillDialogBoxes(roster, screen, Dialog::SavingThrows, 3);
    for (int r = 0; r < kCreFieldCount; ++r)
        for (int slot = 0; slot < kSlots; ++slot) {
            const bool filled = slot == 3 && kCreFields[r].dialog == Dialog::SavingThrows;
            EXPECT_EQ(screen.boxText(r, slot), filled ? std::to_string(sample(r, 3)) : "t");
        }

    // Boxes that were empty when the dialog was shown become empty again, the others take the roster.
    BoxRowSet empty;
    empty.set(row("txtStealth"));
    empty.set(row("txtStr"));  // not a thief row: ignored
    revertDialogBoxes(roster, screen, Dialog::Thief, 0, empty);
    EXPECT_EQ(screen.boxText(row("txtStealth"), 0), "");
    EXPECT_EQ(screen.boxText(row("txtOpenLock"), 0), std::to_string(sample(row("txtOpenLock"), 0)));
    EXPECT_EQ(screen.boxText(row("txtStr"), 0), "t");

    screen.setBoxText(row("txtPockets"), 5, "");
    const auto found = emptyDialogBoxes(screen, Dialog::Thief, 5);
    EXPECT_EQ(found.count(), 1u);
    EXPECT_TRUE(found.test(row("txtPockets")));
}

// Cancel puts back what the dialog showed for the current member, dialog by dialog: the roster's
// value in a box that was filled, an empty box where it was empty, so a roster value never becomes a
// pending edit.
TEST_F(ViewTest, CancelPutsBackWhatTheDialogShowedForTheCurrentMember) {
    roster.curPC = 2;
    fillDialogBoxes(roster, screen, Dialog::Thief, 2);
    screen.setBoxText(row("txtStealth"), 2, "");
    DialogCancel cancel;
    cancel.shown(roster, screen, Dialog::Thief);
    cancel.shown(roster, screen, Dialog::Base);  // another dialog's record stays apart

    screen.setBoxText(row("txtStealth"), 2, "77");
    screen.setBoxText(row("txtOpenLock"), 2, "88");
    screen.setBoxText(row("txtOpenLock"), 4, "99");  // another member's pending edit
    cancel.cancel(roster, screen, Dialog::Thief);
    EXPECT_EQ(screen.boxText(row("txtStealth"), 2), "");
    EXPECT_EQ(screen.boxText(row("txtOpenLock"), 2), std::to_string(sample(row("txtOpenLock"), 2)));
    EXPECT_EQ(screen.boxText(row("txtOpenLock"), 4), "99");
}

TEST(CheckAbility, BoundsAreInclusiveAndOtherTextIsLeftAlone) {
    struct Case {
        const char* typed;
        std::optional<std::string> result;
    };
    const std::vector<Case> cases = {
        {"26", "25"}, {"100", "25"}, {"25.5", "25"}, {"99999999999999999999", "25"},
        {"2", "3"},   {"0", "3"},    {"-4", "3"},    {"2.9", "3"},
        {"3", {}},    {"25", {}},    {"12.5", {}},   {"007", {}},
        {" 12 ", {}}, {"abc", {}},   {"", {}},       {"1e2", {}},
        {"-", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(checkAbility(c.typed, "."), c.result) << c.typed;
}

TEST_F(ViewTest, LeavingABoxHoldsOnlyTheAbilitiesToThreeToTwentyFive) {
    screen.setDecimalSeparator(",");
    for (const auto& [typed, ability] : std::vector<std::pair<std::string, std::string>>{
             {"26", "25"}, {"2,9", "3"}, {"12.5", "12.5"}, {"abc", "abc"}, {"", ""}}) {
        for (int r = 0; r < kCreFieldCount; ++r) {
            screen.setBoxText(r, 4, typed);
            abilityBoxLeft(roster, screen, r, 4);
            EXPECT_EQ(screen.boxText(r, 4), kCreFields[r].isAbility() ? ability : typed)
                << kCreFields[r].boxName << " " << typed;
        }
    }
    int abilities = 0;
    for (const CreField& f : kCreFields) abilities += f.isAbility();
    EXPECT_EQ(abilities, 6);
    for (const char* box : {"txtStr", "txtInt", "txtWis", "txtDex", "txtCon", "txtChr"})
        EXPECT_TRUE(kCreFields[row(box)].isAbility()) << box;
}

TEST_F(ViewTest, ConfirmDialogRefusesItsOwnBadBoxElseStoresAndShows) {
    for (int slot = 0; slot < kSlots; ++slot) ShowPC(roster, screen, slot);
    ShowPC(roster, screen, 2);
    screen.setBoxText(row("txtStealth"), 2, "50");
    screen.setBoxText(row("txtAC"), 2, "40000");
    screen.setText(TextItem::lblName, "");

    const auto refused = confirmDialog(roster, screen, Dialog::Base);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->slot, 2);
    EXPECT_EQ(refused->row, row("txtAC"));
    EXPECT_EQ(refused->error, ConvertError::Overflow);
    expectRosterUnchangedExcept(-1, -1);  // nothing stored, not even the other dialog's edit
    EXPECT_EQ(screen.boxText(row("txtAC"), 2), "40000");
    EXPECT_EQ(screen.text(TextItem::lblName), "");

    // The thief dialog's boxes convert: its OK stores everything that converts and shows the member.
    EXPECT_FALSE(confirmDialog(roster, screen, Dialog::Thief).has_value());
    EXPECT_EQ(roster.pcStealth[2], 50);
    EXPECT_EQ(screen.text(TextItem::lblName), "Khalid");
    EXPECT_EQ(roster.curPC, 2);
}

TEST(FailureMessages, OneParagraphPerFailure) {
    Roster r;
    r.partyCount = kSlots;
    r.read.partyCount = true;
    r.pcShownName[1] = std::string("Jaheira\0\0\0", 10);
    r.pcShownName[4] = std::string(20, ' ');
    EXPECT_EQ(failureMessages(r, {}), "");
    EXPECT_EQ(failureMessages(r, {{1, fieldIndex("txtStr"), "300", ConvertError::Overflow},
                                  {4, fieldIndex("txtCurExp"), "lots", ConvertError::TypeMismatch}}),
              "Jaheira\nStr: type a whole number from 0 to 255, not 300.\n\nExp: type a whole number from 0 to "
              "2147483647, not lots.");
}

TEST(ConversionMessage, NamesLabelTextAndRange) {
    EXPECT_EQ(conversionMessage("Str:", "abc", ValueType::U8, ConvertError::TypeMismatch),
              "Str: type a whole number from 0 to 255, not abc.");
    EXPECT_EQ(conversionMessage("Str:", "300", ValueType::U8, ConvertError::Overflow),
              "Str: type a whole number from 0 to 255, not 300.");
    EXPECT_EQ(conversionMessage("Exp:", "3000000000", ValueType::I32, ConvertError::Overflow),
              "Exp: type a whole number from -2147483648 to 2147483647, not 3000000000.");
    EXPECT_EQ(conversionMessage("Gold:", "abc", ValueType::I32, ConvertError::TypeMismatch),
              "Gold: type a whole number from -2147483648 to 2147483647, not abc.");
    EXPECT_EQ(conversionMessage("Str:", "3", ValueType::U8, ConvertError::None), "");
}

TEST(FailureMessage, LeavesOutANameOfBlanks) {
    Roster r;
    r.pcShownName[0] = std::string(20, ' ');
    EXPECT_EQ(failureMessage(r, {0, fieldIndex("txtAC"), "40000", ConvertError::Overflow}),
              "AC: type a whole number from -32768 to 32767, not 40000.");
    EXPECT_EQ(failureMessage(r, {0, fieldIndex("txtCurExp"), "-5", ConvertError::Overflow}),
              "Exp: type a whole number from 0 to 2147483647, not -5.");
}

// A member that Save leaves alone keeps showing its values, but its boxes take no edits and the
// dialogs say why; one per kind of reason. The dialogs' titles name the member, or its place in the
// party when it has no name.
TEST_F(ViewTest, MembersThatAreNotWrittenShowReadOnlyBoxesAndTheReason) {
    roster.pcShownName[3].clear();
    roster.read.edition = Edition::BaldursGate;
    roster.read.partyCount = true;
    roster.partyCount = 4;
    for (int slot = 0; slot < 4; ++slot) roster.read.PCOffset[slot] = roster.read.creSignature[slot] = true;
    roster.read.creSignature[1] = false;
    roster.read.overlaps[2] = true;
    const struct {
        int slot;
        bool readOnly;
        const char* note;
    } rows[] = {
        {0, false, "Imoen"},
        {1, true, "Jaheira - Read-only: its character record was not found in this file"},
        {2, true, "Khalid - Read-only: its character record lies over other data of the file"},
        {3, false, "member 4"},  // no name in the file: titled by its place in the party
        {4, true, "Read-only: this slot is not in the party"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.slot);
        ShowPC(roster, screen, r.slot);
        EXPECT_EQ(screen.dialogNote(), r.note);
        for (int f = 0; f < kCreFieldCount; ++f) {
            EXPECT_EQ(screen.boxReadOnly(f, r.slot), r.readOnly) << kCreFields[f].boxName;
            EXPECT_EQ(screen.boxText(f, r.slot), std::to_string(sample(f, r.slot)));
        }
    }
    roster.read.edition = Edition::Unknown;
    ShowPC(roster, screen, 0);
    EXPECT_TRUE(screen.boxReadOnly(row("txtStr"), 0));
    EXPECT_EQ(screen.dialogNote(), "Imoen - Read-only: this file is not a save of an edition Gildmere knows");
}

}  // namespace
}  // namespace gildmere
