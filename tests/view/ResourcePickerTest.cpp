// The Add... picker over a fixture installation: the KEY's and the override folder's items listed
// once each, searched by name and resref in any case; without game data a typed resref.

#include <gtest/gtest.h>

#include "roster/Loader.h"
#include "support/NamedParty.h"
#include "view/ChargesForm.h"
#include "view/ResourcePicker.h"

namespace gildmere {
namespace {

// Each test gets its own game folder, save and loaded roster, since SetUp runs again for every
// one. RING99 is named Sword, so a hit on the name and a hit on the resref can be told apart.
struct ResourcePickerTest : testing::Test {
    void SetUp() override {
        fixture::GameSpec game = fixture::namingGame();
        // An item only the override folder has, and the BIF's sword again, which it overrides.
        game.files = {{"override/RING99.ITM", fixture::buildItem(0, 0)},
                      {"override/sw1h01.itm", fixture::buildItem(0, 1)},
                      {"override/notes.txt", {}}};
        // The spec has to be complete here: the folder is written once, and the later open reads
        // what is on disk. The text file in override must not turn up among the items.
        fixture::writeGame(dir.path() / "game", game);
        const auto file = fixture::writeSaveFolder(dir.path() / "Party", fixture::namedSave(), false);
        // A failed ASSERT leaves SetUp and gtest skips the test body, so no test runs on a
        // half-loaded roster or a null data pointer.
        ASSERT_TRUE(loadSave(roster, nativeFileSystem(), file.string(), Game::BaldursGate).ok);
        std::string error;
        data = gamedata::GameData::open({dir.path() / "game", {}, "en_US"}, error);
        ASSERT_TRUE(data) << error;
        // Comes last because it takes both the opened game data and the loaded roster.
        names = GameNames(data, roster);
    }
    // Folds each row into "RESREF=name", so one comparison checks the count, the order and both
    // fields.
    static std::vector<std::string> resrefs(const std::vector<PickerRow>& rows) {
        std::vector<std::string> out;
        for (const PickerRow& r : rows) out.push_back(r.resref + "=" + r.name);
        return out;
    }

