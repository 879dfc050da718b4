// Save when another program writes the file at every step, when the process dies between two
// writes, when another Gildmere holds the save's lock; and the re-read offered after a refusal.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <thread>

#include "backup/Journal.h"
#include "backup/SaveLock.h"
#include "platform/PathText.h"
#include "roster/Loader.h"
#include "startup/Commands.h"
#include "startup/Recovery.h"
#include "startup/Reread.h"
#include "startup/RestoreCommand.h"
#include "startup/SaveCommand.h"
#include "support/TempFolders.h"
#include "support/TestProgram.h"
#include "view/View.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;
using fixture::Bytes;

const int kStr = fieldIndex("pcStr");
const int kDex = fieldIndex("pcDex");

// The fixture's own layout: the gold at 0x18; at 0x1C the selected member, which is never read.
constexpr std::size_t kGold = 0x18;
constexpr std::size_t kUnreadByte = 0x1C;

fixture::SaveSpec baseSpec() {
    fixture::SaveSpec content = fixture::defaultSave(Game::BaldursGate);
    content.members[0].values[kStr] = 12;
    content.members[1].values[kDex] = 11;
    return content;
}

// The save as the three edits below leave it: gold 5000, member 0's Str 18, member 1's Dex 17.
Bytes editedBytes(fixture::SaveSpec content = baseSpec()) {
    content.gold = 5000;
    content.members[0].values[kStr] = 18;
    content.members[1].values[kDex] = 17;
    return fixture::buildSave(content);
}

struct SaveWork : fixture::TempFolders, fixture::TestProgram {
    SaveWork() : TempFolders(baseSpec(), false) {
        program.backups = BackupStore(backupRoot);
        open();
    }
    void open() {
        roster = Roster{};
        EXPECT_TRUE(loadSave(roster, nativeFileSystem(), path(), Game::BaldursGate).ok);
        clearEditBoxes(screen);
        screen.setText(TextItem::txtCash, numberToText(roster.partyCP));
        screen.setText(TextItem::txtReputation, reputationText(roster.reputation));
        screen.setFileMenus(true);
    }
    // Three edits, three writes: the gold, member 0's Str, member 1's Dex.
    void edit() {
        screen.setText(TextItem::txtCash, "5000");
        ShowPC(roster, screen, 0);
        screen.setBoxText(kStr, 0, "18");
        ShowPC(roster, screen, 1);
        screen.setBoxText(kDex, 1, "17");
    }
    // The three edits saved by a process that dies after `writes` of the save's writes: every later
    // write fails and nothing is put back. Whether the journal stayed.
    bool crashAfter(int writes) {
        edit();
        files.faults.failWrite = writes + 1;
        files.faults.failLaterWrites = true;
        EXPECT_FALSE(SaveGame(program));
        return journalThere();
    }
    std::string path() const { return utf8FromPath(file); }
    Bytes now() const { return fixture::readFile(file); }
    bool journalThere() const { return fs::exists(pathFromUtf8(journalPath(program.backups, path()))); }

    const fs::path& file = save;
    Bytes before = fixture::readFile(file);
};

std::string textOf(const fs::path& file) {
    const Bytes b = fixture::readFile(file);
    return std::string(b.begin(), b.end());
}

// What the game does when it saves: the same file written in place (here: another gold, the
// file's time put back, so that only its bytes tell), or a new file renamed over it (here: the
// very same bytes, so that only its identity tells).
void writeInPlace(const fs::path& file) {
    const auto time = fs::last_write_time(file);
    Bytes bytes = fixture::readFile(file);
    bytes[kGold] ^= 0x40;
    fixture::writeFile(file, bytes);
    fs::last_write_time(file, time);
}
void replaceByRename(const fs::path& file) {
    const fs::path temp = file.parent_path() / "game-writing.tmp";
    fixture::writeFile(temp, fixture::readFile(file));
    fs::rename(temp, file);
}

