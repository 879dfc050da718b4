// Loading damaged saves: record offsets that point outside the file or overflow, files cut short
// at any byte, offsets that cannot be read, and files that cannot be opened. A field that cannot
// be read keeps its previous value and counts as not read; nothing crashes.

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include <climits>
#include <system_error>

#include "roster/LoadFixtures.h"
#include "support/FaultyFileSystem.h"
#include "support/SystemFacts.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;
using namespace loadtest;
using fixture::TempDir;

// A roster holding another save's values, different from every value numberedSave uses.
Roster earlierRoster(const TempDir& dir, Game game) {
    return loadFile(fixture::writeSaveFolder(dir.path() / "earlier", fixture::defaultSave(game), false), game);
}

TEST(LoaderFaults, RecordOffsetOutsideTheFileReadsOnlyWhatLiesInside) {
    struct Row {
        const char* what;
        std::int64_t offset;  // relative to the file's size when `fromEnd`
        bool fromEnd;
        int readable;  // fields whose bytes lie inside the file
    };
    const Row rows[] = {
        {"negative", -0x300, false, 0},
        {"0x19 before the start", -0x19, false, kCreFieldCount - 1},  // all but the experience at -1
        {"at the end", 0, true, 0},
        {"past the end", 0x1000, true, 0},
        {"0x4A before the end", -0x4A, true, 5},  // experience, both hit points, hide in shadows, armour class
        {"near the 32-bit limit", INT32_MAX - 0x30, false, 0},
        {"largest", INT32_MAX, false, 0},
        {"smallest", INT32_MIN, false, 0},
    };
    constexpr int slot = 1;
    for (Game game : kGames) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(gameName(game)) + ", offset " + row.what);
            TempDir dir;
            const Roster before = earlierRoster(dir, game);
            auto saveSpec = numberedSave(game);
            const auto size = static_cast<std::int64_t>(fixture::buildSave(saveSpec).size());
            const auto offset = static_cast<std::int32_t>(row.offset + (row.fromEnd ? size : 0));
            saveSpec.pcOffsetOverride[slot] = offset;
            const Bytes bytes = fixture::buildSave(saveSpec);
            fixture::writeFile(dir.path() / std::string(layoutOf(game).saveName), bytes);
            const Roster r = loadFile(dir.path() / std::string(layoutOf(game).saveName), game, before);

            EXPECT_TRUE(r.read.PCOffset[slot]);
            EXPECT_EQ(r.PCOffset[slot], offset);
            EXPECT_FALSE(r.read.creSignature[slot]);
            int readable = 0;
            for (int i = 0; i < kCreFieldCount; ++i) {
                const CreField& f = kCreFields[i];
                const std::int64_t pos = std::int64_t{offset} + placeIn(f, game);
                const bool inside = pos >= 0 && pos + f.width() <= size;
                readable += inside;
                EXPECT_EQ(r.read.fields[slot].test(i), inside) << f.rosterName;
                EXPECT_EQ(fieldValue(r, f, slot), inside ? valueAt(bytes, pos, f) : fieldValue(before, f, slot))
                    << f.rosterName;
            }
            EXPECT_EQ(readable, row.readable);
            // Only a Baldur's Gate name lives in the character record; unread, it stays spaces.
            if (game == Game::BaldursGate) {
                const std::int64_t pos = std::int64_t{offset} + kCreNameField;
                const bool inside = pos >= 0 && pos + 20 <= size;
                EXPECT_EQ(r.read.pcName[slot], inside);
                EXPECT_EQ(r.pcName[slot],
                          inside ? std::string(bytes.begin() + pos, bytes.begin() + pos + 20) : spaces(20));
            } else {
                EXPECT_EQ(r.pcName[slot], expectedName(saveSpec.members[slot].name, 24));
            }
            for (int other : {0, 2, 3, 4, 5}) expectMemberAsBuilt(r, saveSpec, other);
        }
    }
}

