#pragma once
// An Enhanced Edition installation that names things, and a save whose party it names: the
// protagonist has no name of its own (its long name is string 7), is a Kensai Half-Orc fighter
// with a two-handed sword proficiency (the game calls it "Greatsword"), carries an identified Varscona +2 and an item
// this game does not have, knows a wizard and a priest spell (the wizard's first in the table) and has the wizard spell
// memorised twice, once of them cast. Member 1 has a name of its own and a kit the game lacks.

#include <filesystem>

#include "roster/Layout.h"
#include "support/GameBuilder.h"
#include "support/SaveBuilder.h"

namespace gildmere::fixture {

inline GameSpec namingGame() {
    GameSpec g;
    g.enhanced = true;
    g.strings = {"Sword",    "Varscona +2", "Magic Missile", "Fighter", "Kensai",
                 "Half-Orc", "Greatsword",  "Thalantyr",     "Bless"};
    g.bifs = {{"data\\Game.bif",
               "data/game.bif",
               BifForm::Plain,
               {{"SW1H01", kItmType, buildItem(0, 1)},
                {"SPWI112", kSplType, buildSpell(2)},
                {"SPPR101", kSplType, buildSpell(8)},
                {"CLASTEXT", k2daType, buildTable({"MIXED", "CLASSID", "KITID"}, {{"FIGHTER", "3", "2", "0x4000"}})},
                {"KITLIST", k2daType, buildTable({"MIXED", "KITIDS"}, {{"1", "4", "0x4001"}})},
                {"RACETEXT", k2daType, buildTable({"MIXED", "ID"}, {{"HALFORC", "5", "7"}})},
                {"WEAPPROF", k2daType, buildTable({"ID", "NAME_REF"}, {{"TWOHANDED", "93", "6"}})}}}};
    return g;
}

inline SaveSpec namedSave() {
    SaveSpec s = defaultSave(Game::BaldursGate, 2);
    s.signature = "GAMEV2.0";
    MemberSpec& m = s.members[0];
    m.recordName = "";
    m.nameRef = 7;
    m.values[fieldIndex("pcClass")] = 2;
    m.values[fieldIndex("pcKit")] = 0x4001;
    m.values[fieldIndex("pcRace")] = 7;
    m.effects = {{233, 2, 93, 9}};
    m.items = {{"SW1H01", {0, 0, 0}, 1}, {"MISC99", {4, 5, 6}, 0}};
    m.slotWords = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                   0xFFFF, 0xFFFF, 0,      0xFFFF, 0xFFFF, 0xFFFF, 1};
    m.knownSpells = {{"SPWI112", 0, 1}, {"SPPR101", 0, 0}};
    m.memorisation = {{0, 1, 0, 2}};
    m.memorisedSpells = {{"SPWI112", 1}, {"SPWI112", 0}};
    s.members[1].values[fieldIndex("pcKit")] = 0x4005;
    return s;
}

// namedSave laid out as the games write it, so that it takes edits that grow or shrink a record.
inline SaveSpec tiledNamedSave() {
    SaveSpec s = namedSave();
    s.familiar = true;
    for (MemberSpec& m : s.members) {
        m.gamesOrder = true;
        m.slotWords.resize(40, 0xFFFF);
    }
    return s;
}

}  // namespace gildmere::fixture