    // Members are destroyed in reverse order, so the names and game data go before the folder they
    // came from.
    fixture::TempDir dir;
    Roster roster;
    std::shared_ptr<gamedata::GameData> data;
    GameNames names;
};

using Strings = std::vector<std::string>;

// "RESREF", or "RESREF:TYPE:LEVEL" with a type and level; "" for none.
std::string text(const std::optional<Picked>& p) {
    if (!p) return "";
    if (!p->type) return p->resref;
    // A type without a level would print as -1, which matches no expected string and so fails the
    // test.
    return p->resref + ":" + std::to_string(*p->type) + ":" + std::to_string(p->level.value_or(-1));
}

TEST_F(ResourcePickerTest, SearchesTheInstallationsItemsByNameAndResref) {
    ResourcePicker picker(names);
    EXPECT_EQ(resrefs(picker.search("")), (Strings{"RING99=Sword", "SW1H01=Varscona +2"}));
    // Blanks around the text and its case are ignored: "  varSC " is found inside "Varscona +2".
    EXPECT_EQ(resrefs(picker.search("  varSC ")), (Strings{"SW1H01=Varscona +2"}));
    EXPECT_EQ(resrefs(picker.search("ring")), (Strings{"RING99=Sword"}));
    EXPECT_TRUE(picker.search("spwi").empty());  // spells are not items
    // Listed once, the override's copy and the KEY's as one.
    EXPECT_EQ(data->resrefs(gamedata::ResourceType::Item).size(), 2u);

    std::string why;
    // The search before this one matched nothing. This one gives row 0 a meaning: RING99, the one
    // item with "sword" in its name.
    picker.search("sword");
    EXPECT_EQ(text(picker.chosen({"sword", 0}, why)), "RING99");
    // Row -1 means no row is selected, so the typed text counts, in capitals, even for an item the
    // installation does not list.
    EXPECT_EQ(text(picker.chosen({"potn08", -1}, why)), "POTN08");  // typed, not listed
    EXPECT_EQ(picker.title(), "Add Item");

    ResourcePicker spells(names, PickerKind::Spell);
    EXPECT_EQ(spells.title(), "Learn Spell");
    EXPECT_EQ(resrefs(spells.search("")), (Strings{"SPPR101=Bless", "SPWI112=Magic Missile"}));
    EXPECT_EQ(resrefs(spells.search("magic")), (Strings{"SPWI112=Magic Missile"}));
}

TEST_F(ResourcePickerTest, WithoutGameDataATypedResrefIsTheChoice) {
    const GameNames none;
    ResourcePicker picker(none);
    EXPECT_TRUE(picker.search("").empty());
    EXPECT_NE(picker.heading().find("type the item's resource name"), std::string::npos);
    struct Case {
        const char* typed;
        std::optional<std::string> chosen;
        // Looked for as a part of the message; rows with an empty text here check the choice
        // alone.
        const char* why;
    };
    // Blanks around a resref are dropped, but one inside it is refused, as are the 11 characters
    // of TOOLONGNAME. The type and level form belongs to spells, so the item picker refuses it.
    for (const Case& c : {Case{" potn08 ", "POTN08", ""}, Case{"", "", "Choose an item in the list"},
                          Case{"TOOLONGNAME", "", "is not a resource name"}, Case{"a b", "", "is not a resource name"},
                          Case{"SPWI112:wizard:1", "", "is not a resource name"}}) {
        SCOPED_TRACE(c.typed);
        std::string why;
        EXPECT_EQ(text(picker.chosen({c.typed, -1}, why)), c.chosen.value_or(""));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    // A spell takes its type and level typed with it.
    ResourcePicker spells(none, PickerKind::Spell);
    EXPECT_NE(spells.heading().find("RESREF:TYPE:LEVEL"), std::string::npos);
    // The type may be a word in any case or its number: wizard gives 1, innate 2. A bare resref
    // passes without type or level, but a type without a level is refused.
    for (const Case& c :
         {Case{"spwi112:wizard:1", "SPWI112:1:1", ""}, Case{"SPPR301:0:3", "SPPR301:0:3", ""},
          Case{"SPIN101:Innate:1", "SPIN101:2:1", ""}, Case{"SPWI112", "SPWI112", ""},
          Case{"SPWI112:mage:1", "", "is not RESREF:TYPE:LEVEL"},
          Case{"SPWI112:wizard:10", "", "is not RESREF:TYPE:LEVEL"},
          Case{"SPWI112:wizard", "", "is not RESREF:TYPE:LEVEL"}, Case{"", "", "Choose a spell in the list"}}) {
        SCOPED_TRACE(c.typed);
        std::string why;
        EXPECT_EQ(text(spells.chosen({c.typed, -1}, why)), c.chosen.value_or(""));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

// The charge boxes as they are typed.
TEST(ChargesForm, WholeNumbersFrom0To65535) {
    struct Case {
        ChargeTexts texts;
        std::string problem;
    };
    // 65535 is the most a 16-bit charge holds; 65536 would wrap to 0 if it were stored. The
    // message counts boxes from 1, so a bad second text is reported as Charge 2.
    for (const Case& c : {Case{{"0", "65535", " 12 "}, ""},
                          Case{{"", "0", "0"}, "Charge 1: \"\" is not a whole number from 0 to 65535."},
                          Case{{"0", "65536", "0"}, "Charge 2: \"65536\" is not a whole number from 0 to 65535."},
                          Case{{"0", "0", "-1"}, "Charge 3: \"-1\" is not a whole number from 0 to 65535."},
                          Case{{"0", "1.5", "0"}, "Charge 2: \"1.5\" is not a whole number from 0 to 65535."},
                          Case{{"0", "0", "999999"}, "Charge 3: \"999999\" is not a whole number from 0 to 65535."}}) {
        SCOPED_TRACE(c.texts[0] + "|" + c.texts[1] + "|" + c.texts[2]);
        EXPECT_EQ(chargesProblem(c.texts), c.problem);
        // The two functions must agree: values come back exactly when there is no problem to
        // report.
        EXPECT_EQ(chargeValues(c.texts).has_value(), c.problem.empty());
    }
    EXPECT_EQ(chargeValues({"0", "65535", " 12 "}), (std::array<std::uint16_t, 3>{0, 65535, 12}));
    EXPECT_EQ(chargeTexts({4, 5, 6}), (ChargeTexts{"4", "5", "6"}));
}

}  // namespace
}  // namespace gildmere
