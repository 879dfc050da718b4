// gildmere-cli set, run as the built program on temporary copies: what it prints, what it writes,
// and its refusals with their exit codes.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cli/RunCli.h"
#include "roster/Layout.h"
#include "support/SaveBuilder.h"
#include "support/SystemFacts.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

using CliRun = clitest::Outcome;

CliRun runCli(const fixture::TempDir& dir, const std::vector<std::string>& args) {
    return clitest::runProgram(GILDMERE_CLI, args, dir.path());
}

// "0x0005a0"
std::string hex(std::int64_t pos) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%06llx", static_cast<long long>(pos));
    return buf;
}

struct SetCommand : testing::Test {
    void make(const fixture::SaveSpec& s) {
        saveSpec = s;
        file = fixture::writeSaveFolder(dir.path() / "save", saveSpec, false);
        before = fixture::readFile(file);
    }
    void make(const Bytes& bytes, const std::string& name) {
        file = dir.path() / name;
        fixture::writeFile(file, bytes);
        before = bytes;
    }
    CliRun set(std::vector<std::string> args) {
        args.insert(args.begin(), {"set", file.string()});
        return runCli(dir, args);
    }
    std::int64_t at(int slot, std::string_view field) const {
        return fixture::creOffset(saveSpec, slot) + kCreFields[fieldIndex(field)].offset;
    }
    std::string value(int slot, std::string_view field) const {
        return std::to_string(saveSpec.members[slot].values[fieldIndex(field)]);
    }
    Bytes now() const { return fixture::readFile(file); }

    fixture::TempDir dir;
    fixture::SaveSpec saveSpec = fixture::defaultSave(Game::BaldursGate);
    fs::path file;
    Bytes before;
};

