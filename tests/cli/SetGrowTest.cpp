// gildmere-cli set's structural assignments, run as the built program on temporary copies: each
// form applied and read back, the refusals with their exit codes (nothing written), the dry run's
// map of the change, several edits and values in one rewrite, and game data for spells and items.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/RunCli.h"
#include "roster/Loader.h"
#include "support/GameBuilder.h"
#include "support/SaveBuilder.h"

namespace gildmere {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr int kWeapon1 = 9;

// Two members in the games' order: 0 wields a sword (weapon1, selected) and a potion in inventory1,
// knows a wizard spell with a row for its level; 1 has nothing.
fixture::SaveSpec tiled(const char* signature = "GAMEV2.0") {
    fixture::SaveSpec s = fixture::defaultSave(Game::BaldursGate, 2);
    s.signature = signature;
    s.familiar = std::string(signature) == "GAMEV2.0";
    for (fixture::MemberSpec& m : s.members) {
        m.gamesOrder = true;
        m.slotWords.assign(40, 0xFFFF);
    }
    fixture::MemberSpec& m = s.members[0];
    m.items = {{"SW1H01", {0, 0, 0}, 1}, {"POTN08", {5, 0, 0}, 0}};
    m.slotWords[kWeapon1] = 0;
    m.slotWords[21] = 1;
    m.slotWords[38] = 0;
    m.knownSpells = {{"SPWI112", 0, 1}};
    m.memorisation = {{0, 1, 0, 0}, {2, 1, 0, 0}};
    return s;
}

struct SetGrow : testing::Test {
    void make(const fixture::SaveSpec& s) {
        file = fixture::writeSaveFolder(dir.path() / "save", s, false);
        before = fixture::readFile(file);
    }
    clitest::Outcome set(std::vector<std::string> args) {
        args.insert(args.begin(), {"set", file.string()});
        return clitest::runProgram(GILDMERE_CLI, args, dir.path());
    }
    Roster reread() const {
        Roster r;
        EXPECT_TRUE(loadSave(r, nativeFileSystem(), file.string(), Game::BaldursGate).ok);
        return r;
    }
    fixture::TempDir dir;
    std::filesystem::path file;
    Bytes before;
};

std::string itemsOf(const Roster& r, int m) {
    std::string out;
    for (const CarriedItem& i : r.tables[m].items)
        out += i.slot + "=" + i.resref + "/" + std::to_string(i.charges[0]) + "," + std::to_string(i.charges[1]) + "," +
               std::to_string(i.charges[2]) + (i.identified() ? "i " : " ");
    return out;
}
std::string spellsOf(const Roster& r, int m) {
    std::string out;
    for (const KnownSpell& s : r.tables[m].knownSpells) out += s.resref + ":" + std::to_string(s.level) + " ";
    out += "|";
    for (const MemorisedSpell& s : r.tables[m].memorisedSpells) out += " " + s.resref;
    return out;
}

TEST_F(SetGrow, EachFormAppliesAndReadsBack) {
    const struct {
        std::vector<std::string> args;
        std::string items0, spells0;
    } cases[] = {
        {{"0.item.add=potn10"}, "weapon1=SW1H01/0,0,0i inventory1=POTN08/5,0,0 inventory2=POTN10/0,0,0i ", ""},
        {{"0.item.add=RING01@leftRing"}, "leftRing=RING01/0,0,0i weapon1=SW1H01/0,0,0i inventory1=POTN08/5,0,0 ", ""},
        {{"0.item.remove=inventory1"}, "weapon1=SW1H01/0,0,0i ", ""},
        {{"0.item.inventory1.identified=1", "0.item.inventory1.charges=9,,"}, "", ""},
        {{"0.item.inventory1.identified=1", "0.item.inventory1.charges=9,8"},
         "weapon1=SW1H01/0,0,0i inventory1=POTN08/9,8,0i ",
         ""},
        {{"0.spell.learn=SPPR101:priest:1"}, "", "SPWI112:1 SPPR101:1 |"},
        {{"0.spell.memorise=SPWI112", "0.spell.memorise=SPWI112", "0.spell.unmemorise=SPWI112"},
         "",
         "SPWI112:1 | SPWI112"},
        {{"0.spell.forget=SPWI112"}, "", "|"},
    };
    make(tiled());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        fixture::writeFile(file, before);
        const clitest::Outcome run = set(c.args);
        if (c.items0.empty() && c.spells0.empty()) {  // a refused assignment
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(fixture::readFile(file), before);
            continue;
        }
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Roster r = reread();
        if (!c.items0.empty()) {
            EXPECT_EQ(itemsOf(r, 0), c.items0);
        }
        if (!c.spells0.empty()) {
            EXPECT_EQ(spellsOf(r, 0), c.spells0);
        }
    }
}

