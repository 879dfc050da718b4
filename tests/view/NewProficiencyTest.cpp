// The Proficiencies window's Add...: what a member is offered (without game data the built-in
// weapon classes, with it those the class or kit may take by WEAPPROF.2DA, nothing in the layouts
// that keep a byte for each class), the form's check of the stars, and the pending row it leaves.

#include <gtest/gtest.h>

#include "roster/Layout.h"
#include "roster/Proficiencies.h"
#include "roster/Saver.h"
#include "support/GameBuilder.h"
#include "support/TempFolders.h"
#include "view/MemoryScreen.h"
#include "view/NewProficiency.h"
#include "view/View.h"

namespace gildmere {
namespace {

using fixture::buildTable;
using fixture::k2daType;
using fixture::kIdsType;

// Strings 0 to 3 name four weapon classes; WEAPPROF gives each class's and the Kensai's most stars.
fixture::GameSpec proficiencyGame() {
    fixture::GameSpec g;
    g.enhanced = true;
    g.strings = {"Long Sword", "Two-Handed Sword", "Katana", "Dart"};
    g.bifs = {
        {"data\\Game.bif",
         "data/game.bif",
         fixture::BifForm::Plain,
         {{"CLASS", kIdsType, fixture::textBytes("IDS V1.0\n1 MAGE\n2 FIGHTER\n4 THIEF\n9 FIGHTER_THIEF\n")},
          {"KITLIST", k2daType, buildTable({"MIXED", "KITIDS"}, {{"KENSAI", "0", "0x4001"}})},
          {"WEAPPROF", k2daType,
           buildTable({"ID", "NAME_REF", "FIGHTER", "THIEF", "KENSAI"}, {{"LONGSWORD", "90", "0", "5", "1", "3"},
                                                                         {"TWOHANDED", "93", "1", "5", "0", "2"},
                                                                         {"KATANA", "94", "2", "5", "0", "3"},
                                                                         {"DART", "106", "3", "0", "2", "0"}})}}}};
    return g;
}

struct NewProficiencyTest : testing::Test {
    NewProficiencyTest() {
        roster.read.edition = Edition::BaldursGate2;
        roster.read.partyCount = true;
        roster.partyCount = 2;
        roster.fileOpen = true;
        roster.curPC = 0;
        for (int slot = 0; slot < 2; ++slot) roster.read.PCOffset[slot] = roster.read.creSignature[slot] = true;
        roster.proficiencies[0] = {{"93", 2, {1000}}};
    }
    void setClass(int cls, std::int32_t kit) {
        setFieldValue(roster, kCreFields[fieldIndex("pcClass")], 0, cls);
        setFieldValue(roster, kCreFields[fieldIndex("pcKit")], 0, kit);
    }
    GameNames withGame() {
        fixture::writeGame(dir.path() / "game", proficiencyGame());
        std::string error;
        data = gamedata::GameData::open({dir.path() / "game", {}, "en_US"}, error);
        EXPECT_TRUE(data) << error;
        return GameNames(data, roster);
    }
    static std::vector<std::string> ids(const ProficiencyOffer& offer) {
        std::vector<std::string> out;
        for (const ProficiencyChoice& c : offer.rows) out.push_back(c.id + ":" + c.name + ":" + std::to_string(c.most));
        return out;
    }