TEST_F(SetCommand, WritesTheAssignmentsTogetherAndPrintsEachChange) {
    make(fixture::defaultSave(Game::BaldursGate));
    const CliRun run = set({"gold=1500", "2.pcStr=18", "0.pcCurHP=-1", "2.pcAC=3"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "0x000018 gold 1000 -> 1500\n" +                                                //
                           hex(at(0, "pcCurHP")) + " 0.pcCurHP " + value(0, "pcCurHP") + " -> -1\n" +  //
                           hex(at(2, "pcAC")) + " 2.pcAC " + value(2, "pcAC") + " -> 3\n" +            //
                           hex(at(2, "pcStr")) + " 2.pcStr " + value(2, "pcStr") + " -> 18\n");
    Bytes expected = before;
    expected[0x18] = 0xDC;
    expected[0x19] = 0x05;
    expected[at(0, "pcCurHP")] = 0xFF;
    expected[at(0, "pcCurHP") + 1] = 0xFF;
    expected[at(2, "pcAC")] = 3;
    expected[at(2, "pcStr")] = 18;
    EXPECT_EQ(now(), expected);
}

// The later fields and the reputation, each at its own place in each layout (offsets written down
// here, not taken from the program's table); a name is typed as the value it names.
TEST_F(SetCommand, EditsTheLaterFieldsByteExactlyInEveryLayout) {
    const struct {
        const char* assignment;
        std::int32_t v1, v9;  // the byte's place in a CRE V1.0 and a CRE V9.0 record
        std::uint8_t byte;
    } rows[] = {
        {"pcStrEx=100", 0x239, 0x239, 100},      {"pcResFire=0", 0x59, 0x59, 0},
        {"pcResMissile=255", 0x63, 0x63, 255},   {"pcHide=44", 0x45, 0x45, 44},
        {"pcDetectIllusion=45", 0x64, 0x64, 45}, {"pcSetTraps=46", 0x65, 0x65, 46},
        {"pcLevel1=12", 0x234, 0x234, 12},       {"pcLevel3=13", 0x236, 0x236, 13},
        {"pcRace=dwarf", 0x272, 0x2DA, 4},       {"pcAlignment=Chaotic Evil", 0x27B, 0x2E3, 0x33},
        {"pcAlignment=200", 0x27B, 0x2E3, 200},
    };
    const struct {
        Game game;
        const char* signature;
    } layouts[] = {{Game::BaldursGate, "GAMEV1.1"}, {Game::BaldursGate, "GAMEV2.0"}, {Game::IcewindDale, "GAMEV1.1"}};
    for (const auto& l : layouts) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(l.signature) + " " + row.assignment);
            fixture::SaveSpec content = fixture::defaultSave(l.game);
            content.signature = l.signature;
            make(content);
            const CliRun run = set({std::string("3.") + row.assignment, "reputation=17"});
            EXPECT_EQ(run.exitCode, 0) << run.err;
            Bytes expected = before;
            expected[fixture::creOffset(content, 3) + (l.game == Game::IcewindDale ? row.v9 : row.v1)] = row.byte;
            expected[0x54] = 170;
            EXPECT_EQ(now(), expected);
        }
    }
    // The gender is written twice: at its place and in its copy at +0x237.
    make(fixture::defaultSave(Game::IcewindDale));
    const CliRun run = set({"2.pcGender=neither"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    Bytes expected = before;
    expected[fixture::creOffset(saveSpec, 2) + 0x2DD] = 4;
    expected[fixture::creOffset(saveSpec, 2) + 0x237] = 4;
    EXPECT_EQ(now(), expected);
}

TEST_F(SetCommand, DryRunPrintsTheSameAndWritesNothing) {
    make(fixture::defaultSave(Game::IcewindDale));
    const fixture::FileTime mtime = fixture::modificationTime(file);
    const CliRun dry = set({"--dry-run", "gold=12.5", "5.pcPockets=99"});
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_EQ(now(), before);
    EXPECT_EQ(fixture::modificationTime(file), mtime);
    const CliRun real = set({"gold=12.5", "5.pcPockets=99"});
    EXPECT_EQ(real.exitCode, 0) << real.err;
    EXPECT_EQ(real.out, dry.out);
    EXPECT_EQ(dry.out, "0x000018 gold 1000 -> 12\n" + hex(at(5, "pcPockets")) + " 5.pcPockets " +
                           value(5, "pcPockets") + " -> 99\n");
    EXPECT_NE(now(), before);
}

// What the game or another tool stored is the player's data: only what is typed is checked.
TEST_F(SetCommand, ValuesTheFileHoldsOutsideTheRangesNeverBlockAnotherEdit) {
    const int strEx = fieldIndex("pcStrEx"), str = fieldIndex("pcStr");
    const struct {
        const char* name;
        std::function<void(fixture::SaveSpec&)> store;
        std::string assignment;
        std::string printed;  // the change line's field and values
    } rows[] = {
        {"reputation 0", [](fixture::SaveSpec& s) { s.reputation = 0; }, "gold=10", "gold 1000 -> 10"},
        {"reputation 980", [](fixture::SaveSpec& s) { s.reputation = 980; }, "gold=10", "gold 1000 -> 10"},
        {"exceptional strength 154",
         [&](fixture::SaveSpec& s) {
             s.members[0].values[str] = 18;
             s.members[0].values[strEx] = 154;
         },
         "0.pcResFire=5", "0.pcResFire"},
        {"an ability of 30", [&](fixture::SaveSpec& s) { s.members[0].values[str] = 30; }, "0.pcDex=10", "0.pcDex"},
        // 2^31 + 5: shown unsigned, kept, and the edit of another value goes through.
        {"gold of 2^31 or more", [](fixture::SaveSpec& s) { s.gold = std::int32_t(-2147483643); }, "0.pcResFire=5",
         "0.pcResFire"},
        {"gold of 2^31 or more, edited", [](fixture::SaveSpec& s) { s.gold = std::int32_t(-2147483643); }, "gold=10",
         "gold 2147483653 -> 10"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        fixture::SaveSpec content = fixture::defaultSave(Game::BaldursGate);
        r.store(content);
        make(content);
        const CliRun run = set({r.assignment});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find(r.printed), std::string::npos) << run.out;
        // Exactly one field changed; the stored odd value is as it was.
        const Bytes b = now();
        std::size_t changedBytes = 0;
        for (std::size_t i = 0; i < b.size(); ++i) changedBytes += b[i] != before[i];
        EXPECT_GE(changedBytes, 1u);
        EXPECT_LE(changedBytes, 4u);
        if (content.members[0].values[strEx] == 154) {
            EXPECT_EQ(b[at(0, "pcStrEx")], 154);
        }
        if (content.members[0].values[str] == 30) {
            EXPECT_EQ(b[at(0, "pcStr")], 30);
        }
    }
    // What is typed is still held to the ranges.
    make(fixture::defaultSave(Game::BaldursGate));
    for (const std::string typed : {"reputation=0", "0.pcStrEx=154", "gold=2147483648"}) {
        const CliRun refused = set({typed});
        EXPECT_EQ(refused.exitCode, 1) << typed;
        EXPECT_EQ(now(), before) << typed;
    }
}

TEST_F(SetCommand, TypesLikeAUserTheAbilityCheckAppliesOnLeavingTheBox) {
    make(fixture::defaultSave(Game::BaldursGate));
    const CliRun run = set({"1.pcStr=26", "1.pcDex=2.9", "1.pcCon=12.5", "1.pcThac0=2.9"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Bytes b = now();
    EXPECT_EQ(b[at(1, "pcStr")], 25);
    EXPECT_EQ(b[at(1, "pcDex")], 3);
    EXPECT_EQ(b[at(1, "pcCon")], 12);   // kept as typed, then rounded half to even
    EXPECT_EQ(b[at(1, "pcThac0")], 3);  // not an ability: only rounded
}

TEST_F(SetCommand, AnUnchangedValuePrintsNothingAndLeavesTheFile) {
    make(fixture::defaultSave(Game::BaldursGate));
    const CliRun run = set({"gold=1000", "3.pcStr=" + value(3, "pcStr")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(now(), before);
}

// A proficiency is set by its id, stars 0 to 7, into each of its bytes with bits 3 to 5 kept.
TEST_F(SetCommand, SetsProficienciesByteExactly) {
    const struct {
        const char* name;
        Game game;
        const char* signature;
        const char* assignment;
        std::vector<std::int64_t> places;  // from slot 2's record
        std::vector<std::uint8_t> bytes;   // written there
        const char* out;                   // after the position
    } rows[] = {
        {"bg", Game::BaldursGate, "GAMEV1.1", "2.prof.spiked=4", {0x6E + 5}, {0x2C}, " 2.prof.spiked 1 -> 4\n"},
        {"iwd", Game::IcewindDale, "GAMEV1.1", "2.prof.crossbow=7", {0x6E + 14}, {0x0F}, " 2.prof.crossbow 6 -> 7\n"},
        // The two entries of 89, one 0x108 bytes apart, each with its own high bits.
        {"bg2",
         Game::BaldursGate,
         "GAMEV2.0",
         "2.prof.89=0",
         {0x2D4 + 0x14, 0x2D4 + 0x108 + 0x14},
         {0x10, 0x18},
         " 2.prof.89 "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fixture::SaveSpec content = fixture::defaultSave(row.game);
        content.signature = row.signature;
        std::vector<std::uint8_t> bytes(15, 0);
        bytes[5] = 0x29;
        bytes[14] = 0x0E;
        content.members[2].proficiencyBytes = bytes;
        if (row.game == Game::BaldursGate) {
            content.members[2].effectFormat = 1;
            content.members[2].effects = {{233, 0x12, 89, 9}, {233, 0x1B, 89, 1}, {233, 5, 90, 9}};
        }
        make(content);
        const CliRun run = set({row.assignment});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        Bytes expected = before;
        std::string out;
        for (std::size_t i = 0; i < row.places.size(); ++i) {
            const std::int64_t at = fixture::creOffset(content, 2) + row.places[i];
            if (row.places.size() > 1)
                out += hex(at) + row.out + std::to_string(before[at] & 7) + " -> 0\n";
            else
                out += hex(at) + row.out;
            expected[at] = row.bytes[i];
        }
        EXPECT_EQ(run.out, out);
        EXPECT_EQ(now(), expected);
    }
}

// Stars outside 0 to 7, a proficiency the member does not have and the proficiencies as a whole are
// refused; the file is left as it was.
TEST_F(SetCommand, RefusesProficienciesItCannotSet) {
    const struct {
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {{"1.prof.89=8"}, 1, "1.prof.89: Proficiency 89: type a whole number from 0 to 7, not 8."},
        {{"1.prof.89=-1"}, 1, "from 0 to 7"},
        {{"1.prof.89=two"}, 1, "type a whole number from 0 to 7, not two."},
        {{"1.prof.largesword=1"}, 1, "member 1 has no proficiency largesword"},
        {{"1.proficiencies=3"}, 1, "1.proficiencies: the proficiencies are set one by one"},
        {{"1.prof=3"}, 1, "set one by one"},
        {{"1.prof.=3"}, 1, "unknown field: 1.prof."},
        {{"6.prof.89=3"}, 1, "slot 6 is not a member slot"},
        {{"1.prof.89=1", "01.prof.89=2"}, 2, "the same field twice: 1.prof.89 and 01.prof.89"},
    };
    fixture::SaveSpec content = fixture::defaultSave(Game::BaldursGate);
    content.signature = "GAMEV2.0";
    content.members[1].effects = {{233, 2, 89, 9}};
    make(content);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const CliRun run = set(c.args);
        EXPECT_EQ(run.exitCode, c.code);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(now(), before);
    }
    // Two proficiencies of one member are two fields.
    content.members[1].effects.push_back({233, 0, 90, 1});
    make(content);
    EXPECT_EQ(set({"1.prof.89=3", "1.prof.90=1"}).exitCode, 0);

    // In a save of an unknown edition there are none to set.
    content.signature = "GAMEV9.9";
    make(content);
    EXPECT_EQ(set({"1.prof.89=3"}).exitCode, 1);
    EXPECT_EQ(now(), before);
}

TEST_F(SetCommand, RefusesAndWritesNothing) {
    const struct {
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {{"0.pcLore=3"}, 1, "0.pcLore: pcLore is read-only"},
        {{"0.pcMagResist=3"}, 1, "read-only"},
        {{"6.pcStr=3"}, 1, "slot 6 is not a member slot"},
        {{"2.pcStr=18"}, 1, "2.pcStr: slot 2 is outside the party of 2"},
        {{"0.pcStrength=3"}, 1, "unknown field: 0.pcStrength"},
        {{"0.txtStr=3"}, 1, "unknown field: 0.txtStr"},
        {{"money=3"}, 1, "unknown field: money"},
        {{"0.pcStr=abc"}, 1, "0.pcStr: Str: type a whole number from 0 to 255, not abc."},
        {{"1.pcAC=abc"}, 1, "1.pcAC: AC: type a whole number from -32768 to 32767, not abc."},
        {{"1.pcAC=-32769"}, 1, "1.pcAC: AC: type a whole number from -32768 to 32767, not -32769."},
        {{"gold=-5"}, 1, "Gold: type a whole number from 0 to 2147483647, not -5."},
        {{"partyCP=-5"}, 1, "Gold: type a whole number from 0 to 2147483647, not -5."},
        {{"1.pcExp=-5"}, 1, "1.pcExp: Exp: type a whole number from 0 to 2147483647, not -5."},
        {{"gold=5", "partyCP=6"}, 2, "the same field twice: gold and partyCP"},
        {{"1.pcStr=5", "01.pcStr=6"}, 2, "the same field twice: 1.pcStr and 01.pcStr"},
        {{"1.pcMaxHP=40000"}, 1, "Max Hp: type a whole number from -32768 to 32767, not 40000."},
        {{"gold=abc"}, 1, "Gold: type a whole number from 0 to 2147483647, not abc."},
        {{"gold=1500", "0.pcStr=18", "1.pcExp=1e3"}, 1, "Exp: type a whole number from 0 to 2147483647, not 1e3."},
        {{}, 2, "usage:"},
        {{"gold"}, 2, "not an assignment: gold"},
        {{"=5"}, 2, "not an assignment"},
        {{"--force", "gold=5"}, 2, "unknown option: --force"},
        {{"0.pcClass=3"}, 1, "0.pcClass: pcClass is read-only"},
        {{"0.pcKit=3"}, 1, "0.pcKit: pcKit is read-only"},
        {{"0.pcStrEx=101"}, 1, "0.pcStrEx: Exceptional Str: type a whole number from 0 to 100, not 101."},
        {{"1.pcResFire=256"}, 1, "Fire: type a whole number from 0 to 255, not 256."},
        {{"1.pcLevel2=-1"}, 1, "Level 2: type a whole number from 0 to 255, not -1."},
        {{"1.pcRace=orc"}, 1, "1.pcRace: Race: type a whole number from 0 to 255, not orc."},
        {{"reputation=0"}, 1, "reputation: Reputation: type a whole number from 1 to 20, not 0."},
        {{"reputation=21"}, 1, "Reputation: type a whole number from 1 to 20, not 21."},
        {{"reputation=5", "reputation=6"}, 2, "the same field twice: reputation and reputation"},
        {{"0.reputation=5"}, 1, "unknown field: 0.reputation"},
    };
    fixture::SaveSpec two = fixture::defaultSave(Game::BaldursGate, 2);
    make(two);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? std::string("no assignment") : c.args.back());
        const CliRun run = set(c.args);
        EXPECT_EQ(run.exitCode, c.code);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(now(), before);
    }
}

TEST_F(SetCommand, RefusesFieldsThatWereNotReadFromThisFile) {
    fixture::SaveSpec cut = fixture::defaultSave(Game::BaldursGate);
    cut.truncateAt = static_cast<std::size_t>(fixture::creOffset(cut, 5) + 0x100);  // abilities cut off
    make(cut);
    const CliRun run = set({"5.pcStr=18", "5.pcAC=3"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("5.pcStr: the field was not read from this file"), std::string::npos) << run.err;
    EXPECT_EQ(now(), before);
    // The field inside the file is still writable on its own.
    EXPECT_EQ(set({"5.pcAC=3"}).exitCode, 0);
    EXPECT_EQ(now()[at(5, "pcAC")], 3);
}

TEST_F(SetCommand, RefusesMembersThatAreNotWritten) {
    // A Baldur's Gate save renamed ICEWIND.GAM: its "CRE V1.0" records are not this game's.
    make(fixture::buildSave(saveSpec), "ICEWIND.GAM");
    const CliRun refused = set({"0.pcStr=18"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("0.pcStr: member 0 is not written: its character record was not found in this file"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(now(), before);

    // Slot 1's record lies over slot 0's: neither is written.
    fixture::SaveSpec same = fixture::defaultSave(Game::BaldursGate);
    same.pcOffsetOverride[1] = fixture::creOffset(same, 0);
    make(same);
    const CliRun overlap = set({"1.pcStr=18"});
    EXPECT_EQ(overlap.exitCode, 1);
    EXPECT_NE(overlap.err.find("its character record lies over other data of the file"), std::string::npos)
        << overlap.err;
    EXPECT_EQ(now(), before);
    EXPECT_EQ(set({"2.pcStr=18"}).exitCode, 0);
}

// A save of an edition we do not know is never written, not even its gold; nor is a file that is no
// save at all (the editor refuses to open it).
TEST_F(SetCommand, RefusesAnUnknownEdition) {
    for (const char* signature : {"GAMEV9.9", "NOTASAVE"}) {
        SCOPED_TRACE(signature);
        fixture::SaveSpec odd = fixture::defaultSave(Game::BaldursGate);
        odd.signature = signature;
        make(odd);
        const CliRun run = set({"gold=5"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("not a save of an edition Gildmere knows"), std::string::npos) << run.err;
        EXPECT_EQ(now(), before);
    }
}

TEST_F(SetCommand, PartyCPIsAnotherNameForGoldAndDotIsTheDecimalPoint) {
    make(fixture::defaultSave(Game::BaldursGate));
    const CliRun run = set({"partyCP=1.000", "1.pcExp=12.5"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, 26), "0x000018 gold 1000 -> 1\n0x");
    EXPECT_EQ(now()[at(1, "pcExp")], 12);
}

#ifndef _WIN32
// The file was written but the list of changes could not be printed: that is no "left as it was".
TEST_F(SetCommand, SavedButNotReportedHasItsOwnExitCode) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    make(fixture::defaultSave(Game::BaldursGate));
    const CliRun run =
        clitest::runProgram(GILDMERE_CLI, {"set", file.string(), "gold=1500"}, dir.path(), {}, "/dev/full");
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_NE(run.err.find("the save was written"), std::string::npos) << run.err;
    EXPECT_EQ(now()[0x18], 0xDC);
}

// "lnk/../BALDUR.GAM" is the BALDUR.GAM beside the link's target's parent, as the system reads it:
// that file is read and that file is written.
TEST_F(SetCommand, WritesTheFileItReadThroughALink) {
    make(fixture::defaultSave(Game::BaldursGate));  // dir/save/BALDUR.GAM
    fs::create_directories(dir.path() / "save" / "inner");
    fs::create_directory_symlink(dir.path() / "save" / "inner", dir.path() / "lnk");
    fixture::SaveSpec decoy = fixture::defaultSave(Game::BaldursGate);
    decoy.gold = 7;
    fixture::writeFile(dir.path() / "BALDUR.GAM", fixture::buildSave(decoy));  // where folding ".." leads
    const Bytes decoyBefore = fixture::readFile(dir.path() / "BALDUR.GAM");
    const CliRun run =
        clitest::runProgram(GILDMERE_CLI, {"set", "lnk/../BALDUR.GAM", "gold=1500"}, dir.path(), dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "0x000018 gold 1000 -> 1500\n");
    EXPECT_EQ(now()[0x18], 0xDC);
    EXPECT_EQ(fixture::readFile(dir.path() / "BALDUR.GAM"), decoyBefore);
}
#endif

TEST_F(SetCommand, FileProblemsAreRefusalsOrInputOutputFailures) {
    make(fixture::defaultSave(Game::BaldursGate));
    const fs::path other = dir.path() / "notes.txt";
    fixture::writeFile(other, before);
    const CliRun notSave = runCli(dir, {"set", other.string(), "gold=5"});
    EXPECT_EQ(notSave.exitCode, 5);
    EXPECT_NE(notSave.err.find("not a save-game file: notes.txt"), std::string::npos);
    EXPECT_EQ(fixture::readFile(other), before);

    const fs::path missing = dir.path() / "gone" / "BALDUR.GAM";
    const CliRun gone = runCli(dir, {"set", fixture::utf8(missing), "gold=5"});
    EXPECT_EQ(gone.exitCode, 3);
    EXPECT_EQ(gone.err, "cannot read " + fixture::utf8(missing) + ": " +
                            fixture::systemReason(fixture::SystemFailure::NoSuchFolder) + "\n");
    EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
}  // namespace gildmere
