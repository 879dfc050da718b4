// The edit dialogs' OK, Cancel and box-left logic, as both front-ends run it, on a MemoryScreen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roster/Layout.h"
#include "roster/Roster.h"
#include "support/SampleValues.h"
#include "view/EditDialogModel.h"
#include "view/MemoryScreen.h"
#include "view/View.h"
#include "view/WindowLayouts.h"

namespace gildmere {
namespace {

using fixture::sample;

struct RecordedMessages : Messages {
    std::vector<std::string> shown;
    void show(std::string_view text) override { shown.emplace_back(text); }
};

struct EditDialogModelTest : ::testing::Test {
    EditDialogModelTest() {
        roster.fileOpen = true;
        roster.partyCount = kSlots;
        roster.read.partyCount = true;
        for (int slot = 0; slot < kSlots; ++slot) {
            roster.pcShownName[slot] = "Member" + std::to_string(slot);
            for (int r = 0; r < kCreFieldCount; ++r) setFieldValue(roster, kCreFields[r], slot, sample(r, slot));
        }
        ShowPC(roster, screen, 2);
        model.attach(roster, screen, messages);
    }
    static int row(std::string_view box) { return fieldIndex(box); }
    std::string shownValue(std::string_view box) const { return std::to_string(sample(row(box), 2)); }

    Roster roster;
    MemoryScreen screen;
    RecordedMessages messages;
    EditDialogModel model;
};

TEST(DialogOpener, EveryDialogNamesTheMainWindowButtonThatOpensIt) {
    const std::vector<std::pair<Dialog, std::string_view>> cases = {{Dialog::Base, "cmdBasestats"},
                                                                    {Dialog::SavingThrows, "cmdSavingThrow"},
                                                                    {Dialog::Thief, "cmdTheif"},
                                                                    {Dialog::Character, "cmdCharacter"},
                                                                    {Dialog::Resistances, "cmdResistances"},
                                                                    {Dialog::Proficiencies, "cmdProficiencies"}};
    ASSERT_EQ(cases.size(), kDialogs.size());
    for (const auto& [d, button] : cases) {
        EXPECT_EQ(dialogOpener(d), button);
        EXPECT_EQ(findControl(kMainWindow, button)->opens, d);
    }
}

// OK closes and hands the focus back to the opener once every box of its dialog converts; otherwise
// the first refused box in box order is named, said, and nothing is stored.
TEST_F(EditDialogModelTest, OkAcceptsOrKeepsTheDialogOpenOnTheRefusedBox) {
    struct Case {
        const char* what;
        Dialog dialog;
        std::vector<std::pair<const char*, const char*>> typed;
        const char* refusedBox;  // nullptr: accepted
    };
    const std::vector<Case> cases = {
        {"accepted", Dialog::Base, {{"txtStr", "18"}, {"txtCurExp", "5000"}}, nullptr},
        {"empty boxes hold no edit", Dialog::Thief, {{"txtStealth", ""}}, nullptr},
        {"overflow", Dialog::Base, {{"txtAC", "40000"}}, "txtAC"},
        {"the first of two in box order", Dialog::Base, {{"txtCurExp", "x"}, {"txtStr", "y"}}, "txtStr"},
        {"another dialog's bad box is not this one's", Dialog::Thief, {{"txtAC", "x"}, {"txtPockets", "9"}}, nullptr},
        {"saving throws", Dialog::SavingThrows, {{"txtsavespell", "x1"}}, "txtsavespell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowPC(roster, screen, 2);
        messages.shown.clear();
        const Roster before = roster;
        model.shown(c.dialog);
        for (const auto& [box, text] : c.typed) screen.setBoxText(row(box), 2, text);

        const DialogOutcome outcome = model.ok(c.dialog);
        if (!c.refusedBox) {
            EXPECT_EQ(outcome, (DialogOutcome{.focus = dialogOpener(c.dialog)}));
            EXPECT_TRUE(messages.shown.empty());
            for (const auto& [box, text] : c.typed) {
                if (!*text || kCreFields[row(box)].dialog != c.dialog) continue;
                EXPECT_EQ(std::to_string(fieldValue(roster, kCreFields[row(box)], 2)), text) << box;
            }
        } else {
            EXPECT_EQ(outcome, (DialogOutcome{.close = false, .row = row(c.refusedBox), .slot = 2, .focus = {}}));
            ASSERT_EQ(messages.shown.size(), 1u);
            std::string typed;
            for (const auto& [box, text] : c.typed)
                if (std::string_view(box) == c.refusedBox) typed = text;
            // The member, the refused box's label, and at the end the text it was given.
            const std::string label = "Member2\n" + std::string(kCreFields[row(c.refusedBox)].label) + " type ";
            const std::string given = ", not " + typed + ".";
            EXPECT_EQ(messages.shown[0].substr(0, label.size()), label);
            EXPECT_TRUE(messages.shown[0].ends_with(given)) << messages.shown[0];
            EXPECT_EQ(roster.pcAC, before.pcAC);
            EXPECT_EQ(roster.pcStr, before.pcStr);
            EXPECT_EQ(roster.pcExp, before.pcExp);
        }
        for (const auto& [box, text] : c.typed) screen.setBoxText(row(box), 2, "");
    }
}

TEST_F(EditDialogModelTest, RefusalMessageNamesTheMemberAndTheBox) {
    model.shown(Dialog::Base);
    screen.setBoxText(row("txtAC"), 2, "40000");
    model.ok(Dialog::Base);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], failureMessage(roster, {2, row("txtAC"), "40000", ConvertError::Overflow}));
    EXPECT_NE(messages.shown[0].find("Member2"), std::string::npos);
}

// Cancel and the close box put back what the dialog showed: the roster's value in a box that was
// filled, an empty box where it was empty, and leave the other dialogs' boxes alone.
TEST_F(EditDialogModelTest, CancelPutsBackWhatTheDialogShowed) {
    screen.setBoxText(row("txtStealth"), 2, "");  // empty when shown
    model.shown(Dialog::Thief);
    screen.setBoxText(row("txtStealth"), 2, "77");
    screen.setBoxText(row("txtOpenLock"), 2, "88");
    screen.setBoxText(row("txtStr"), 2, "19");  // another dialog's pending edit

    EXPECT_EQ(model.cancel(Dialog::Thief), (DialogOutcome{.focus = "cmdTheif"}));
    EXPECT_EQ(screen.boxText(row("txtStealth"), 2), "");
    EXPECT_EQ(screen.boxText(row("txtOpenLock"), 2), shownValue("txtOpenLock"));
    EXPECT_EQ(screen.boxText(row("txtStr"), 2), "19");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(roster.pcOpenLock[2], sample(row("txtOpenLock"), 2));
}

TEST_F(EditDialogModelTest, BoxLeftHoldsOnlyAbilities) {
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
        {"txtStr", "26", "25"}, {"txtChr", "1", "3"}, {"txtDex", "abc", "abc"},
        {"txtAC", "26", "26"},  {"txtStr", "", ""},   {"txtPockets", "1", "1"},
    };
    for (const auto& [box, typed, held] : cases) {
        screen.setBoxText(row(box), 2, typed);
        model.boxLeft(row(box), 2);
        EXPECT_EQ(screen.boxText(row(box), 2), held) << box << " " << typed;
    }
}

