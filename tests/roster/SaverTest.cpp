// Writing the roster back: only what was read and changed, only real members, never past the end,
// and never into a file that is not the one read; a failed write leaves the file as it was.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/PathText.h"
#include "roster/ByteOrder.h"
#include "roster/Loader.h"
#include "roster/Saver.h"
#include "startup/SaveCommand.h"
#include "support/FaultyFileSystem.h"
#include "support/SaveBuilder.h"
#include "support/SystemFacts.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;
using fixture::FaultyFileSystem;
using fixture::SaveSpec;
using fixture::TempDir;
using Bytes = std::vector<std::uint8_t>;

Roster load(const fs::path& file, Game game, FileSystem& files = nativeFileSystem()) {
    Roster r;
    const LoadResult loaded = loadSave(r, files, file.string(), game);
    EXPECT_TRUE(loaded.ok) << loaded.error;
    return r;
}

// Positions at which two files of the same size differ.
std::set<std::int64_t> differences(const Bytes& a, const Bytes& b) {
    EXPECT_EQ(a.size(), b.size());
    std::set<std::int64_t> out;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) out.insert(static_cast<std::int64_t>(i));
    return out;
}

// A value of the field's type that differs from v in every byte.
std::int32_t flipped(const CreField& f, std::int32_t v) {
    switch (f.type) {
        case ValueType::U8:
            return v ^ 0xFF;
        case ValueType::I16:
            return static_cast<std::int16_t>(v ^ 0x0101);
        case ValueType::I32:
            return v ^ 0x01010101;
    }
    return v;
}

// Changes every one of the 22 fields of every slot in the roster.
void editEverything(Roster& r) {
    for (int slot = 0; slot < kSlots; ++slot)
        for (const CreField& f : kCreFields) setFieldValue(r, f, slot, flipped(f, fieldValue(r, f, slot)));
}

// A field's place in the records of the game's own version.
std::int32_t placeIn(const CreField& f, Game g) {
    return *f.offsetIn(g == Game::IcewindDale ? Edition::IcewindDale : Edition::BaldursGate);
}

// Bytes [pos, pos + width) of every written field (and copy) of the member whose record starts at `base`.
std::set<std::int64_t> fieldBytes(std::int64_t base, Game g = Game::BaldursGate) {
    std::set<std::int64_t> out;
    for (const CreField& f : kCreFields)
        if (f.written())
            for (int i = 0; i < f.width(); ++i) {
                out.insert(base + placeIn(f, g) + i);
                if (f.copyOffset >= 0) out.insert(base + f.copyOffset + i);
            }
    return out;
}

// Every field but lore, which the game works out itself.
const std::size_t kWrittenFields =
    static_cast<std::size_t>(std::count_if(kCreFields.begin(), kCreFields.end(), [](auto& f) { return f.written(); }));
// The writes a member's edited fields take: one per field, one more for a copy (the gender's).
const std::size_t kWrittenChanges =
    kWrittenFields + static_cast<std::size_t>(std::count_if(kCreFields.begin(), kCreFields.end(),
                                                            [](auto& f) { return f.copyOffset >= 0; }));

struct SaveCopy {
    TempDir dir;
    fs::path file;
    Bytes before;
    SaveCopy(const SaveSpec& saveSpec)
        : file(fixture::writeSaveFolder(dir.path(), saveSpec, false)), before(fixture::readFile(file)) {}
    SaveCopy(const Bytes& bytes, const std::string& name) : file(dir.path() / name), before(bytes) {
        fixture::writeFile(file, bytes);
    }
    Bytes now() const { return fixture::readFile(file); }
};

class RoundTrip : public testing::TestWithParam<Game> {};

TEST_P(RoundTrip, UnchangedSaveLeavesEveryByteAndWritesNothing) {
    SaveCopy copy(fixture::defaultSave(GetParam()));
    const Roster r = load(copy.file, GetParam());
    FaultyFileSystem counting(nativeFileSystem());
    const WriteResult saved = writeSave(r, counting, r.partyCP);
    ASSERT_TRUE(saved.ok()) << saveFailureMessage(saved, r.saveFile);
    EXPECT_TRUE(saved.changes.empty());
    EXPECT_EQ(copy.now(), copy.before);
    // The file is still opened and checked, but nothing is written or synced.
    EXPECT_EQ(counting.counts.opens, 1);
    EXPECT_EQ(counting.counts.writes, 0);
    EXPECT_EQ(counting.counts.syncs, 0);
    EXPECT_EQ(counting.counts.closes, 1);
}

