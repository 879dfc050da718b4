#pragma once
// The Save command's work, shared by File > Save and the command-line writer: store the edits,
// convert the gold, back up the file, then write (or only plan) the changes.

#include <cstdint>
#include <optional>
#include <string>

#include "backup/BackupStore.h"
#include "backup/Journal.h"
#include "backup/SaveLock.h"
#include "roster/FileIO.h"
#include "roster/Roster.h"
#include "roster/Saver.h"
#include "view/GameNames.h"
#include "view/Screen.h"

namespace gildmere {

enum class SaveCommandStep {
    Saved,              // written (or, in a dry run, planned)
    EditRefused,        // a box text did not convert; nothing written
    GoldRefused,        // the gold text did not convert; nothing written
    ReputationRefused,  // the reputation text did not convert; nothing written
    WriteRefused,       // the file is not the one that was read, or is gone; nothing written
    BackupFailed,       // no backup could be made; nothing written
    WriteFailed,        // opening, checking or writing failed; see result.restored
};

struct SaveCommandResult {
    SaveCommandStep step = SaveCommandStep::Saved;
    std::string message;  // why nothing was saved; empty when saved
    WriteResult result;   // the write's result; its changes are what was (or would be) written
    BackupResult backup;  // the backup made before the write, when one was made or tried
    // An interrupted save of this file found before the write, and what became of it.
    RecoveryResult recovery;
    bool ok() const { return step == SaveCommandStep::Saved; }
};

// ShowPC(curPC) first, so that every edit shown is in the roster; then the gold text of txtCash
// becomes Savecp; then, once the file is known to be the one read and something will change, the
// whole file is backed up into `backups`, and only then are the planned changes written. A dry run
// stops after planning. Shows no message and leaves the menus alone.
//
// The write happens under the save's lock (SaveLock); `lockHeld` says the caller holds it already
// (from before it read the file). Under the lock an interrupted save of the file is finished first
// (recoverSave), and the writes are journalled between the backup and the first write. `names`: the
// save's names from its game, for the member shown again and the messages.
SaveCommandResult saveParty(Roster& r, Screen& s, FileSystem& files, BackupStore& backups, bool dryRun = false,
                            bool lockHeld = false, const GameNames* names = nullptr);

// What the status line says after a successful save: how many values were written and the backup
// made before, by its number ("Saved 3 values; the file as it was is backup 000042."), short enough
// for the status line.
std::string savedStatus(const SaveCommandResult& saved);

// The message for a failed write, naming the file and the reason. Empty for a successful one.
std::string saveFailureMessage(const WriteResult& result, const std::string& saveFile);

// The message for a save refused because its lock could not be taken (not because another
// Gildmere holds it): "Cannot save "…": Gildmere could not lock "…" (…); nothing was written."
std::string notLockedMessage(const SaveLock& lock, const BackupStore& backups, const std::string& saveFile);

// The message for a journal that could not be written.
std::string journalFailureMessage(const std::string& journal, const std::string& reason, const std::string& saveFile);

// The message for a backup that could not be made, naming the backup and the reason.
std::string backupFailureMessage(const BackupResult& backup, const std::string& saveFile);

// What gildmere-cli set says of a save that did not happen: the same as `outcome.message`, but in
// the words of a command line where the window's would speak of the screen and its menus.
std::string commandLineSaveMessage(const SaveCommandResult& outcome, const std::string& saveFile);

}  // namespace gildmere