// Record offset + field offset is computed in 32 bits: in a file larger than 2 GiB the fields past
// 0x7FFFFFFF are not read, though their bytes exist. The big file is sparse.
TEST(LoaderFaults, PositionsPastTheSigned32BitRangeAreNotRead) {
    constexpr std::int32_t offset = 0x7FFFFF00;
    for (Game game : kGames) {
        SCOPED_TRACE(gameName(game));
        TempDir dir;
        auto saveSpec = numberedSave(game);
        saveSpec.pcOffsetOverride[1] = offset;
        const auto file = fixture::writeSaveFolder(dir.path(), saveSpec, false);
        std::error_code ec;
        fs::resize_file(file, 0x80000400, ec);
        if (ec) GTEST_SKIP() << "no room for a sparse 2 GiB file: " << ec.message();
        const Roster r = loadFile(file, game);
        for (int i = 0; i < kCreFieldCount; ++i) {
            const CreField& f = kCreFields[i];
            const bool fits = std::int64_t{offset} + placeIn(f, game) + f.width() <= INT32_MAX + std::int64_t{1};
            EXPECT_EQ(fits, placeIn(f, game) < 0xFF) << f.rosterName;  // the abilities, levels, ... lie beyond
            EXPECT_EQ(r.read.fields[1].test(i), fits) << f.rosterName;
            if (fits) {
                EXPECT_EQ(fieldValue(r, f, 1), 0) << f.rosterName;
            }  // the sparse part holds zeros
        }
        if (game == Game::BaldursGate) {
            EXPECT_EQ(r.pcName[1], spaces(20));
        }
    }
}

// Cut after every byte: each value counts as read exactly when all its bytes survive the cut, a
// value read is the whole file's value, and one not read keeps the earlier file's value.
TEST(LoaderFaults, FileCutShortAtAnyByte) {
    for (Game game : kGames) {
        SCOPED_TRACE(gameName(game));
        TempDir dir;
        const Roster before = earlierRoster(dir, game);
        const auto saveSpec = numberedSave(game);
        const auto file = fixture::writeSaveFolder(dir.path() / "cut", saveSpec, false);
        const Roster whole = loadFile(file, game);
        const GameLayout& layout = layoutOf(game);
        const auto fullSize = static_cast<std::int64_t>(fs::file_size(file));

        for (std::int64_t cut = fullSize; cut >= 0 && !HasFailure(); --cut) {
            SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
            fs::resize_file(file, static_cast<std::uintmax_t>(cut));
            Roster r = before;
            ASSERT_TRUE(loadSave(r, nativeFileSystem(), file.string(), game).ok);
            auto survives = [cut](std::int64_t pos, int width) { return pos + width <= cut; };

            EXPECT_EQ(r.read.gameTime, survives(kGameTimeOffset, 4));
            EXPECT_EQ(r.read.partyCP, survives(kGoldOffset, 4));
            EXPECT_EQ(r.read.partyCount, survives(kPartyCountOffset, 1));
            EXPECT_EQ(r.partyCP, r.read.partyCP ? whole.partyCP : before.partyCP);
            for (int slot = 0; slot < kSlots; ++slot) {
                const std::int64_t record = fixture::partyRecordOffset(game, slot);
                const std::int64_t cre = fixture::creOffset(saveSpec, slot);
                const bool offsetRead = survives(record + kPartyOffsetField, 4);
                ASSERT_EQ(r.read.PCOffset[slot], offsetRead) << "slot " << slot;
                EXPECT_EQ(r.PCOffset[slot], offsetRead ? whole.PCOffset[slot] : before.PCOffset[slot]);
                const bool nameRead = game == Game::BaldursGate && slot > 0
                                          ? offsetRead && survives(cre + kCreNameField, layout.nameLength)
                                          : survives(record + kPartyNameField, layout.nameLength);
                EXPECT_EQ(r.read.pcName[slot], nameRead) << "slot " << slot;
                EXPECT_EQ(r.pcName[slot], nameRead ? whole.pcName[slot] : spaces(layout.nameLength));
                for (int i = 0; i < kCreFieldCount; ++i) {
                    const CreField& f = kCreFields[i];
                    const bool read = offsetRead && survives(cre + placeIn(f, game), f.width());
                    EXPECT_EQ(r.read.fields[slot].test(i), read) << "slot " << slot << " " << f.rosterName;
                    EXPECT_EQ(fieldValue(r, f, slot), fieldValue(read ? whole : before, f, slot))
                        << "slot " << slot << " " << f.rosterName;
                }
            }
        }
    }
}