    fixture::TempDir dir;
    Roster roster;
    std::shared_ptr<gamedata::GameData> data;
};

TEST_F(NewProficiencyTest, WithoutGameDataEveryWeaponClassTheMemberLacksUpToSevenStars) {
    const ProficiencyOffer offer = proficiencyOffer(roster, 0, GameNames());
    EXPECT_EQ(offer.refusal, "");
    EXPECT_NE(offer.heading.find("without game data"), std::string::npos) << offer.heading;
    ASSERT_EQ(offer.rows.size(), 26u);  // 89 to 115 but the 93 it has
    EXPECT_EQ(ids(offer).front(), "89:Bastard Sword:7");
    EXPECT_EQ(ids(offer)[3], "92:Axe:7");
    EXPECT_EQ(ids(offer)[4], "94:Katana:7");
    EXPECT_EQ(offer.cells().back(), (std::vector<std::string>{"Club", "7"}));
    // A queued one counts as had.
    roster.proficiencies[0].push_back({"89", 1, {}, true});
    EXPECT_EQ(ids(proficiencyOffer(roster, 0, GameNames())).front(), "90:Long Sword:7");
}

TEST_F(NewProficiencyTest, WithGameDataWhatTheClassOrKitMayTakeByWeapprof) {
    const GameNames names = withGame();
    struct Case {
        const char* what;
        int cls;
        std::int32_t kit;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"a fighter: its column, the classes it may not take left out", 2, 0x4000, {"90:Long Sword:5", "94:Katana:5"}},
        {"a Kensai: the kit's column", 2, 0x4001, {"90:Long Sword:3", "94:Katana:3"}},
        {"a fighter/thief: the most of both columns", 9, 0, {"90:Long Sword:5", "94:Katana:5", "106:Dart:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setClass(c.cls, c.kit);
        const ProficiencyOffer offer = proficiencyOffer(roster, 0, names);
        EXPECT_EQ(offer.refusal, "");
        EXPECT_NE(offer.heading.find("WEAPPROF.2DA"), std::string::npos) << offer.heading;
        EXPECT_EQ(ids(offer), c.rows);
    }
    // A class the table has no column for is offered every weapon class, and says so.
    setClass(1, 0x4000);
    const ProficiencyOffer mage = proficiencyOffer(roster, 0, names);
    EXPECT_EQ(mage.rows.size(), 26u);
    EXPECT_NE(mage.heading.find("no column for this class"), std::string::npos) << mage.heading;
    // A member with every class its kit may take is refused.
    setClass(2, 0x4001);
    roster.proficiencies[0].push_back({"90", 1, {1100}});
    roster.proficiencies[0].push_back({"94", 1, {1200}});
    EXPECT_EQ(proficiencyOffer(roster, 0, names).refusal, "The member has every proficiency its class may take.");
}

TEST_F(NewProficiencyTest, LayoutsThatKeepAByteForEachClassOfferNothing) {
    for (Edition e : {Edition::BaldursGate, Edition::IcewindDale}) {
        roster.read.edition = e;
        const ProficiencyOffer offer = proficiencyOffer(roster, 0, GameNames());
        EXPECT_TRUE(offer.rows.empty());
        EXPECT_NE(offer.refusal.find("a byte for every weapon class"), std::string::npos) << offer.refusal;
        MemoryScreen screen;
        ShowPC(roster, screen, 0);
        EXPECT_FALSE(screen.dialogControlShown(kAddProficiencyButton));
    }
    roster.read.edition = Edition::BaldursGate2;
    MemoryScreen screen;
    ShowPC(roster, screen, 0);
    EXPECT_TRUE(screen.dialogControlShown(kAddProficiencyButton));
}

// The form's check is the command line's: a whole number of stars up to what the row may take.
TEST_F(NewProficiencyTest, TheStarsAreCheckedAgainstWhatTheRowMayTake) {
    const ProficiencyOffer offer{{}, {}, {{"90", "Long Sword", 3}, {"94", "Katana", 7}}};
    struct Case {
        ProficiencyAnswer answer;
        std::string problem;
    };
    const Case cases[] = {
        {{0, "3"}, ""},
        {{1, "7"}, ""},
        {{0, "0"}, ""},
        {{0, "4"}, "Stars: \"4\" is not a number of stars from 0 to 3."},
        {{1, "8"}, "Stars: \"8\" is not a number of stars from 0 to 7."},
        {{0, ""}, "Stars: \"\" is not a number of stars from 0 to 3."},
        {{0, "two"}, "Stars: \"two\" is not a number of stars from 0 to 3."},
        {{0, "-1"}, "Stars: \"-1\" is not a number of stars from 0 to 3."},
        {{-1, "1"}, "Choose a weapon class in the list."},
        {{2, "1"}, "Choose a weapon class in the list."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.stars);
        EXPECT_EQ(proficiencyProblem(offer, c.answer), c.problem);
    }
    StructuralEdit edit;
    ASSERT_EQ(proficiencyEdit(offer, {1, "6"}, 1, edit), std::nullopt);
    EXPECT_EQ(edit.kind, StructuralEdit::Kind::AddProficiency);
    EXPECT_EQ(edit.member, 1);
    EXPECT_EQ(edit.proficiency, 94u);
    EXPECT_EQ(edit.stars, 6);
}

// The queued proficiency is a row of the window backed by nothing in the file: shown, enabled,
// captioned, stored into by OK, kept by Cancel, never planned as a byte edit, and dropped again.
TEST_F(NewProficiencyTest, APendingRowIsEditedAsTheOthersButWritesNoByte) {
    MemoryScreen screen;
    ShowPC(roster, screen, 0);
    DialogCancel cancel;
    cancel.shown(roster, screen, Dialog::Proficiencies);
    StructuralEdit edit;
    edit.kind = StructuralEdit::Kind::AddProficiency;
    edit.proficiency = 90;
    edit.stars = 2;
    ASSERT_TRUE(showPendingProficiency(roster, screen, edit, nullptr));
    const int row = proficiencyRow(1);
    EXPECT_EQ(screen.boxCaption(row), "Long Sword:");
    EXPECT_EQ(screen.boxText(row, 0), "2");
    EXPECT_TRUE(screen.boxVisible(row, 0));
    EXPECT_TRUE(screen.boxEnabled(row, 0));
    // Cancel keeps the row's stars: its edit waits already.
    screen.setBoxText(row, 0, "4");
    cancel.cancel(roster, screen, Dialog::Proficiencies);
    EXPECT_EQ(screen.boxText(row, 0), "2");
    // OK stores the stars into the row, which Save takes into its edit; no byte is planned.
    screen.setBoxText(row, 0, "5");
    ASSERT_EQ(confirmDialog(roster, screen, Dialog::Proficiencies), std::nullopt);
    EXPECT_TRUE(planSave(roster, roster.partyCP).empty());
    const auto edits = withPendingStars(roster, {edit});
    EXPECT_EQ(edits[0].stars, 5);
    screen.setBoxText(row, 0, "9");
    EXPECT_TRUE(checkDialogBoxes(roster, screen, Dialog::Proficiencies, 0));

    dropPendingProficiencies(roster);
    ASSERT_EQ(roster.proficiencies[0].size(), 1u);
    EXPECT_EQ(withPendingStars(roster, {edit})[0].stars, 2);
}

}  // namespace
}  // namespace gildmere
