// Loading well-formed saves of both games: every field, the names of each game, parties of any
// size, and the record of what was read.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <set>
#include <utility>

#include "roster/LoadFixtures.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;
using namespace loadtest;
using fixture::TempDir;

TEST(Loader, ReadsHeaderAndAllSixMembersOfBothGames) {
    for (Game game : kGames) {
        SCOPED_TRACE(gameName(game));
        TempDir dir;
        const auto saveSpec = numberedSave(game);
        const auto file = fixture::writeSaveFolder(dir.path() / "000000007-Quick Save", saveSpec);
        const Roster r = loadFile(file, game);

        EXPECT_TRUE(r.fileOpen);
        EXPECT_EQ(r.game, game);
        EXPECT_EQ(r.saveFile, file.string());
        EXPECT_EQ(r.saveFolder, "000000007-Quick Save");
        EXPECT_EQ(r.gameTime, 97900);
        EXPECT_EQ(r.gameDays, 14);
        EXPECT_EQ(r.gameHours, 14);
        EXPECT_EQ(r.partyCP, 123456);
        EXPECT_EQ(r.partyCount, 6);
        EXPECT_TRUE(r.read.gameTime && r.read.partyCP && r.read.partyCount);

        const int nameLength = layoutOf(game).nameLength;
        for (int slot = 0; slot < kSlots; ++slot) {
            expectMemberAsBuilt(r, saveSpec, slot);
            EXPECT_TRUE(r.read.pcName[slot]);
            EXPECT_EQ(r.pcName[slot], expectedName(saveSpec.members[slot].name, nameLength)) << "slot " << slot;
            EXPECT_EQ(r.pcPortrait[slot], (file.parent_path() / ("portrt" + std::to_string(slot) + ".bmp")).string());
        }
    }
}

// Names: 20 bytes in Baldur's Gate, 24 in Icewind Dale, NUL padding and high bytes kept as read.
TEST(Loader, NamesKeepTheirFieldLengthAndEveryByte) {
    struct Row {
        Game game;
        std::string name;
        std::string expected;
    };
    const Row rows[] = {
        {Game::BaldursGate, "Imoen", std::string("Imoen") + std::string(15, '\0')},
        {Game::IcewindDale, "Imoen", std::string("Imoen") + std::string(19, '\0')},
        {Game::BaldursGate, "ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRST"},
        {Game::IcewindDale, "ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRSTUVWX"},
        {Game::BaldursGate, "Caf\xE9\x80", std::string("Caf\xE9\x80") + std::string(15, '\0')},
        {Game::IcewindDale, std::string("A\0B", 3), std::string("A\0B", 3) + std::string(21, '\0')},
        {Game::BaldursGate, "", std::string(20, '\0')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(gameName(row.game)) + ", name of " + std::to_string(row.name.size()) + " bytes");
        TempDir dir;
        auto saveSpec = fixture::defaultSave(row.game);
        for (auto& m : saveSpec.members) m.name = row.name;
        const Roster r = loadFile(fixture::writeSaveFolder(dir.path(), saveSpec, false), row.game);
        for (int slot = 0; slot < kSlots; ++slot) EXPECT_EQ(r.pcName[slot], row.expected) << "slot " << slot;
    }
}

// Baldur's Gate takes slot 0's name from its party record and the others' from their character
// records; Icewind Dale takes every name from the party record.
TEST(Loader, EachGameTakesNamesFromItsOwnPlace) {
    for (Game game : kGames) {
        SCOPED_TRACE(gameName(game));
        TempDir dir;
        const auto saveSpec = fixture::defaultSave(game);
        Bytes bytes = fixture::buildSave(saveSpec);
        for (int slot = 0; slot < kSlots; ++slot) {
            poke(bytes, fixture::partyRecordOffset(game, slot) + kPartyNameField, "Party" + std::to_string(slot));
            poke(bytes, fixture::creOffset(saveSpec, slot) + kCreNameField, "Record" + std::to_string(slot));
        }
        const auto file = dir.path() / std::string(layoutOf(game).saveName);
        fixture::writeFile(file, bytes);
        const Roster r = loadFile(file, game);
        for (int slot = 0; slot < kSlots; ++slot) {
            const bool fromRecord = game == Game::BaldursGate && slot > 0;
            const std::string stem = (fromRecord ? "Record" : "Party") + std::to_string(slot);
            EXPECT_EQ(r.pcName[slot].substr(0, stem.size()), stem) << "slot " << slot;
        }
    }
}

// Armour class is a signed word: FE FF is -2 (a single byte would read 254).
TEST(Loader, ArmourClassFEFFIsReadMinusTwo) {
    TempDir dir;
    const auto saveSpec = fixture::defaultSave(Game::BaldursGate);
    Bytes bytes = fixture::buildSave(saveSpec);
    const int ac = fieldIndex("pcAC");
    poke(bytes, fixture::creOffset(saveSpec, 3) + kCreFields[ac].offset, "\xFE\xFF");
    fixture::writeFile(dir.path() / "BALDUR.GAM", bytes);
    const Roster r = loadFile(dir.path() / "BALDUR.GAM", Game::BaldursGate);
    EXPECT_EQ(r.pcAC[3], -2);
    EXPECT_TRUE(r.read.fields[3].test(ac));
}

