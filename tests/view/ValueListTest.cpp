// The drop-down lists of the values with names (race, gender, alignment) and the exceptional
// strength box that takes input only at a strength of 18, run on a MemoryScreen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roster/Layout.h"
#include "roster/Roster.h"
#include "view/MemoryScreen.h"
#include "view/View.h"
#include "view/WindowLayouts.h"

namespace gildmere {
namespace {

const CreField& fieldNamed(std::string_view name) { return kCreFields.at(fieldIndex(name)); }

std::vector<std::string> namesOf(NameList list) {
    std::vector<std::string> names;
    for (const NamedValue& n : valueNames(list)) names.emplace_back(n.name);
    return names;
}

TEST(FieldChoices, NamesInValueOrderAndTheBoxsTextChosen) {
    const std::vector<std::string> races = namesOf(NameList::Race);
    ASSERT_EQ(races.size(), 7u);
    EXPECT_EQ(races.front(), "human");
    EXPECT_EQ(races.back(), "half-orc");
    const struct {
        const char* field;
        const char* text;
        int chosen;         // the entry chosen
        const char* added;  // the entry added after the names; "" for none
    } cases[] = {
        {"pcRace", "human", 0, ""},
        {"pcRace", "half-orc", 6, ""},
        {"pcRace", "HALF-ELF", 2, ""},  // a name in another letter case is that name
        {"pcRace", "4", 3, ""},         // a number with a name is its name
        {"pcRace", "9", 7, "9"},        // a value without a name stays, as its number
        {"pcRace", "0", 7, "0"},
        {"pcRace", "", -1, ""},  // nothing chosen: no edit
        {"pcGender", "both", 4, ""},
        {"pcGender", "200", 5, "200"},
        {"pcAlignment", "true neutral", 4, ""},
        {"pcAlignment", "34", 4, ""},  // 0x22
        {"pcAlignment", "17", 0, ""},  // 0x11
        {"pcAlignment", "0", 9, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.text + "\"");
        const CreField& f = fieldNamed(c.field);
        const FieldChoices choices = fieldChoices(f, c.text);
        std::vector<std::string> expected = namesOf(f.rules.names);
        if (*c.added) expected.emplace_back(c.added);
        EXPECT_EQ(choices.entries, expected);
        EXPECT_EQ(choices.chosen, c.chosen);
    }
}

// The Character window offers race, gender and alignment as lists of their names, the class and
// kit as read-only boxes; every list names a field with names.
TEST(FieldChoices, CharacterWindowListsTheThreeNamedValuesItEdits) {
    std::vector<std::string_view> lists;
    for (const ControlLayout& c : kCharacterWindow.controls)
        if (c.kind == ControlKind::ListArray) lists.push_back(kCreFields[c.field].rosterName);
    EXPECT_EQ(lists, (std::vector<std::string_view>{"pcRace", "pcGender", "pcAlignment"}));
    EXPECT_EQ(findControl(kCharacterWindow, "txtClass")->kind, ControlKind::BoxArray);
    EXPECT_FALSE(findControl(kCharacterWindow, "txtClass")->enabled);
}

struct StrengthTest : ::testing::Test {
    Roster roster;
    MemoryScreen screen;
};

// Exceptional strength counts only at a strength of 18: its box takes input only then, for the
// member's strength as stored.
TEST_F(StrengthTest, ExceptionalStrengthTakesInputOnlyAtAStrengthOfEighteen) {
    const int str = fieldIndex("pcStr"), strEx = fieldIndex("pcStrEx"), lore = fieldIndex("pcLore");
    for (const auto& [strength, enabled] : {std::pair{17, false}, {18, true}, {19, false}, {3, false}, {25, false}}) {
        SCOPED_TRACE(strength);
        screen.setBoxText(str, 0, std::to_string(strength));  // stored by ShowPC first
        ShowPC(roster, screen, 0);
        ASSERT_EQ(fieldValue(roster, kCreFields[str], 0), strength);
        EXPECT_EQ(screen.boxEnabled(strEx, 0), enabled);
        EXPECT_EQ(boxEnabled(roster, strEx, 0), enabled);
        EXPECT_FALSE(screen.boxEnabled(lore, 0));
        EXPECT_TRUE(screen.boxEnabled(str, 0));
    }
    // Base Stats' OK stores a new strength and the box follows at once.
    screen.setBoxText(str, 0, "18");
    ASSERT_TRUE(confirmDialog(roster, screen, Dialog::Base) == std::nullopt);
    EXPECT_TRUE(screen.boxEnabled(strEx, 0));
}

}  // namespace
}  // namespace gildmere