TEST_P(RoundTrip, EveryFieldOfEverySlotComesBackAndNothingElseMoves) {
    const SaveSpec saveSpec = fixture::defaultSave(GetParam());
    SaveCopy copy(saveSpec);
    Roster r = load(copy.file, GetParam());
    editEverything(r);
    const WriteResult saved = writeSave(r, nativeFileSystem(), -5);
    ASSERT_TRUE(saved.ok()) << saveFailureMessage(saved, r.saveFile);
    EXPECT_EQ(saved.changes.size(), 1u + kSlots * kWrittenChanges);

    std::set<std::int64_t> allowed = {0x18, 0x19, 0x1A, 0x1B};
    for (int slot = 0; slot < kSlots; ++slot)
        allowed.merge(fieldBytes(fixture::creOffset(saveSpec, slot), saveSpec.game));
    EXPECT_EQ(differences(copy.before, copy.now()), allowed);

    const Roster again = load(copy.file, GetParam());
    EXPECT_EQ(again.partyCP, -5);
    for (int slot = 0; slot < kSlots; ++slot)
        for (const CreField& f : kCreFields)
            EXPECT_EQ(fieldValue(again, f, slot),
                      f.written() ? fieldValue(r, f, slot) : saveSpec.members[slot].values[&f - kCreFields.data()])
                << slot << "." << f.rosterName;
}

INSTANTIATE_TEST_SUITE_P(BothGames, RoundTrip, testing::Values(Game::BaldursGate, Game::IcewindDale),
                         [](const auto& info) { return std::string(layoutOf(info.param).id); });

TEST(Saver, GoldIsWrittenLittleEndianInFourBytes) {
    const struct {
        std::int32_t gold;
        Bytes bytes;
    } cases[] = {
        // clang-format off
        {1500, {0xDC, 0x05, 0x00, 0x00}},
        {12, {0x0C, 0x00, 0x00, 0x00}},
        {-5, {0xFB, 0xFF, 0xFF, 0xFF}},
        {2147483647, {0xFF, 0xFF, 0xFF, 0x7F}},
        {1000, {0xE8, 0x03, 0x00, 0x00}},  // as read: nothing to write
        // clang-format on
    };
    for (const auto& c : cases) {
        SaveCopy copy(fixture::defaultSave(Game::BaldursGate));
        const Roster r = load(copy.file, Game::BaldursGate);
        ASSERT_TRUE(writeSave(r, nativeFileSystem(), c.gold).ok());
        const Bytes now = copy.now();
        EXPECT_EQ(Bytes(now.begin() + 0x18, now.begin() + 0x1C), c.bytes) << c.gold;
        for (std::int64_t pos : differences(copy.before, now)) EXPECT_TRUE(pos >= 0x18 && pos < 0x1C) << pos;
    }
}

TEST(Saver, OneFieldChangesExactlyItsOwnBytes) {
    const SaveSpec saveSpec = fixture::defaultSave(Game::IcewindDale);
    for (int row = 0; row < kCreFieldCount; ++row) {
        const CreField& f = kCreFields[row];
        SaveCopy copy(saveSpec);
        Roster r = load(copy.file, saveSpec.game);
        setFieldValue(r, f, 3, flipped(f, fieldValue(r, f, 3)));
        ASSERT_TRUE(writeSave(r, nativeFileSystem(), r.partyCP).ok());
        std::set<std::int64_t> expected;
        if (f.written())
            for (int i = 0; i < f.width(); ++i) {
                expected.insert(fixture::creOffset(saveSpec, 3) + placeIn(f, saveSpec.game) + i);
                if (f.copyOffset >= 0) expected.insert(fixture::creOffset(saveSpec, 3) + f.copyOffset + i);
            }
        EXPECT_EQ(differences(copy.before, copy.now()), expected) << f.rosterName;
    }
}