// A file cut while it is being read, after its size was taken (the game writing it): fields are
// read in windows of many at once, and a window that cannot be read whole is read field by field,
// so the roster is exactly that of the file cut beforehand.
TEST(LoaderFaults, FileCutWhileItIsReadReadsWhatRemains) {
    for (Game game : kGames) {
        SCOPED_TRACE(gameName(game));
        TempDir dir;
        const Roster before = earlierRoster(dir, game);
        const auto saveSpec = numberedSave(game);
        const auto whole = fixture::writeSaveFolder(dir.path() / "whole", saveSpec, false);
        const std::vector<std::int64_t> cuts = {kGoldOffset + 2, fixture::partyRecordOffset(game, 3) + 1,
                                                fixture::creOffset(saveSpec, 2) + kCreNameField + 3,
                                                static_cast<std::int64_t>(fs::file_size(whole)) - 1};
        for (const std::int64_t cut : cuts) {
            SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
            const auto cutBefore = fixture::writeSaveFolder(dir.path() / "cut", saveSpec, false);
            fs::resize_file(cutBefore, static_cast<std::uintmax_t>(cut));
            const Roster expected = loadFile(cutBefore, game, before);

            const auto raced = fixture::writeSaveFolder(dir.path() / "raced", saveSpec, false);
            fixture::FaultyFileSystem files(nativeFileSystem());
            files.faults.beforeRead = [&](int n) {
                if (n == 1) fs::resize_file(raced, static_cast<std::uintmax_t>(cut));
            };
            Roster r = before;
            ASSERT_TRUE(loadSave(r, files, raced.string(), game).ok);

            EXPECT_EQ(r.read.partyCP, expected.read.partyCP);
            EXPECT_EQ(r.partyCP, expected.partyCP);
            EXPECT_EQ(r.read.partyCount, expected.read.partyCount);
            for (int slot = 0; slot < kSlots; ++slot) {
                EXPECT_EQ(r.read.PCOffset[slot], expected.read.PCOffset[slot]) << "slot " << slot;
                EXPECT_EQ(r.read.pcName[slot], expected.read.pcName[slot]) << "slot " << slot;
                EXPECT_EQ(r.pcName[slot], expected.pcName[slot]) << "slot " << slot;
                EXPECT_EQ(r.read.fields[slot], expected.read.fields[slot]) << "slot " << slot;
                for (int i = 0; i < kCreFieldCount; ++i)
                    EXPECT_EQ(fieldValue(r, kCreFields[i], slot), fieldValue(expected, kCreFields[i], slot))
                        << "slot " << slot << " " << kCreFields[i].rosterName;
            }
        }
    }
}

// A slot whose record offset cannot be read from this file reads nothing through the offset left
// over from the earlier file, even where that offset would land inside this one.
TEST(LoaderFaults, UnreadableRecordOffsetKeepsTheEarlierFilesMember) {
    for (Game game : kGames) {
        SCOPED_TRACE(gameName(game));
        TempDir dir;
        auto earlierSaveSpec = numberedSave(game);
        earlierSaveSpec.pcOffsetOverride[5] = 0x100;
        const Roster before = loadFile(fixture::writeSaveFolder(dir.path() / "earlier", earlierSaveSpec, false), game);
        const auto file = fixture::writeSaveFolder(dir.path() / "small", fixture::defaultSave(game, 1), false);
        ASSERT_LT(static_cast<std::int64_t>(fs::file_size(file)), fixture::partyRecordOffset(game, 5) + 8);
        ASSERT_GT(static_cast<std::int64_t>(fs::file_size(file)), 0x100 + kCreNameField + 24);

        const Roster r = loadFile(file, game, before);
        EXPECT_FALSE(r.read.PCOffset[5]);
        EXPECT_EQ(r.PCOffset[5], 0x100);
        EXPECT_FALSE(r.read.creSignature[5]);
        expectMemberKept(r, before, 5);
        EXPECT_FALSE(r.read.pcName[5]);
        EXPECT_EQ(r.pcName[5], spaces(layoutOf(game).nameLength));
    }
}