// Values the file holds outside what may be typed (an ability of 30, exceptional strength 154)
// are shown, left alone when the user tabs through their boxes, and never stop OK: only what the
// user typed is checked. Typed, the same value is refused.
TEST_F(EditDialogModelTest, StoredValuesOutsideTheRangesNeverBlockOk) {
    setFieldValue(roster, kCreFields[row("txtStr")], 2, 30);
    setFieldValue(roster, kCreFields[row("txtStrEx")], 2, 154);
    // As Open shows a member: empty boxes, then the member's values.
    clearEditBoxes(screen);
    ShowPC(roster, screen, 2);
    for (const Dialog d : {Dialog::Base, Dialog::Character}) {
        model.shown(d);
        for (int r = 0; r < kCreFieldCount; ++r)
            if (kCreFields[r].dialog == d) model.boxLeft(r, 2);
    }
    EXPECT_EQ(screen.boxText(row("txtStr"), 2), "30");
    screen.setBoxText(row("txtDex"), 2, "10");
    EXPECT_EQ(model.ok(Dialog::Base), (DialogOutcome{.focus = "cmdBasestats"}));
    EXPECT_EQ(model.ok(Dialog::Character), (DialogOutcome{.focus = "cmdCharacter"}));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(roster.pcStr[2], 30);
    EXPECT_EQ(roster.pcStrEx[2], 154);
    EXPECT_EQ(roster.pcDex[2], 10);

    screen.setBoxText(row("txtStrEx"), 2, "155");
    EXPECT_FALSE(model.ok(Dialog::Character).close);
    EXPECT_EQ(roster.pcStrEx[2], 154);
}

TEST(EditDialogModel, UnattachedOnlyCloses) {
    EditDialogModel model;
    model.shown(Dialog::Base);
    model.boxLeft(0, 0);
    EXPECT_EQ(model.ok(Dialog::Base), (DialogOutcome{.focus = "cmdBasestats"}));
    EXPECT_EQ(model.cancel(Dialog::SavingThrows), (DialogOutcome{.focus = "cmdSavingThrow"}));
}

}  // namespace
}  // namespace gildmere