// The armour class is a signed word: -2 is FE FF, and 3 written over it is 03 00 (one byte would
// leave 03 FF, an armour class of -253).
TEST(Saver, ArmourClassIsASignedWord) {
    SaveSpec saveSpec = fixture::defaultSave(Game::BaldursGate);
    saveSpec.members[1].values[fieldIndex("pcAC")] = -2;
    SaveCopy copy(saveSpec);
    const std::int64_t ac = fixture::creOffset(saveSpec, 1) + 0x48;
    ASSERT_EQ(copy.before[ac], 0xFE);
    ASSERT_EQ(copy.before[ac + 1], 0xFF);
    Roster r = load(copy.file, saveSpec.game);
    ASSERT_EQ(r.pcAC[1], -2);
    r.pcAC[1] = 3;
    ASSERT_TRUE(writeSave(r, nativeFileSystem(), r.partyCP).ok());
    const Bytes now = copy.now();
    EXPECT_EQ(differences(copy.before, now), (std::set<std::int64_t>{ac, ac + 1}));
    EXPECT_EQ(now[ac], 0x03);
    EXPECT_EQ(now[ac + 1], 0x00);
}

// Lore is read from +0x66 and never written; +0x6B beside it is fatigue, which stays as it was.
TEST(Saver, LoreIsReadFromItsOwnByteAndNeverWritten) {
    SaveSpec saveSpec = fixture::defaultSave(Game::IcewindDale);
    saveSpec.members[2].values[fieldIndex("pcLore")] = 37;
    saveSpec.members[2].fatigue = 5;
    SaveCopy copy(saveSpec);
    Roster r = load(copy.file, saveSpec.game);
    EXPECT_EQ(r.pcLore[2], 37);
    r.pcLore[2] = 99;
    ASSERT_TRUE(writeSave(r, nativeFileSystem(), r.partyCP).ok());
    EXPECT_EQ(copy.now(), copy.before);
}

TEST(Saver, PlanNamesEachChangeWithItsPositionAndValues) {
    const SaveSpec saveSpec = fixture::defaultSave(Game::BaldursGate);
    SaveCopy copy(saveSpec);
    Roster r = load(copy.file, saveSpec.game);
    const std::int32_t str = r.pcStr[2];
    r.pcStr[2] = 18;
    r.pcExp[0] += 1;
    r.pcCurHP[0] = -1;
    const auto plan = planSave(r, 1500);
    ASSERT_EQ(plan.size(), 4u);
    // Gold first, then slot by slot in file order.
    EXPECT_EQ(plan[0].position, 0x18);
    EXPECT_EQ(plan[0].field, "gold");
    EXPECT_EQ(plan[0].oldValue, 1000);
    EXPECT_EQ(plan[0].newValue, 1500);
    EXPECT_EQ(plan[1].field, "0.pcExp");
    EXPECT_EQ(plan[1].position, fixture::creOffset(saveSpec, 0) + 0x18);
    EXPECT_EQ(plan[2].field, "0.pcCurHP");
    EXPECT_EQ(plan[2].newValue, -1);
    EXPECT_EQ(plan[2].newBytes, (Bytes{0xFF, 0xFF}));
    EXPECT_EQ(plan[3].field, "2.pcStr");
    EXPECT_EQ(plan[3].position, fixture::creOffset(saveSpec, 2) + 0x238);
    EXPECT_EQ(plan[3].oldValue, str);
    EXPECT_EQ(plan[3].newValue, 18);
    EXPECT_EQ(copy.now(), copy.before);  // planning writes nothing
}

// Only real party members are written: slots at or beyond the member count, records that are not
// character records, and positions outside the file are left alone whatever the roster holds.
TEST(Saver, PartyOfTwoNeverTouchesSlotsTwoToFive) {
    const SaveSpec saveSpec = fixture::defaultSave(Game::BaldursGate);
    Bytes bytes = fixture::buildSave(saveSpec);
    bytes[kPartyCountOffset] = 2;  // six real-looking records, but only two members
    SaveCopy copy(bytes, "BALDUR.GAM");
    Roster r = load(copy.file, saveSpec.game);
    ASSERT_TRUE(r.read.creSignature[4]);
    ASSERT_TRUE(r.read.fields[4].all());
    editEverything(r);
    ASSERT_TRUE(writeSave(r, nativeFileSystem(), r.partyCP).ok());
    const auto changed = differences(copy.before, copy.now());
    auto members = fieldBytes(fixture::creOffset(saveSpec, 0));
    members.merge(fieldBytes(fixture::creOffset(saveSpec, 1)));
    EXPECT_EQ(changed, members);
}