TEST_F(SetGrow, RefusalsSayWhyAndWriteNothing) {
    const struct {
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {{"0.item.remove=weapon1"}, 1, "weapon1 holds the selected weapon"},
        {{"0.item.remove=hat"}, 1, "no slot is named \"hat\""},
        {{"0.item.remove=helmet"}, 1, "helmet is empty"},
        {{"0.item.add=POTN08@weapon1"}, 1, "weapon1 is not empty"},
        {{"0.item.add=WAY_TOO_LONG"}, 1, "is not RESREF or RESREF@SLOT"},
        {{"0.item.weapon1.identified=2"}, 1, "is not 0 or 1"},
        {{"0.item.weapon1.charges=1,2,3,4"}, 1, "at most three charges"},
        {{"0.spell.learn=SPWI112:wizard:1"}, 1, "SPWI112 is already known"},
        {{"0.spell.learn=SPWI304"}, 1, "without the game's data, give its type and level: SPWI304:wizard:1"},
        {{"0.spell.learn=SPWI304:bard:1"}, 1, "is not RESREF:TYPE:LEVEL"},
        {{"0.spell.memorise=SPWI304"}, 1, "SPWI304 is not known"},
        {{"0.spell.cast=SPWI112"}, 1, "unknown field: 0.spell.cast"},
        {{"7.item.add=POTN08"}, 1, "slot 7 is not a member slot"},
        {{"1.item.add=POTN08", "0.item.remove=weapon1"}, 1, "weapon1 holds the selected weapon"},
    };
    make(tiled());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const clitest::Outcome run = set(c.args);
        EXPECT_EQ(run.exitCode, c.code);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(fixture::readFile(file), before);
    }
    // A file that does not tile, and a layout that is not rewritten, keep their value edits.
    for (const char* signature : {"GAMEV2.1", "GAMEV2.0"}) {
        fixture::SaveSpec s = tiled(signature);
        s.trailingBytes = std::string(signature) == "GAMEV2.0" ? 3 : 0;
        make(s);
        const clitest::Outcome run = set({"1.item.add=POTN08"});
        EXPECT_EQ(run.exitCode, 1) << signature;
        EXPECT_NE(run.err.find("the file cannot be rewritten"), std::string::npos) << run.err;
        EXPECT_EQ(fixture::readFile(file), before);
        EXPECT_EQ(set({"gold=5"}).exitCode, 0);
    }
}