// A party smaller than six still fills six slots: a slot beyond it reads its offset from whatever
// lies where its party record would be, and its fields from wherever that offset points.
TEST(Loader, SlotsBeyondThePartyReadWhateverFollows) {
    for (Game game : kGames) {
        for (int partySize : {0, 1, 2, 5}) {
            SCOPED_TRACE(std::string(gameName(game)) + ", party of " + std::to_string(partySize));
            TempDir dir;
            const auto saveSpec = numberedSave(game, partySize);
            const auto file = fixture::writeSaveFolder(dir.path(), saveSpec, false);
            const Bytes bytes = fixture::readFile(file);
            const auto size = static_cast<std::int64_t>(bytes.size());
            const Roster r = loadFile(file, game);
            EXPECT_EQ(r.partyCount, partySize);

            for (int slot = 0; slot < partySize; ++slot) expectMemberAsBuilt(r, saveSpec, slot);
            for (int slot = partySize; slot < kSlots; ++slot) {
                SCOPED_TRACE("slot " + std::to_string(slot));
                const std::int64_t at = fixture::partyRecordOffset(game, slot) + kPartyOffsetField;
                ASSERT_EQ(r.read.PCOffset[slot], at + 4 <= size);
                if (!r.read.PCOffset[slot]) {
                    EXPECT_TRUE(r.read.fields[slot].none());
                    continue;
                }
                EXPECT_EQ(r.PCOffset[slot], loadSignedLE(std::span(bytes).subspan(at, 4)));
                EXPECT_FALSE(r.read.creSignature[slot]);
                for (int row = 0; row < kCreFieldCount; ++row) {
                    const CreField& f = kCreFields[row];
                    const std::int64_t pos = std::int64_t{r.PCOffset[slot]} + placeIn(f, game);
                    const bool inside = pos >= 0 && pos + f.width() <= size;
                    ASSERT_EQ(r.read.fields[slot].test(row), inside) << f.rosterName;
                    EXPECT_EQ(fieldValue(r, f, slot), inside ? valueAt(bytes, pos, f) : 0) << f.rosterName;
                }
            }
        }
    }
}

// A character record must start with "CRE V" to count as one; the fields are read either way.
TEST(Loader, NotesWhetherTheRecordHasTheCharacterSignature) {
    TempDir dir;
    const auto saveSpec = numberedSave(Game::IcewindDale);
    Bytes bytes = fixture::buildSave(saveSpec);
    poke(bytes, fixture::creOffset(saveSpec, 4), "CRX V9.0");
    fixture::writeFile(dir.path() / "ICEWIND.GAM", bytes);
    const Roster r = loadFile(dir.path() / "ICEWIND.GAM", Game::IcewindDale);
    for (int slot = 0; slot < kSlots; ++slot) EXPECT_EQ(r.read.creSignature[slot], slot != 4) << "slot " << slot;
    EXPECT_TRUE(r.read.fields[4].all());
}

// Every successful read is logged with the bytes it gave, and the file's size and time are kept:
// saving later checks the file still holds all of them.
TEST(Loader, LogsEveryReadAndTheFileStamp) {
    TempDir dir;
    const auto saveSpec = numberedSave(Game::BaldursGate);
    const auto file = fixture::writeSaveFolder(dir.path(), saveSpec, false);
    const Bytes bytes = fixture::readFile(file);
    const Roster r = loadFile(file, Game::BaldursGate);

    EXPECT_EQ(r.read.stamp.size, static_cast<std::int64_t>(bytes.size()));
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(r.read.stamp.mtimeNs, std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec);
#endif

    std::set<std::pair<std::int64_t, std::size_t>> logged;
    for (const ReadRecord& rec : r.read.log) {
        ASSERT_LE(rec.position + static_cast<std::int64_t>(rec.bytes.size()), static_cast<std::int64_t>(bytes.size()));
        EXPECT_TRUE(std::equal(rec.bytes.begin(), rec.bytes.end(), bytes.begin() + rec.position))
            << "read at " << rec.position;
        logged.insert({rec.position, rec.bytes.size()});
    }
    // The signature and four header values, then per slot its offset, name, shown name (the party
    // record's 32 bytes), record version, the fields, the gender's copy and the first game's 8
    // proficiency bytes; slot 4's shown name is empty, so its script name is read too.
    EXPECT_EQ(r.read.log.size(), 5u + kSlots * (5u + kCreFieldCount + 8u) + 1u);
    EXPECT_TRUE(logged.count({kReputationOffset, 4}));
    EXPECT_TRUE(logged.count({kGoldOffset, 4}));
    EXPECT_TRUE(logged.count({kGameTimeOffset, 4}));
    EXPECT_TRUE(logged.count({kPartyCountOffset, 1}));
    for (int slot = 0; slot < kSlots; ++slot)
        for (const CreField& f : kCreFields)
            EXPECT_TRUE(
                logged.count({fixture::creOffset(saveSpec, slot) + placeIn(f, saveSpec.game), std::size_t(f.width())}))
                << "slot " << slot << " " << f.rosterName;
}

// Opening again replaces the earlier file's record of what was read.
TEST(Loader, ASecondLoadStartsAFreshReadRecord) {
    TempDir dir;
    const auto first = fixture::writeSaveFolder(dir.path() / "a", numberedSave(Game::BaldursGate), false);
    const auto second = fixture::writeSaveFolder(dir.path() / "b", numberedSave(Game::BaldursGate, 1), false);
    Roster r = loadFile(first, Game::BaldursGate);
    const std::size_t firstLog = r.read.log.size();
    r = loadFile(second, Game::BaldursGate, r);
    EXPECT_LT(r.read.log.size(), firstLog);
    EXPECT_EQ(r.read.stamp.size, static_cast<std::int64_t>(fs::file_size(second)));
    EXPECT_EQ(r.saveFile, second.string());
    EXPECT_EQ(r.fileNum, 2);
}

}  // namespace
}  // namespace gildmere
