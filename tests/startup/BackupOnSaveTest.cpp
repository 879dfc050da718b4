// File > Save with its backup, and the question before unsaved edits would be dropped.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>

#include "platform/PathText.h"
#include "roster/Loader.h"
#include "roster/Saver.h"
#include "startup/Commands.h"
#include "startup/RestoreCommand.h"
#include "startup/SaveCommand.h"
#include "support/TempFolders.h"
#include "support/TestProgram.h"
#include "view/View.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;
using fixture::Bytes;

struct QueuedPrompt : SavePrompt {
    std::deque<SaveAnswer> answers;
    std::vector<std::string> asked;
    SaveAnswer ask(std::string_view question) override {
        asked.emplace_back(question);
        const SaveAnswer a = answers.empty() ? SaveAnswer::Cancel : answers.front();
        if (!answers.empty()) answers.pop_front();
        return a;
    }
};

// A save opened into a MemoryScreen, backed up into a folder of its own.
struct SaveWork : fixture::TempFolders, fixture::TestProgram {
    SaveWork() : TempFolders(fixture::defaultSave(Game::BaldursGate), false) {
        EXPECT_TRUE(loadSave(roster, nativeFileSystem(), file.string(), Game::BaldursGate).ok);
        screen.setText(TextItem::txtCash, numberToText(roster.partyCP));
        screen.setText(TextItem::txtReputation, reputationText(roster.reputation));
        screen.setFileMenus(true);
        program.backups = BackupStore(backupRoot);
    }
    // An edit of member 0's Str, as a dialog's OK leaves it.
    void editStr() {
        ShowPC(roster, screen, 0);
        screen.setBoxText(fieldIndex("pcStr"), 0, "18");
    }
    std::vector<BackupInfo> backups() { return program.backups.list(file.string()); }
    Bytes now() const { return fixture::readFile(file); }

    const fs::path& file = save;
    Bytes before = fixture::readFile(file);
};

struct BackupOnSave : testing::Test, SaveWork {};