TEST(SaveSafety, AChangeAtAnyStepBeforeTheFirstWriteRefusesTheSave) {
    // The steps of a save, from a clean one: the check (every byte read at Open read again, in
    // windows of many), the backup's copy through the same handle (its pieces compared with what
    // was read as they come), then the check repeated (the bytes, then the path opened again),
    // then the first write.
    int reads = 0;
    {
        SaveWork t;
        t.edit();
        ASSERT_TRUE(SaveGame(t.program)) << (t.messages.shown.empty() ? "" : t.messages.shown[0]);
        ASSERT_EQ(t.now(), editedBytes());
        EXPECT_FALSE(t.journalThere());
        reads = t.files.counts.reads;
    }
    // The check and its repeat read alike; the copy of this small save is one read.
    const int checked = (reads - 1) / 2;
    ASSERT_EQ(reads, 2 * checked + 1);
    const struct {
        const char* name;
        int read;  // the change comes before this read
    } steps[] = {
        {"after the check, before the backup", checked + 1},
        {"after the backup, before the check is repeated", checked + 2},
    };
    const struct {
        const char* name;
        void (*change)(const fs::path&);
    } changes[] = {
        {"written in place", writeInPlace},
#ifndef _WIN32
        // Windows does not let a file that Gildmere holds open be replaced.
        {"replaced by a rename", replaceByRename},
#endif
    };
    for (const auto& step : steps) {
        for (const auto& change : changes) {
            SCOPED_TRACE(std::string(step.name) + ", " + change.name);
            SaveWork t;
            t.edit();
            Bytes changed;
            t.files.faults.beforeRead = [&](int n) {
                if (n != step.read || !changed.empty()) return;
                change.change(t.file);
                changed = t.now();
            };
            EXPECT_FALSE(SaveGame(t.program));
            ASSERT_FALSE(changed.empty()) << "the step was never reached";
            EXPECT_EQ(t.now(), changed);
            EXPECT_EQ(t.files.counts.writes, 0);
            EXPECT_FALSE(t.journalThere());
            ASSERT_EQ(t.messages.asked.size(), 1u);
            EXPECT_NE(t.messages.asked[0].find("the file changed on disk"), std::string::npos);
            EXPECT_TRUE(t.roster.fileOpen);
        }
    }
}

TEST(SaveSafety, ADeathBetweenWritesIsFinishedByTheNextUse) {
    const Bytes edited = editedBytes();
    // (A first write that fails writes nothing: the file is as it was and the journal goes.)
    for (int done = 1; done <= 2; ++done) {
        SCOPED_TRACE(std::to_string(done) + " writes done");
        SaveWork t;
        EXPECT_TRUE(t.crashAfter(done));
        EXPECT_NE(t.now(), edited);

        const RecoveryOutcome found = recoverBeforeUse(t.program.backups, t.path(), nativeFileSystem());
        EXPECT_EQ(found.result.status, RecoveryStatus::Finished) << found.message;
        EXPECT_EQ(found.result.written, 3 - done);
        EXPECT_NE(found.message.find("finished it"), std::string::npos) << found.message;
        EXPECT_EQ(t.now(), edited);
        EXPECT_FALSE(t.journalThere());
        // The backup of that save holds the file as it was.
        const auto backups = t.program.backups.list(t.path());
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(found.result.backupId, backups[0].id);
        EXPECT_EQ(fixture::readFile(pathFromUtf8(backups[0].path)), t.before);
        // Nothing is left to do.
        EXPECT_EQ(recoverBeforeUse(t.program.backups, t.path(), nativeFileSystem()).result.status,
                  RecoveryStatus::Nothing);
    }
}