TEST(Saver, OtherGamesRecordsAreNeverWritten) {
    // A Baldur's Gate save renamed ICEWIND.GAM: its records are "CRE V1.0", not this game's
    // "CRE V9.0", so no member is written, whatever its offset lands on.
    const SaveSpec saveSpec = fixture::defaultSave(Game::BaldursGate);
    SaveCopy copy(fixture::buildSave(saveSpec), "ICEWIND.GAM");
    Roster r = load(copy.file, Game::IcewindDale);
    ASSERT_EQ(r.read.edition, Edition::IcewindDale);
    for (int slot = 0; slot < kSlots; ++slot) EXPECT_FALSE(memberWritable(r, slot)) << slot;
    editEverything(r);
    ASSERT_TRUE(writeSave(r, nativeFileSystem(), r.partyCP).ok());
    EXPECT_EQ(copy.now(), copy.before);
}

// A member whose fields would lie over the party records (here slot 1's experience over slot 2's
// record offset) or over another member's fields is not written: a write there would move a record
// or change another member behind the user's back.
TEST(Saver, MembersOverlappingOtherDataAreNotWritten) {
    for (const bool overParty : {true, false}) {
        SCOPED_TRACE(overParty ? "over the party records" : "over another member");
        SaveSpec saveSpec = fixture::defaultSave(Game::BaldursGate);
        Bytes bytes = fixture::buildSave(saveSpec);
        std::int32_t base = fixture::creOffset(saveSpec, 2) + 0x10;  // inside slot 2's record
        if (overParty) base = static_cast<std::int32_t>(fixture::partyRecordOffset(saveSpec.game, 2) + 4 - 0x18);
        std::copy_n("CRE V1.0", 8, bytes.begin() + base);
        storeLE(base, std::span(bytes).subspan(
                          static_cast<std::size_t>(fixture::partyRecordOffset(saveSpec.game, 1) + 4), 4));
        SaveCopy copy(bytes, "BALDUR.GAM");
        Roster r = load(copy.file, saveSpec.game);
        ASSERT_TRUE(r.read.creSignature[1]);
        EXPECT_EQ(whyNotWritable(r, 1), NotWritable::Overlaps);
        EXPECT_EQ(whyNotWritable(r, 2), overParty ? NotWritable::None : NotWritable::Overlaps);
        editEverything(r);
        ASSERT_TRUE(writeSave(r, nativeFileSystem(), r.partyCP).ok());
        std::set<std::int64_t> expected;
        for (int slot : {0, 3, 4, 5}) expected.merge(fieldBytes(fixture::creOffset(saveSpec, slot)));
        if (overParty) expected.merge(fieldBytes(fixture::creOffset(saveSpec, 2)));
        EXPECT_EQ(differences(copy.before, copy.now()), expected);
    }
}

TEST(Saver, NothingIsWrittenOutsideTheFile) {
    SaveSpec saveSpec = fixture::defaultSave(Game::BaldursGate);
    const std::int32_t size = fixture::creOffset(saveSpec, kSlots);
    saveSpec.pcOffsetOverride[1] = size + 0x100;  // past the end
    saveSpec.pcOffsetOverride[2] = 0x7FFFFFF0;    // positions overflow
    saveSpec.pcOffsetOverride[3] = -0x300;        // before the start
    // Slot 5's record is cut after its thief skills: its abilities lie past the end.
    saveSpec.truncateAt = static_cast<std::size_t>(fixture::creOffset(saveSpec, 5) + 0x100);
    SaveCopy copy(saveSpec);
    Roster r = load(copy.file, saveSpec.game);
    editEverything(r);
    ASSERT_TRUE(writeSave(r, nativeFileSystem(), r.partyCP).ok());
    const Bytes now = copy.now();
    ASSERT_EQ(now.size(), copy.before.size());

    std::set<std::int64_t> expected = fieldBytes(fixture::creOffset(saveSpec, 0));
    expected.merge(fieldBytes(fixture::creOffset(saveSpec, 4)));
    for (const CreField& f : kCreFields)
        if (f.written() && fixture::creOffset(saveSpec, 5) + placeIn(f, saveSpec.game) + f.width() <=
                               static_cast<std::int64_t>(now.size()))
            for (int i = 0; i < f.width(); ++i)
                expected.insert(fixture::creOffset(saveSpec, 5) + placeIn(f, saveSpec.game) + i);
    EXPECT_EQ(differences(copy.before, now), expected);
}