// A save that cannot be opened changes nothing and says why.
TEST(LoaderFaults, FileThatCannotBeOpenedLeavesTheRosterAlone) {
    TempDir dir;
    const Roster before = earlierRoster(dir, Game::BaldursGate);
    fs::create_directories(dir.path() / "folder" / "BALDUR.GAM");
    struct Row {
        fs::path path;
        std::string reason;  // the system's words
    };
    std::vector<Row> rows = {
        {dir.path() / "missing" / "BALDUR.GAM", fixture::systemReason(fixture::SystemFailure::NoSuchFolder)},
        {dir.path() / "folder" / "BALDUR.GAM", fixture::systemReason(fixture::SystemFailure::IsAFolder)},
    };
#ifndef _WIN32
    // The open must not wait for a writer to turn up.
    fs::create_directory(dir.path() / "fifo");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo" / "BALDUR.GAM").c_str(), 0600), 0);
    rows.push_back({dir.path() / "fifo" / "BALDUR.GAM", "Not a regular file"});
#else
    // A named pipe waiting for a client: the open connects to it, and must then refuse it.
    const std::wstring pipeName =
        L"\\\\.\\pipe\\gildmere-test-" + std::to_wstring(GetCurrentProcessId()) + L"\\BALDUR.GAM";
    HANDLE pipe = CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, PIPE_UNLIMITED_INSTANCES, 0, 0,
                                   0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    rows.push_back({fs::path(pipeName), "Not a regular file"});
#endif
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path.string());
        Roster r = before;
        const LoadResult result = loadSave(r, nativeFileSystem(), fixture::utf8(row.path), Game::BaldursGate);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, row.reason);
        EXPECT_EQ(r.saveFile, before.saveFile);
        EXPECT_EQ(r.fileNum, before.fileNum);
        EXPECT_EQ(r.read.log.size(), before.read.log.size());
        EXPECT_EQ(r.pcName, before.pcName);
        for (int slot = 0; slot < kSlots; ++slot) {
            EXPECT_EQ(r.read.fields[slot], before.read.fields[slot]);
            for (const CreField& f : kCreFields) EXPECT_EQ(fieldValue(r, f, slot), fieldValue(before, f, slot));
        }
    }
#ifdef _WIN32
    CloseHandle(pipe);
#endif
}

// What shows a file is damaged: it ends before its header, the party records its count says it
// holds, or a member's character record. Both character-record versions share their first 0x270
// bytes, which hold every field read.
TEST(LoaderFaults, SaysWhereADamagedFileEnds) {
    constexpr std::int64_t kShared = 0x270;
    for (Game game : kGames) {
        const auto saveSpec = numberedSave(game);
        const auto party = [&](int slot) { return fixture::partyRecordOffset(game, slot); };
        const auto cre = [&](int slot) { return static_cast<std::int64_t>(fixture::creOffset(saveSpec, slot)); };
        struct Row {
            std::string what;
            std::optional<std::int64_t> cutAt;
            std::optional<std::int32_t> slot1Offset;
            std::string damage;
        };
        const std::vector<Row> rows = {
            {"whole", {}, {}, ""},
            {"100 bytes", 100, {}, "it ends at byte 100 but its header reaches byte 180"},
            {"inside the party records",
             party(3) + 5,
             {},
             "it ends at byte " + std::to_string(party(3) + 5) + " but its party records reach byte " +
                 std::to_string(party(6))},
            {"inside the last record",
             cre(5) + 0x100,
             {},
             "it ends at byte " + std::to_string(cre(5) + 0x100) + " but the character record of slot 5 reaches byte " +
                 std::to_string(cre(5) + kShared)},
            {"before the last two records",
             cre(4),
             {},
             "it ends at byte " + std::to_string(cre(4)) + " but the character records of slots 4 and 5 reach byte " +
                 std::to_string(cre(5) + kShared)},
            {"a record before the start",
             {},
             -0x19,
             "the character record of slot 1 would start before its first byte"},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(gameName(game)) + ", " + row.what);
            TempDir dir;
            auto content = saveSpec;
            if (row.cutAt) content.truncateAt = static_cast<std::size_t>(*row.cutAt);
            content.pcOffsetOverride[1] = row.slot1Offset;
            const fs::path file = dir.path() / std::string(layoutOf(game).saveName);
            fixture::writeFile(file, fixture::buildSave(content));
            Roster r;
            const LoadResult loaded = loadSave(r, nativeFileSystem(), file.string(), game);
            ASSERT_TRUE(loaded.ok);
            EXPECT_EQ(loaded.damage, row.damage);
        }
    }
    EXPECT_EQ(damagedSaveMessage("it ends at byte 60000 but its party records reach byte 71234"),
              "This save looks damaged: it ends at byte 60000 but its party records reach byte 71234; nothing in it "
              "will be written where it was not read.");
}

}  // namespace
}  // namespace gildmere