TEST(SaveSafety, OpenAndRestoreFinishAnInterruptedSaveFirstAndSaySo) {
    for (const bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "Restore Backup..." : "Open");
        SaveWork t;
        ASSERT_TRUE(t.crashAfter(1));
        t.files.faults = {};
        t.messages.shown.clear();
        const auto backups = t.program.backups.list(t.path());
        ASSERT_EQ(backups.size(), 1u);
        if (restore) {
            ASSERT_TRUE(RestoreSaveGame(t.program, backups[0].id));
        } else {
            CloseGame(t.program);
            ASSERT_TRUE(OpenSaveGameFile(t.program, t.path()));
        }
        ASSERT_FALSE(t.messages.shown.empty());
        EXPECT_NE(t.messages.shown[0].find("was interrupted; Gildmere has now finished it"), std::string::npos)
            << t.messages.shown[0];
        EXPECT_FALSE(t.journalThere());
        if (restore) {
            // The finished save is kept as a backup before the restore puts the old file back.
            EXPECT_EQ(t.now(), t.before);
            const auto after = t.program.backups.list(t.path());
            ASSERT_EQ(after.size(), 2u);
            EXPECT_EQ(fixture::readFile(pathFromUtf8(after[0].path)), editedBytes());
        } else {
            EXPECT_EQ(t.now(), editedBytes());
            EXPECT_EQ(t.roster.partyCP, 5000);
        }
    }
}