TEST(Saver, GoldThatWasNotReadIsNotWritten) {
    Bytes bytes(0x1A, 0x41);  // ends inside the gold field
    std::copy_n("GAMEV1.1", 8, bytes.begin());
    SaveCopy copy(bytes, "BALDUR.GAM");
    const Roster r = load(copy.file, Game::BaldursGate);
    ASSERT_FALSE(r.read.partyCP);
    ASSERT_TRUE(writeSave(r, nativeFileSystem(), 1500).ok());
    EXPECT_EQ(copy.now(), copy.before);
}

TEST(Saver, AByteChangedElsewhereSinceOpenIsKept) {
    // Only the bytes read at Open must be as read; a save writes its fields in place and leaves
    // every other byte as the file now holds it.
    const SaveSpec saveSpec = fixture::defaultSave(Game::BaldursGate);
    SaveCopy copy(saveSpec);
    Roster r = load(copy.file, saveSpec.game);
    const fixture::FileTime mtime = fixture::modificationTime(copy.file);
    Bytes other = copy.before;
    other[0x58] ^= 0x55;  // the current area: not ours
    fixture::writeFile(copy.file, other);
    fixture::setModificationTime(copy.file, mtime);
    r.pcStr[0] = 3;
    ASSERT_TRUE(writeSave(r, nativeFileSystem(), r.partyCP).ok());
    EXPECT_EQ(differences(other, copy.now()), std::set<std::int64_t>{fixture::creOffset(saveSpec, 0) + 0x238});
}

