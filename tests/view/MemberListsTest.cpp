// The rows of the Inventory and Spells windows and the names the windows show, from a fixture
// installation and a fixture save with items and spells: with the game's names, with names the
// game does not have, and without game data.

#include <gtest/gtest.h>

#include "roster/Loader.h"
#include "support/NamedParty.h"
#include "view/MemberLists.h"
#include "view/MemoryScreen.h"
#include "view/View.h"

namespace gildmere {
namespace {

using Cells = std::vector<std::vector<std::string>>;

struct MemberListsTest : testing::Test {
    void SetUp() override {
        fixture::writeGame(dir.path() / "game", fixture::namingGame());
        const auto file = fixture::writeSaveFolder(dir.path() / "Party", fixture::namedSave(), false);
        ASSERT_TRUE(loadSave(roster, nativeFileSystem(), file.string(), Game::BaldursGate).ok);
        GameInstallation place{dir.path() / "game", {}, "en_US"};
        std::string error;
        data = gamedata::GameData::open(place, error);
        ASSERT_TRUE(data) << error;
        names = GameNames(data, roster);
    }

    fixture::TempDir dir;
    Roster roster;
    std::shared_ptr<gamedata::GameData> data;
    GameNames names;
    const GameNames none;
};

TEST_F(MemberListsTest, InventoryRowsNameWhatTheGameHasAndFlagWhatItLacks) {
    InventoryModel model;
    model.load(roster, 0, names);
    ASSERT_EQ(model.rows().size(), 2u);
    EXPECT_EQ(model.rows()[0].name.text, "Varscona +2");  // identified: the identified name
    EXPECT_TRUE(model.rows()[1].name.looked);
    EXPECT_FALSE(model.rows()[1].name.text);
    EXPECT_EQ(model.cells(), (Cells{{"Weapon 1", "Varscona +2", "0, 0, 0", "Yes"},
                                    {"Quiver 1", "MISC99 (not in this game)", "4, 5, 6", "No"}}));
    EXPECT_EQ(model.emptyText(), "");

    // Without game data: the resource names as stored, nothing flagged.
    model.load(roster, 0, none);
    EXPECT_EQ(model.cells()[1], (std::vector<std::string>{"Quiver 1", "MISC99", "4, 5, 6", "No"}));
    EXPECT_FALSE(model.rows()[0].name.looked);

    model.load(roster, 1, names);
    EXPECT_TRUE(model.rows().empty());
    EXPECT_EQ(model.emptyText(), "Nothing carried.");
}

TEST_F(MemberListsTest, KnownSpellsAreGroupedByTypeAndLevelAndCountWhatIsReady) {
    SpellsModel model;
    model.load(roster, 0, names);
    // The table holds the wizard's spell first; the priest's group comes first.
    EXPECT_EQ(model.knownCells(), (Cells{{"Priest", "1", "Bless", ""}, {"Wizard", "1", "Magic Missile", "1"}}));
    // Memorised twice, cast once: one ready.
    EXPECT_EQ(model.memorisedCells(),
              (Cells{{"Wizard", "1", "Magic Missile", "Yes"}, {"Wizard", "1", "Magic Missile", "No"}}));
    // The list in table order, as the command-line tool prints it.
    const auto known = knownSpellRows(roster, 0, names);
    ASSERT_EQ(known.size(), 2u);
    EXPECT_EQ(known[0].resref, "SPWI112");
    model.load(roster, 1, none);
    EXPECT_EQ(model.emptyText(), "No spells known or memorised.");
}

TEST_F(MemberListsTest, AMemberWithoutANameOfItsOwnIsNamedByTheTalkTable) {
    EXPECT_EQ(memberName(roster, 0, &names), "Thalantyr");
    EXPECT_EQ(memberName(roster, 0, &none), memberName(roster, 0));  // the rule without game data
    EXPECT_NE(memberName(roster, 0), "Thalantyr");
    EXPECT_EQ(memberName(roster, 1, &names), memberName(roster, 1));  // its own name stays
    EXPECT_EQ(portraitName(roster, 0, &names), "Thalantyr");
    EXPECT_EQ(dialogNote(roster, 0, &names), "Thalantyr");

    MemoryScreen s;
    ShowPC(roster, s, 0, &names);
    EXPECT_EQ(s.text(TextItem::lblName), "Thalantyr");
    EXPECT_EQ(s.toolTip(ToolTipItem::Currpic), "Thalantyr");
    EXPECT_EQ(s.boxCaption(proficiencyRow(0)), "Greatsword:");
    EXPECT_EQ(s.dialogText(kClassNameLabel), "Fighter");
    EXPECT_EQ(s.dialogText(kKitNameLabel), "Kensai");
    EXPECT_EQ(s.dialogText(kRaceNameLabel), "Half-Orc");
    // A kit the game does not have shows as its number.
    ShowPC(roster, s, 1, &names);
    EXPECT_EQ(s.dialogText(kKitNameLabel), "16389");
    // Without game data: the built-in caption, no names beside the numbers.
    ShowPC(roster, s, 0, &none);
    EXPECT_EQ(s.boxCaption(proficiencyRow(0)), "Two-Handed Sword:");
    EXPECT_EQ(s.dialogText(kClassNameLabel), "");
}

TEST(MemberLists, SlotCaptions) {
    const std::pair<const char*, const char*> cases[] = {
        {"helmet", "Helmet"},
        {"leftRing", "Left ring"},
        {"weapon1", "Weapon 1"},
        {"inventory16", "Inventory 16"},
        {"magicWeapon", "Magic weapon"},
        {"slot54", "Slot 54"},
    };
    for (const auto& [slot, caption] : cases) EXPECT_EQ(slotCaption(slot), caption) << slot;
}

}  // namespace
}  // namespace gildmere