TEST(SaveSafety, AFileChangedAfterTheDeathIsLeftAloneAndTheJournalKept) {
    const struct {
        const char* name;
        std::function<void(SaveWork&)> change;
    } rows[] = {
        {"another byte written",
         [](SaveWork& t) {
             Bytes b = t.now();
             b[kUnreadByte] ^= 1;
             fixture::writeFile(t.file, b);
         }},
        {"a journalled value written",
         [](SaveWork& t) {
             Bytes b = t.now();
             b[kGold + 1] ^= 0x10;
             fixture::writeFile(t.file, b);
         }},
        {"replaced by a rename", [](SaveWork& t) { replaceByRename(t.file); }},
        {"grown",
         [](SaveWork& t) {
             Bytes b = t.now();
             b.push_back(0);
             fixture::writeFile(t.file, b);
         }},
        {"gone", [](SaveWork& t) { fs::remove(t.file); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SaveWork t;
        ASSERT_TRUE(t.crashAfter(1));
        row.change(t);
        const bool exists = fs::exists(t.file);
        const Bytes changed = exists ? t.now() : Bytes{};

        const RecoveryOutcome found = recoverBeforeUse(t.program.backups, t.path(), nativeFileSystem());
        EXPECT_EQ(found.result.status, RecoveryStatus::SetAside) << found.message;
        EXPECT_NE(found.message.find("left it as it is"), std::string::npos) << found.message;
        if (exists) {
            EXPECT_EQ(t.now(), changed);
        }
        EXPECT_FALSE(t.journalThere());
        EXPECT_TRUE(fs::exists(pathFromUtf8(found.result.keptAt))) << found.result.keptAt;
        EXPECT_NE(found.message.find(found.result.keptAt), std::string::npos);
    }
}

TEST(SaveSafety, ASaveThatFindsAJournalFinishesItFirstAndThenRefuses) {
    SaveWork crashed;
    ASSERT_TRUE(crashed.crashAfter(1));
    // A second editor of the same file, opened before the crash, is refused: the file it read has
    // changed once the interrupted save is finished, and it says so.
    crashed.files.faults = {};
    crashed.messages.shown.clear();
    const auto result = saveParty(crashed.roster, crashed.screen, crashed.files, crashed.program.backups);
    EXPECT_EQ(result.recovery.status, RecoveryStatus::Finished);
    EXPECT_EQ(result.result.status, WriteStatus::Changed);
    EXPECT_NE(result.message.find("finished it"), std::string::npos) << result.message;
    EXPECT_EQ(crashed.now(), editedBytes());
}

TEST(SaveSafety, AHeldLockRefusesTheSaveAndTheRestore) {
    SaveWork t;
    t.edit();
    const BackupResult earlier = t.program.backups.copyFile(t.path(), nativeFileSystem());
    ASSERT_TRUE(earlier.ok());
    const SaveLock other = SaveLock::acquire(t.program.backups, t.path());
    ASSERT_TRUE(other.held());
    EXPECT_FALSE(SaveGame(t.program));
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(t.messages.shown[0], "Cannot save \"" + t.path() +
                                       "\": another Gildmere is saving it. Nothing was written; try again when it "
                                       "is done.");
    EXPECT_EQ(t.now(), t.before);
    EXPECT_EQ(t.program.backups.list(t.path()).size(), 1u);
    EXPECT_EQ(t.screen.boxText(kDex, 1), "17");

    std::string found;
    const RestoreResult restored = restoreUnderLock(t.program.backups, t.path(), earlier.id, t.files, found);
    EXPECT_EQ(restored.status, RestoreStatus::Busy);
    EXPECT_NE(restoreFailureMessage(restored, t.path()).find("another Gildmere is saving it"), std::string::npos);
}

// A lock that cannot be taken is never ignored: a save or restore without it could run beside
// another writer, or replace the journal of a save that was cut short.
TEST(SaveSafety, ALockThatCannotBeTakenRefusesTheSaveAndTheRestore) {
    const struct {
        const char* name;
        std::function<void(const fs::path& lock)> plant;
    } rows[] = {
        {"a folder", [](const fs::path& lock) { fs::create_directories(lock); }},
#ifndef _WIN32
        {"a link", [](const fs::path& lock) { fs::create_symlink(lock.parent_path() / "elsewhere", lock); }},
#endif
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        SaveWork t;
        const BackupResult earlier = t.program.backups.copyFile(t.path(), nativeFileSystem());
        ASSERT_TRUE(earlier.ok());
        // A save cut short, whose journal must survive.
        EXPECT_TRUE(t.crashAfter(1));
        const Bytes mixed = t.now();
        const std::string journal = textOf(pathFromUtf8(journalPath(t.program.backups, t.path())));
        const fs::path lock = pathFromUtf8(lockFilePath(t.program.backups, t.path()));
        fs::remove(lock);
        r.plant(lock);

        t.files.faults = {};
        t.messages.shown.clear();
        t.open();
        t.edit();
        EXPECT_FALSE(SaveGame(t.program));
        ASSERT_EQ(t.messages.shown.size(), 1u);
        EXPECT_NE(t.messages.shown[0].find("Gildmere could not lock"), std::string::npos) << t.messages.shown[0];
        EXPECT_NE(t.messages.shown[0].find("nothing was written"), std::string::npos) << t.messages.shown[0];
        EXPECT_EQ(t.now(), mixed);
        EXPECT_EQ(textOf(pathFromUtf8(journalPath(t.program.backups, t.path()))), journal);

        std::string found;
        const RestoreResult restored = restoreUnderLock(t.program.backups, t.path(), earlier.id, t.files, found);
        EXPECT_EQ(restored.status, RestoreStatus::NotLocked);
        EXPECT_NE(restoreFailureMessage(restored, t.path()).find("could not lock"), std::string::npos);
        EXPECT_EQ(t.now(), mixed);
    }
}

// A save whose flushes keep failing is reported failed; no later command finishes it.
TEST(SaveSafety, ASaveReportedFailedIsNeverAppliedLater) {
    SaveWork t;
    t.edit();
    t.files.faults.failSync = 1;
    t.files.faults.failLaterSyncs = true;
    EXPECT_FALSE(SaveGame(t.program));
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_NE(t.messages.shown[0].find("Cannot save"), std::string::npos) << t.messages.shown[0];
    t.files.faults = {};
    // The next use, read-only or not, puts the old values back where they were not confirmed.
    const RecoveryOutcome found = recoverBeforeUse(t.program.backups, t.path(), nativeFileSystem());
    EXPECT_NE(found.result.status, RecoveryStatus::Finished) << found.message;
    EXPECT_NE(found.result.status, RecoveryStatus::SetAside) << found.message;
    EXPECT_EQ(t.now(), t.before);
    EXPECT_FALSE(t.journalThere());
}

TEST(SaveSafety, TheLockIsOneHolderAtATime) {
    const BackupStore store("");
    fixture::TempDir dir;
    const BackupStore backups(utf8FromPath(dir.path() / "backups"));
    const std::string save = utf8FromPath(dir.path() / "BALDUR.GAM");
    EXPECT_EQ(SaveLock::acquire(store, save).state(), SaveLock::State::Unavailable);
    {
        SaveLock first = SaveLock::acquire(backups, save);
        ASSERT_TRUE(first.held());
        EXPECT_EQ(SaveLock::acquire(backups, save, std::chrono::milliseconds(50)).state(), SaveLock::State::Busy);
        // Another save has a lock of its own.
        EXPECT_TRUE(SaveLock::acquire(backups, utf8FromPath(dir.path() / "x" / "BALDUR.GAM")).held());
        // A waiter gets it once the holder lets go.
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            first.release();
        });
        EXPECT_TRUE(SaveLock::acquire(backups, save).held());
        releaser.join();
    }
    EXPECT_TRUE(SaveLock::acquire(backups, save).held());
}