TEST_F(BackupOnSave, TheFileAsItWasIsBackedUpBeforeItIsWritten) {
    editStr();
    ASSERT_TRUE(SaveGame(program)) << (messages.shown.empty() ? "" : messages.shown[0]);
    ASSERT_EQ(backups().size(), 1u);
    EXPECT_EQ(fixture::readFile(pathFromUtf8(backups()[0].path)), before);
    EXPECT_NE(now(), before);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(BackupOnSave, NoBackupWhenNothingIsWritten) {
    // An unchanged save.
    ASSERT_TRUE(SaveGame(program));
    EXPECT_TRUE(backups().empty());
    // A dry run of an edit.
    ASSERT_TRUE(loadSave(roster, nativeFileSystem(), file.string(), Game::BaldursGate).ok);
    editStr();
    EXPECT_TRUE(saveParty(roster, screen, files, program.backups, true).ok());
    // A save refused because the file changed on disk.
    Bytes changed = before;
    changed[0x18] ^= 1;
    fixture::writeFile(file, changed);
    EXPECT_FALSE(SaveGame(program));
    EXPECT_TRUE(backups().empty());
    EXPECT_EQ(now(), changed);
    // A save refused because its edition is not one Gildmere knows.
    fixture::SaveSpec unknown = fixture::defaultSave(Game::BaldursGate);
    unknown.signature = "GAMEV1.0";
    const Bytes unknownBytes = fixture::buildSave(unknown);
    fixture::writeFile(file, unknownBytes);
    ASSERT_TRUE(loadSave(roster, nativeFileSystem(), file.string(), Game::BaldursGate).ok);
    screen.setText(TextItem::txtCash, "1500");
    EXPECT_FALSE(SaveGame(program));
    EXPECT_TRUE(backups().empty());
    EXPECT_EQ(now(), unknownBytes);
}

TEST_F(BackupOnSave, ABackupThatCannotBeMadeStopsTheSave) {
    const struct {
        const char* name;
        std::function<void(SaveWork&)> arrange;
        std::string says;  // part of the message
    } rows[] = {
        // The save's lock lives in that folder too: it is the first thing that cannot be made.
        {"the backup folder is a file",
         [](SaveWork& t) {
             fixture::writeFile(t.dir.path() / "blocked", {1});
             t.program.backups = BackupStore(utf8FromPath(t.dir.path() / "blocked"));
         },
         "Gildmere could not lock"},
        {"the save cannot be read for its copy",
         [](SaveWork& t) {
             // Save's own check reads every field read at Open (in windows of many); the copy's
             // first read comes next.
             fixture::FaultyFileSystem counting(nativeFileSystem());
             std::string error;
             auto file = counting.open(utf8FromPath(t.file), OpenMode::Read, error);
             ASSERT_TRUE(file && matchesRead(t.roster.read, *file, error)) << error;
             t.files.faults.failRead = counting.counts.reads + 1;
         },
         "could not be read for its backup: Input/output error"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SaveWork t;
        t.editStr();
        row.arrange(t);
        EXPECT_FALSE(SaveGame(t.program));
        ASSERT_EQ(t.messages.shown.size(), 1u);
        const std::string& message = t.messages.shown[0];
        EXPECT_NE(message.find(row.says), std::string::npos) << message;
        EXPECT_TRUE(message.find("Nothing was written") != std::string::npos ||
                    message.find("nothing was written") != std::string::npos)
            << message;
        if (std::string(row.name) == "the backup folder is a file") {
            EXPECT_NE(message.find(t.program.backups.folderFor(t.file.string())), std::string::npos) << message;
        }
        EXPECT_EQ(t.now(), t.before);
        EXPECT_TRUE(t.screen.fileMenus());
        EXPECT_TRUE(t.roster.fileOpen);
        EXPECT_EQ(t.screen.boxText(fieldIndex("pcStr"), 0), "18");
    }
}

TEST_F(BackupOnSave, BeforeClosingEditsAreSavedDiscardedOrKept) {
    const struct {
        const char* name;
        bool edit;
        SaveAnswer answer;
        bool saveFails;
        bool mayClose;
        bool written;
    } rows[] = {
        {"nothing pending", false, SaveAnswer::Cancel, false, true, false},
        {"Save", true, SaveAnswer::Save, false, true, true},
        {"Save that fails", true, SaveAnswer::Save, true, false, false},
        {"Discard", true, SaveAnswer::Discard, false, true, false},
        {"Cancel", true, SaveAnswer::Cancel, false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SaveWork t;
        if (row.edit) t.editStr();
        if (row.saveFails) t.files.faults.openError = "Permission denied";
        QueuedPrompt prompt;
        prompt.answers.push_back(row.answer);
        EXPECT_EQ(mayDropEdits(t.program, prompt), row.mayClose);
        if (row.edit) {
            ASSERT_EQ(prompt.asked.size(), 1u);
            EXPECT_EQ(prompt.asked[0], "Save changes to the party in \"Party\" before closing?");
        } else {
            EXPECT_TRUE(prompt.asked.empty());
        }
        EXPECT_EQ(t.now() != t.before, row.written);
        EXPECT_EQ(t.messages.shown.size(), row.saveFails ? 1u : 0u);
        EXPECT_EQ(t.backups().size(), row.written ? 1u : 0u);
    }
}

// Save-then-edit-then-Exit: the save stays open after Save, an unchanged window closes without a
// question, and an edit made after the Save is asked about and saved on Save.
TEST_F(BackupOnSave, AfterASaveALaterEditIsAskedAboutAndTheStatusSaysWhatWasSaved) {
    editStr();
    ASSERT_TRUE(SaveGame(program));
    ASSERT_EQ(backups().size(), 1u);
    ASSERT_EQ(backups()[0].id.substr(0, 7), "000001-");
    EXPECT_EQ(screen.status(), "Saved 1 value; the file as it was is backup 000001.");
    QueuedPrompt prompt;
    EXPECT_TRUE(mayDropEdits(program, prompt));
    EXPECT_TRUE(prompt.asked.empty());

    // The status stays while nothing is pending and goes with the first edit.
    boxEdited(roster, screen);
    EXPECT_FALSE(screen.status().empty());
    screen.setText(TextItem::txtCash, "4321");
    boxEdited(roster, screen);
    EXPECT_EQ(screen.status(), "");

    prompt.answers = {SaveAnswer::Cancel, SaveAnswer::Save};
    EXPECT_FALSE(mayDropEdits(program, prompt));
    EXPECT_TRUE(mayDropEdits(program, prompt));
    EXPECT_EQ(prompt.asked.size(), 2u);
    Roster reread;
    ASSERT_TRUE(loadSave(reread, nativeFileSystem(), file.string(), Game::BaldursGate).ok);
    EXPECT_EQ(reread.partyCP, 4321);
    EXPECT_EQ(reread.pcStr[0], 18);
    EXPECT_EQ(backups().size(), 2u);
    EXPECT_TRUE(messages.shown.empty());
    // The second backup holds what the first Save wrote (read and hashed after it, while the
    // player edited) under the checksum of those bytes.
    for (BackupInfo b : backups()) EXPECT_TRUE(program.backups.verify(b, file.string(), files)) << b.damaged;
}

TEST_F(BackupOnSave, RestoreOpensTheRestoredSaveAgain) {
    editStr();
    ASSERT_TRUE(SaveGame(program));
    const Bytes saved = now();
    const auto rows = backupRows(program.backups, file.string(), Game::BaldursGate, files);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].readable);
    EXPECT_EQ(rows[0].gold, roster.partyCP);
    EXPECT_EQ(rows[0].names.size(), 6u);
    EXPECT_NE(rows[0].text().find(" bytes   gold "), std::string::npos) << rows[0].text();

    ASSERT_TRUE(RestoreSaveGame(program, rows[0].info.id));
    EXPECT_EQ(now(), before);
    EXPECT_TRUE(roster.fileOpen);
    EXPECT_TRUE(screen.fileMenus());
    EXPECT_EQ(roster.pcStr[0], before[static_cast<std::size_t>(roster.PCOffset[0] + 0x238)]);
    // The saved state is a backup now, and restoring it brings the edit back.
    const auto after = backups();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(fixture::readFile(pathFromUtf8(after[0].path)), saved);
    // The status line says what was done, the backups by their numbers.
    EXPECT_EQ(rows[0].info.id.substr(0, 7), "000001-");
    EXPECT_EQ(after[0].id.substr(0, 7), "000002-");
    EXPECT_EQ(screen.status(),
              "Restored backup 000001 of " + roster.saveFolder + "; the save as it was is backup 000002.");

    EXPECT_FALSE(RestoreSaveGame(program, "19990101-000000.000"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Cannot restore \"" + file.string() + "\": it has no backup \"19990101-000000.000\".");
}

// A restore that cannot write the save says why, in one message, and keeps the save as it was and open.
TEST_F(BackupOnSave, ARestoreThatCannotWriteSaysWhyAndKeepsTheSaveOpen) {
    editStr();
    ASSERT_TRUE(SaveGame(program));
    const Bytes saved = now();
    const std::string gold = screen.text(TextItem::txtCash);
    const std::string id = backups().at(0).id;
    files.faults.failNewFile = files.counts.newFiles + 1;
    files.faults.newFileStep = fixture::NewFileStep::Write;
    files.faults.newFileError = "No space left on device";

    EXPECT_FALSE(RestoreSaveGame(program, id));
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Cannot restore \"" + file.string() +
                                                       "\": No space left on device. The file was left as it was."});
    EXPECT_EQ(now(), saved);
    EXPECT_TRUE(roster.fileOpen);
    EXPECT_EQ(screen.text(TextItem::txtCash), gold);
}