// Paths are UTF-8 on every system: a save in a folder whose name the ANSI code page cannot hold
// (Greek, Chinese) opens and saves like any other.
TEST(Saver, ASaveInAFolderOfAnyName) {
    const SaveSpec saveSpec = fixture::defaultSave(Game::IcewindDale);
    for (const std::string name :
         {"Partie \xC3\xA9t\xC3\xA9", "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1", "\xE5\xAD\x98\xE6\xA1\xA3 1"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        const fs::path file = fixture::writeSaveFolder(dir.path() / pathFromUtf8(name), saveSpec, false);
        const Bytes before = fixture::readFile(file);
        Roster r;
        const LoadResult loaded = loadSave(r, nativeFileSystem(), fixture::utf8(file), saveSpec.game);
        ASSERT_TRUE(loaded.ok) << loaded.error;
        EXPECT_EQ(r.pcStr[0], saveSpec.members[0].values[fieldIndex("pcStr")]);
        r.pcStr[0] = 3;
        const WriteResult saved = writeSave(r, nativeFileSystem(), r.partyCP);
        ASSERT_TRUE(saved.ok()) << saved.reason;
        EXPECT_EQ(differences(before, fixture::readFile(file)),
                  std::set<std::int64_t>{fixture::creOffset(saveSpec, 0) + kCreFields[fieldIndex("pcStr")].offset});
    }
}

// Everything that must stop a save before it writes, each on a temporary copy, with the file left
// as the test made it.
TEST(SaverRefuses, WhenTheFileIsNotTheOneRead) {
    const struct {
        const char* name;
        std::function<void(const fs::path&, const Bytes&)> tamper;
        WriteStatus status;
    } cases[] = {
        {"deleted", [](const fs::path& f, const Bytes&) { fs::remove(f); }, WriteStatus::NotFound},
        {"replaced by a folder",
         [](const fs::path& f, const Bytes&) {
             fs::remove(f);
             fs::create_directory(f);
         },
         WriteStatus::NotFound},
        {"a read byte changed, time kept",
         [](const fs::path& f, const Bytes& b) {
             const fixture::FileTime t = fixture::modificationTime(f);
             Bytes changed = b;
             changed[0x24] = 5;  // the member count
             fixture::writeFile(f, changed);
             fixture::setModificationTime(f, t);
         },
         WriteStatus::Changed},
        {"a member's field changed, time kept",
         [](const fs::path& f, const Bytes& b) {
             const fixture::FileTime t = fixture::modificationTime(f);
             Bytes changed = b;
             changed[fixture::creOffset(fixture::defaultSave(Game::BaldursGate), 3) + 0x18] ^= 1;
             fixture::writeFile(f, changed);
             fixture::setModificationTime(f, t);
         },
         WriteStatus::Changed},
        {"only the time changed",
         [](const fs::path& f, const Bytes&) {
             fs::last_write_time(f, fs::last_write_time(f) + std::chrono::seconds(2));
         },
         WriteStatus::Changed},
        {"grown",
         [](const fs::path& f, const Bytes& b) {
             Bytes longer = b;
             longer.push_back(0);
             fixture::writeFile(f, longer);
         },
         WriteStatus::Changed},
        {"truncated",
         [](const fs::path& f, const Bytes& b) { fixture::writeFile(f, Bytes(b.begin(), b.begin() + 0x400)); },
         WriteStatus::Changed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveCopy copy(fixture::defaultSave(Game::BaldursGate));
        Roster r = load(copy.file, Game::BaldursGate);
        editEverything(r);
        c.tamper(copy.file, copy.before);
        const bool wasFile = fs::is_regular_file(copy.file);
        const Bytes tampered = wasFile ? copy.now() : Bytes{};

        const WriteResult saved = writeSave(r, nativeFileSystem(), 1500);
        EXPECT_EQ(saved.status, c.status);
        const std::string message = saveFailureMessage(saved, r.saveFile);
        EXPECT_NE(message.find(copy.file.string()), std::string::npos) << message;
        if (c.status == WriteStatus::Changed) {
            EXPECT_NE(message.find("changed on disk since it was opened"), std::string::npos);
            EXPECT_NE(message.find("Your edits were not written"), std::string::npos);
        } else {
            EXPECT_FALSE(saved.reason.empty());
            EXPECT_NE(message.find(saved.reason), std::string::npos) << message;
        }
        // Nothing created, nothing written.
        EXPECT_EQ(fs::is_regular_file(copy.file), wasFile);
        if (wasFile) {
            EXPECT_EQ(copy.now(), tampered);
        }
    }
}

TEST(SaverRefuses, WhenNoFileIsOpen) {
    Roster r;
    FaultyFileSystem counting(nativeFileSystem());
    EXPECT_EQ(writeSave(r, counting, 0).status, WriteStatus::NoFile);
    EXPECT_EQ(counting.counts.opens, 0);
}

TEST(SaverRefuses, AFileTheSystemWillNotOpenForWriting) {
    SaveCopy copy(fixture::defaultSave(Game::IcewindDale));
    Roster r = load(copy.file, Game::IcewindDale);
    r.pcStr[0] = 3;
    // The refusal as the system gives it for a read-only or locked file.
    FaultyFileSystem denied(nativeFileSystem());
    denied.faults.openError = "Permission denied";
    const WriteResult saved = writeSave(r, denied, r.partyCP);
    EXPECT_EQ(saved.status, WriteStatus::IoFailure);
    EXPECT_EQ(saveFailureMessage(saved, r.saveFile),
              "Cannot save \"" + r.saveFile + "\": Permission denied. The file was left as it was.");
    EXPECT_EQ(copy.now(), copy.before);
}

TEST(SaverRefuses, AReadOnlyFile) {
#ifdef _WIN32
    GTEST_SKIP() << "read-only files are refused through the file layer above";
#else
    if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
#endif
    SaveCopy copy(fixture::defaultSave(Game::IcewindDale));
    Roster r = load(copy.file, Game::IcewindDale);
    r.pcStr[0] = 3;
    fs::permissions(copy.file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const WriteResult real = writeSave(r, nativeFileSystem(), r.partyCP);
    fs::permissions(copy.file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(real.status, WriteStatus::IoFailure);
    EXPECT_FALSE(real.reason.empty());
    EXPECT_EQ(copy.now(), copy.before);
}

// Write failures through the file layer: the bytes already written are put back.
constexpr const char* kDiskFull = "No space left on device";
enum Part { Whole, Half };
enum Later { Once, AndLater };

fixture::Faults writeFails(int n, std::string reason = kDiskFull, Part part = Whole, Later later = Once) {
    fixture::Faults f;
    f.failWrite = n;
    f.writeError = std::move(reason);
    f.halfWritten = part == Half;
    f.failLaterWrites = later == AndLater;
    return f;
}

fixture::Faults syncFails(int n) {
    fixture::Faults f;
    f.failSync = n;
    return f;
}

TEST(SaverWriteFailure, LeavesTheFileAsItWasAndSaysWhy) {
    const struct {
        const char* name;
        fixture::Faults faults;
        const char* reason;
    } cases[] = {
        {"disk full at the first write", writeFails(1), "No space left on device"},
        {"I/O error at the fifth write", writeFails(5, "Input/output error"), "Input/output error"},
        {"fourth write fails half-way", writeFails(4, kDiskFull, Half), kDiskFull},
        {"the last write fails half-way", writeFails(static_cast<int>(1 + kWrittenChanges), kDiskFull, Half),
         kDiskFull},
        {"sync fails", syncFails(1), "Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveCopy copy(fixture::defaultSave(Game::BaldursGate));
        Roster r = load(copy.file, Game::BaldursGate);
        for (const CreField& f : kCreFields) setFieldValue(r, f, 2, flipped(f, fieldValue(r, f, 2)));
        FaultyFileSystem faulty(nativeFileSystem());
        faulty.faults = c.faults;

        const WriteResult saved = writeSave(r, faulty, 1500);
        EXPECT_EQ(saved.status, WriteStatus::IoFailure);
        EXPECT_EQ(saved.reason, c.reason);
        EXPECT_TRUE(saved.restored) << saved.restoreReason;
        EXPECT_EQ(copy.now(), copy.before);
        EXPECT_EQ(saveFailureMessage(saved, r.saveFile),
                  "Cannot save \"" + r.saveFile + "\": " + c.reason + ". The file was left as it was.");
        // Once to write, once more by its path just before the first write.
        EXPECT_EQ(faulty.counts.opens, 2);

        // The restore changed the file's time; with the new stamp the same save goes through.
        ASSERT_TRUE(saved.stampAfterRestore);
        r.read.stamp = *saved.stampAfterRestore;
        ASSERT_TRUE(writeSave(r, nativeFileSystem(), 1500).ok());
        std::size_t bytes = 0;  // gold E8 03 to DC 05, slot 2 whole
        for (const FieldChange& c : saved.changes)
            for (std::size_t i = 0; i < c.newBytes.size(); ++i) bytes += c.newBytes[i] != c.oldBytes[i];
        EXPECT_EQ(differences(copy.before, copy.now()).size(), bytes);
    }
}

TEST(SaverWriteFailure, SaysSoWhenTheBytesCannotBePutBack) {
    SaveCopy copy(fixture::defaultSave(Game::BaldursGate));
    Roster r = load(copy.file, Game::BaldursGate);
    editEverything(r);
    FaultyFileSystem gone(nativeFileSystem());
    gone.faults = writeFails(3, "No such device", Whole, AndLater);
    const WriteResult saved = writeSave(r, gone, 1500);
    EXPECT_EQ(saved.status, WriteStatus::IoFailure);
    EXPECT_FALSE(saved.restored);
    EXPECT_FALSE(saved.stampAfterRestore);
    const std::string message = saveFailureMessage(saved, r.saveFile);
    EXPECT_NE(message.find("No such device"), std::string::npos) << message;
    EXPECT_NE(message.find("could not be put back"), std::string::npos) << message;
    // Any later save sees a file that no longer holds what was read.
    EXPECT_EQ(writeSave(r, nativeFileSystem(), 1500).status, WriteStatus::Changed);
}

// A write fails half-way and the previous bytes are written back, but the flush after that fails:
// the message says they were written back and not that they could not be.
TEST(SaverWriteFailure, SaysWhatHappenedWhenTheUndoCannotBeFlushed) {
    SaveCopy copy(fixture::defaultSave(Game::BaldursGate));
    Roster r = load(copy.file, Game::BaldursGate);
    editEverything(r);
    FaultyFileSystem faulty(nativeFileSystem());
    faulty.faults = writeFails(3, kDiskFull, Half);
    faulty.faults.failSync = 1;  // the undo's flush
    const WriteResult saved = writeSave(r, faulty, 1500);
    EXPECT_FALSE(saved.restored);
    EXPECT_TRUE(saved.restoreWritten);
    EXPECT_EQ(copy.now(), copy.before);
    const std::string message = saveFailureMessage(saved, r.saveFile);
    EXPECT_EQ(message, "Cannot save \"" + r.saveFile + "\": " + kDiskFull +
                           ". Its previous bytes were written back, but could not be confirmed on the disk "
                           "(Input/output error); open it again to see what it holds.");
}

TEST(SaverFileOperations, OpenOpensOnceAndSaveWritesOnlyChangesAndSyncsOnce) {
    SaveCopy copy(fixture::defaultSave(Game::IcewindDale));
    FaultyFileSystem counting(nativeFileSystem());
    Roster r = load(copy.file, Game::IcewindDale, counting);
    EXPECT_EQ(counting.counts.opens, 1);
    EXPECT_EQ(counting.counts.closes, 1);
    EXPECT_EQ(counting.counts.writes, 0);

    r.pcStr[1] = 3;
    r.pcPockets[4] = 99;
    counting.counts = {};
    const WriteResult saved = writeSave(r, counting, 1500);
    ASSERT_TRUE(saved.ok());
    // Opened once to write; its path opened once more just before the first write, to see that it
    // still names that file.
    EXPECT_EQ(counting.counts.opens, 2);
    EXPECT_EQ(counting.counts.writes, 3);
    EXPECT_EQ(counting.counts.syncs, 1);
    EXPECT_EQ(counting.counts.closes, 2);
    std::vector<std::int64_t> planned;
    for (const FieldChange& c : saved.changes) planned.push_back(c.position);
    EXPECT_EQ(counting.counts.writePositions, planned);
}

// The check that the file still holds what Open read reads it in a few windows, not field by
// field, and still finds a change in any byte of any field read.
TEST(SaverFileOperations, TheCheckReadsInWindowsAndFindsAChangeInAnyFieldRead) {
    SaveCopy copy(fixture::defaultSave(Game::BaldursGate));
    const Roster r = load(copy.file, Game::BaldursGate);
    const auto check = [&](FileSystem& files, std::string& reason) {
        auto file = files.open(copy.file.string(), OpenMode::Read, reason);
        return file && matchesRead(r.read, *file, reason);
    };
    FaultyFileSystem counting(nativeFileSystem());
    std::string reason;
    EXPECT_TRUE(check(counting, reason)) << reason;
    EXPECT_GE(counting.counts.reads, 1);
    EXPECT_LT(static_cast<std::size_t>(counting.counts.reads), r.read.log.size() / 10);
    std::set<std::int64_t> changedAt;
    for (const ReadRecord& rec : r.read.log) {
        for (const std::int64_t at : {rec.position, rec.position + static_cast<std::int64_t>(rec.bytes.size()) - 1}) {
            if (!changedAt.insert(at).second) continue;
            SCOPED_TRACE("byte " + std::to_string(at));
            Bytes changed = copy.before;
            changed[static_cast<std::size_t>(at)] ^= 0x5A;
            fixture::writeFile(copy.file, changed);
            reason.clear();
            EXPECT_FALSE(check(nativeFileSystem(), reason));
            EXPECT_EQ(reason, "");
        }
    }
    fixture::writeFile(copy.file, copy.before);
    EXPECT_TRUE(check(nativeFileSystem(), reason)) << reason;
}

}  // namespace
}  // namespace gildmere