// The file re-read after a refusal: which of the three edits go back in.
TEST(SaveSafety, EditsTheOtherProgramLeftAreAppliedAgain) {
    const struct {
        const char* name;
        std::function<void(fixture::SaveSpec&)> otherProgram;
        std::vector<std::string> left;
    } rows[] = {
        {"another value changed", [](fixture::SaveSpec& s) { s.reputation = 17; }, {}},
        {"the gold changed too", [](fixture::SaveSpec& s) { s.gold = 77; }, {"gold"}},
        {"member 0's Str changed too", [](fixture::SaveSpec& s) { s.members[0].values[kStr] = 13; }, {"0.pcStr"}},
        {"the party shrank to one, its records moved",
         [](fixture::SaveSpec& s) { s.partySize = 1; },
         {"0.pcStr", "1.pcDex"}},
        {"the same value typed there by the game",
         [](fixture::SaveSpec& s) { s.members[1].values[kDex] = 17; },
         {"1.pcDex"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SaveWork t;
        t.edit();
        fixture::SaveSpec theirs = baseSpec();
        row.otherProgram(theirs);
        fixture::writeFile(t.file, fixture::buildSave(theirs));
        t.messages.answers.push_back(true);
        EXPECT_FALSE(SaveGame(t.program));
        ASSERT_EQ(t.messages.asked.size(), 1u);
        ASSERT_EQ(t.messages.shown.size(), 1u);
        const std::string& report = t.messages.shown[0];
        EXPECT_NE(report.find(numberToText(static_cast<std::int32_t>(3 - row.left.size())) + " edit"),
                  std::string::npos)
            << report;
        EXPECT_EQ(report.find("not applied") != std::string::npos, !row.left.empty()) << report;
        if (std::string(row.name) == "the gold changed too") {
            EXPECT_NE(report.find(": gold."), std::string::npos) << report;
        }
        EXPECT_TRUE(t.roster.fileOpen);
        EXPECT_TRUE(editPending(t.roster, t.screen));

        // The next Save writes the edits applied again over the file as the other program left it.
        ASSERT_TRUE(SaveGame(t.program)) << (t.messages.shown.size() > 1 ? t.messages.shown[1] : "");
        fixture::SaveSpec expected = theirs;
        auto set = [&](const std::string& field, auto apply) {
            if (std::find(row.left.begin(), row.left.end(), field) == row.left.end()) apply();
        };
        set("gold", [&] { expected.gold = 5000; });
        set("0.pcStr", [&] { expected.members[0].values[kStr] = 18; });
        set("1.pcDex", [&] { expected.members[1].values[kDex] = 17; });
        EXPECT_EQ(t.now(), fixture::buildSave(expected));
    }
}

TEST(SaveSafety, KeepingTheEditsAfterARefusalChangesNothing) {
    SaveWork t;
    t.edit();
    fixture::SaveSpec theirs = baseSpec();
    theirs.reputation = 17;
    const Bytes changed = fixture::buildSave(theirs);
    fixture::writeFile(t.file, changed);
    t.messages.answers.push_back(false);
    EXPECT_FALSE(SaveGame(t.program));
    ASSERT_EQ(t.messages.asked.size(), 1u);
    EXPECT_NE(t.messages.asked[0].find("Cannot save \"" + t.path() + "\": the file changed on disk"),
              std::string::npos);
    EXPECT_TRUE(t.messages.shown.empty());
    EXPECT_EQ(t.screen.text(TextItem::txtCash), "5000");
    EXPECT_EQ(t.screen.boxText(kDex, 1), "17");
    EXPECT_EQ(t.now(), changed);
    // Saving again asks again.
    EXPECT_FALSE(SaveGame(t.program));
    EXPECT_EQ(t.messages.asked.size(), 2u);
    EXPECT_EQ(t.now(), changed);
}

// Race, gender (with its copy), alignment and the reputation are applied again as the other values
// are, at the places the file's record version gives them, in either game; a value the other
// program changed too is left, with its copy.
TEST(SaveSafety, EditsOfFieldsPlacedByTheRecordVersionAndTheReputationAreAppliedAgain) {
    const int race = fieldIndex("pcRace"), gender = fieldIndex("pcGender"), alignment = fieldIndex("pcAlignment");
    struct Work : fixture::TempFolders, fixture::TestProgram {
        using TempFolders::TempFolders;
    };
    for (Game game : {Game::BaldursGate, Game::IcewindDale}) {
        for (bool genderToo : {false, true}) {
            SCOPED_TRACE(std::string(layoutOf(game).id) + (genderToo ? " gender changed too" : ""));
            const fixture::SaveSpec mine = fixture::defaultSave(game);
            Work t(mine, false);
            t.program.backups = BackupStore(t.backupRoot);
            ASSERT_TRUE(loadSave(t.roster, nativeFileSystem(), t.savePath, game).ok);
            t.screen.setText(TextItem::txtCash, numberToText(t.roster.partyCP));
            t.screen.setText(TextItem::txtReputation, reputationText(t.roster.reputation));
            t.screen.setFileMenus(true);
            ShowPC(t.roster, t.screen, 0);
            t.screen.setBoxText(race, 0, "dwarf");
            t.screen.setBoxText(gender, 0, "female");
            t.screen.setBoxText(alignment, 0, "chaotic evil");
            t.screen.setText(TextItem::txtReputation, "18");

            fixture::SaveSpec theirs = mine;
            theirs.gold = 77;
            if (genderToo) theirs.members[0].values[gender] = 4;
            fixture::writeFile(t.save, fixture::buildSave(theirs));
            t.messages.answers.push_back(true);
            EXPECT_FALSE(SaveGame(t.program));
            ASSERT_EQ(t.messages.shown.size(), 1u);
            const std::string& report = t.messages.shown[0];
            EXPECT_EQ(report.find("Gender") != std::string::npos, genderToo) << report;
            EXPECT_EQ(t.screen.text(TextItem::txtReputation), "18");

            ASSERT_TRUE(SaveGame(t.program)) << (t.messages.shown.size() > 1 ? t.messages.shown[1] : "");
            fixture::SaveSpec expected = theirs;
            expected.members[0].values[race] = 4;
            if (!genderToo) expected.members[0].values[gender] = 2;
            expected.members[0].values[alignment] = 0x33;
            expected.reputation = 180;
            EXPECT_EQ(fixture::readFile(t.save), fixture::buildSave(expected));
        }
    }
}

}  // namespace
}  // namespace gildmere