// A save whose write fails after its backup prunes nothing: twenty of them leave the earlier
// states in the history, and the next save that succeeds keeps the backup it made.
TEST_F(BackupOnSave, FailedSavesKeepTheHistory) {
    for (int i = 0; i < BackupStore::kKeep; ++i) {
        Bytes state = before;
        state[0x18] = static_cast<std::uint8_t>(i);
        fixture::writeFile(file, state);
        ASSERT_TRUE(program.backups.copyFile(file.string(), nativeFileSystem()).ok());
    }
    const auto earlier = backups();
    fixture::writeFile(file, before);
    for (int attempt = 0; attempt < 20; ++attempt) {
        ASSERT_TRUE(loadSave(roster, nativeFileSystem(), file.string(), Game::BaldursGate).ok);
        roster.fileOpen = true;
        editStr();
        files.faults.failWrite = 1;
        files.faults.failLaterWrites = false;
        ASSERT_FALSE(saveParty(roster, screen, files, program.backups).ok());
        files.counts = {};
    }
    EXPECT_EQ(now(), before);
    auto after = backups();
    ASSERT_EQ(after.size(), earlier.size() + 1);
    after.erase(after.begin());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].id, earlier[i].id);

    files.faults = {};
    ASSERT_TRUE(loadSave(roster, nativeFileSystem(), file.string(), Game::BaldursGate).ok);
    roster.fileOpen = true;
    editStr();
    const SaveCommandResult saved = saveParty(roster, screen, files, program.backups);
    ASSERT_TRUE(saved.ok()) << saved.message;
    EXPECT_EQ(backups().size(), static_cast<std::size_t>(BackupStore::kKeep));
    EXPECT_EQ(backups().front().id, saved.backup.id);
}

TEST(BackupRows, SizesAreNeverCutTo32Bits) {
    BackupRow row;
    row.info.size = std::int64_t{5} << 30;
    row.localTime = "2026-12-13 11:15:02";
    EXPECT_EQ(row.text(), "2026-12-13 11:15:02   5368709120 bytes   (not readable as a save)");
    row.info.damaged = "it is empty";
    EXPECT_EQ(row.text(), "2026-12-13 11:15:02   5368709120 bytes   (damaged: it is empty)");
}

}  // namespace
}  // namespace gildmere