TEST_F(SetGrow, ADryRunPrintsTheMapAndOneRewriteTakesEditsAndValuesInOrder) {
    make(tiled());
    const std::vector<std::string> edits = {"gold=77", "1.item.add=POTN08", "0.item.remove=inventory1", "1.prof.91=2",
                                            "0.spell.learn=SPWI304:wizard:3"};
    std::vector<std::string> dryArgs = edits;
    dryArgs.insert(dryArgs.begin(), "--dry-run");
    const clitest::Outcome dry = set(dryArgs);
    ASSERT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_EQ(fixture::readFile(file), before);
    for (const char* line : {"0x000018 gold 1000 -> 77\n", "grew party member 1's items 0 -> 1 entries at ",
                             "shrank party member 0's items 2 -> 1 entries at ", "grew party member 1's effects 0 -> 1",
                             "grew party member 0's known spells 1 -> 2", "moved 0x000038 header 0x38 0x",
                             "resized 0x0000bc party member 0's record size ", "familiar block's end"})
        EXPECT_NE(dry.out.find(line), std::string::npos) << line << "\n" << dry.out;
    const std::int64_t growth = 20 - 20 + 0x30 + 12;
    EXPECT_NE(dry.out.find("size " + std::to_string(before.size()) + " -> " + std::to_string(before.size() + growth)),
              std::string::npos)
        << dry.out;

    const clitest::Outcome real = set(edits);
    ASSERT_EQ(real.exitCode, 0) << real.err;
    EXPECT_EQ(real.out, dry.out);
    const Roster r = reread();
    EXPECT_EQ(r.partyCP, 77);
    EXPECT_EQ(itemsOf(r, 0), "weapon1=SW1H01/0,0,0i ");
    EXPECT_EQ(itemsOf(r, 1), "inventory1=POTN08/0,0,0i ");
    EXPECT_EQ(spellsOf(r, 0), "SPWI112:1 SPWI304:3 |");
    ASSERT_EQ(r.proficiencies[1].size(), 1u);
    EXPECT_EQ(r.proficiencies[1][0].id, "91");
    EXPECT_EQ(r.proficiencies[1][0].stars, 2);
}

TEST_F(SetGrow, MemorisingPastTheRowsSlotsIsAllowedAndSaid) {
    make(tiled());  // the rows have no slots
    const clitest::Outcome run = set({"0.spell.memorise=SPWI112"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("note party member 0's row of SPWI112 holds 1 memorised copy for 0 slots"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(spellsOf(reread(), 0), "SPWI112:1 | SPWI112");
}

// SPL 0x1C kind (1 wizard, 2 priest), 0x34 level; ITM 0x64 abilities, 0x68 their count, +0x22 the
// charges of each 0x38-byte ability.
Bytes spell(std::uint16_t kind, std::uint32_t level) {
    Bytes b = fixture::buildSpell(0);
    b[0x1C] = static_cast<std::uint8_t>(kind);
    b[0x34] = static_cast<std::uint8_t>(level);
    return b;
}
Bytes item(std::vector<std::uint16_t> charges) {
    Bytes b = fixture::buildItem(0, 0);
    b.resize(0x72, 0);
    b[0x64] = 0x72;
    b[0x68] = static_cast<std::uint8_t>(charges.size());
    for (std::uint16_t c : charges) {
        Bytes ability(0x38, 0);
        ability[0x22] = static_cast<std::uint8_t>(c);
        b.insert(b.end(), ability.begin(), ability.end());
    }
    return b;
}

TEST_F(SetGrow, TheGamesDataGivesASpellsKindAndANewItemsCharges) {
    fixture::GameSpec g;
    g.enhanced = true;
    g.strings = {"Wand"};
    g.bifs = {{"data\\Game.bif",
               "data/game.bif",
               fixture::BifForm::Plain,
               {{"SPPR211", fixture::kSplType, spell(2, 2)},
                {"SPCL001", fixture::kSplType, spell(5, 1)},
                {"WAND02", fixture::kItmType, item({12, 3})}}}};
    fixture::writeGame(dir.path() / "game", g);
    make(tiled());
    const std::string game = (dir.path() / "game").string();
    const clitest::Outcome run = set({"--game", game, "1.item.add=WAND02", "1.spell.learn=SPPR211"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Roster r = reread();
    EXPECT_EQ(itemsOf(r, 1), "inventory1=WAND02/12,3,0i ");
    EXPECT_EQ(spellsOf(r, 1), "SPPR211:2 |");
    const clitest::Outcome other = set({"--game", game, "1.spell.learn=SPCL001"});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_NE(other.err.find("the game has no wizard, priest or innate spell SPCL001"), std::string::npos) << other.err;
}

}  // namespace
}  // namespace gildmere
