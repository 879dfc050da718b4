#include "startup/SaveCommand.h"

#include "backup/Journal.h"
#include "backup/SaveLock.h"
#include "roster/Convert.h"
#include "startup/Commands.h"
#include "startup/GrowCommand.h"
#include "startup/Recovery.h"
#include "startup/Reread.h"
#include "startup/RestoreCommand.h"
#include "view/View.h"

namespace gildmere {

namespace {
// The first box of each dialog and slot whose text would not convert.
std::vector<StoreFailure> uncheckedBoxes(const Roster& r, const Screen& s) {
    std::vector<StoreFailure> failures;
    for (int slot = 0; slot < kSlots; ++slot)
        for (Dialog d : kDialogs)
            if (auto f = checkDialogBoxes(r, s, d, slot)) failures.push_back(std::move(*f));
    return failures;
}

}  // namespace

SaveCommandResult saveParty(Roster& r, Screen& s, FileSystem& files, BackupStore& backups, bool dryRun, bool lockHeld,
                            const GameNames* names) {
    SaveCommandResult out;
    if (!r.fileOpen) {
        out.step = SaveCommandStep::WriteRefused;
        out.message = saveFailureMessage(out.result, r.saveFile);
        return out;
    }
    // A save of an edition we do not know is shown, never written.
    if (r.read.edition == Edition::Unknown) {
        out.step = SaveCommandStep::WriteRefused;
        out.result.status = WriteStatus::UnknownEdition;
        out.message = saveFailureMessage(out.result, r.saveFile);
        return out;
    }

    // A box text that does not convert (one the dialogs did not check) must not be lost silently:
    // the save stops with its message before ShowPC would refill the shown member's boxes, so the
    // text stays where the user can correct it.
    auto failures = uncheckedBoxes(r, s);
    if (failures.empty()) failures = ShowPC(r, s, r.curPC, names);
    if (!failures.empty()) {
        out.step = SaveCommandStep::EditRefused;
        out.message = failureMessages(r, failures, names);
        return out;
    }

    // The gold is converted before the file is opened. A gold that was not read at Open is never
    // written, so its box cannot stop the save.
    if (r.read.partyCP) {
        if (auto refusal = goldFromBox(s, r.partyCP, r.Savecp)) {
            out.step = SaveCommandStep::GoldRefused;
            out.message = std::move(*refusal);
            return out;
        }
    }

    // The reputation likewise: the box's text becomes the value to store, the stored one kept while
    // the box shows what it showed.
    if (r.read.reputation) {
        if (auto refusal = reputationFromBox(s, r.reputation, r.reputation)) {
            out.step = SaveCommandStep::ReputationRefused;
            out.message = std::move(*refusal);
            return out;
        }
    }

    if (dryRun) {
        out.result.status = WriteStatus::Saved;
        out.result.changes = planSave(r, r.Savecp);
        return out;
    }

    ++r.fileNum;
    // One writer at a time, from the checks to the last write. Without a backup folder there is no
    // lock, but no backup either, and the save stops there.
    std::optional<SaveLock> lock;
    if (!lockHeld) {
        lock.emplace(SaveLock::acquire(backups, r.saveFile));
        if (lock->state() == SaveLock::State::Busy) {
            out.step = SaveCommandStep::WriteRefused;
            out.result.status = WriteStatus::Busy;
            out.message = saveFailureMessage(out.result, r.saveFile);
            return out;
        }
        // Never a write without the lock: another writer could be between its checks and its writes.
        if (!lock->held() && !backups.root().empty()) {
            out.step = SaveCommandStep::WriteFailed;
            out.result.status = WriteStatus::IoFailure;
            out.message = notLockedMessage(*lock, backups, r.saveFile);
            return out;
        }
    }
    // A save another Gildmere left unfinished is finished (or set aside) first; the checks below
    // then see the file as it is.
    if (lockHeld || lock->held()) out.recovery = recoverSave(backups, r.saveFile, files);
    // Its journal must not be written over by this save's.
    if (out.recovery.status == RecoveryStatus::Failed) {
        out.step = SaveCommandStep::WriteFailed;
        out.result.status = WriteStatus::IoFailure;
        out.message = recoveryMessage(out.recovery, r.saveFile) + " Nothing was written.";
        return out;
    }

    // The backup copies the file through the handle the save has just checked, so it holds exactly
    // what is about to be written over; it must hold what was read. Then the writes are journalled.
    bool backupTried = false;
    bool journalled = false;
    bool changedWhileCopied = false;
    FileStamp journalledStamp;
    std::string journalError;
    const BeforeWrite backUp = [&](SaveFileHandle& file, std::int64_t size, std::string& reason) {
        backupTried = true;
        // Read once: each piece is compared with what Open read there, hashed and copied. The
        // journal, written into the same folder next, flushes the backup's name with its own.
        const CopyCheck asRead = [&r](std::int64_t at, std::span<const std::uint8_t> piece) {
            return piecesMatchRead(r.read, at, piece);
        };
        out.backup = backups.copy(r.saveFile, file, size, asRead, true);
        reason = out.backup.reason;
        changedWhileCopied = out.backup.status == BackupStatus::Changed;
        if (!out.backup.ok()) return false;
        journalledStamp = file.stamp();
        Journal journal{r.saveFile, out.backup.id, out.backup.sha256, journalledStamp, false, {}};
        for (const FieldChange& c : planSave(r, r.Savecp))
            journal.writes.push_back({c.position, c.oldBytes, c.newBytes});
        if (!writeJournal(backups, journal, journalError)) return false;
        journalled = true;
        return true;
    };
    out.result = writeSave(r, files, r.Savecp, backUp);
    // The journal goes once the writes are on the disk, or once nothing was written after all; it
    // stays when a failed write could not be undone, so that the next run finishes the save.
    const bool fileAsIntended = out.result.ok() || out.result.status != WriteStatus::IoFailure || out.result.restored;
    std::string ignored;
    if (journalled && out.result.ok()) {
        // Found again after a crash, a finished save's journal is recognised and removed then.
        removeJournal(backups, r.saveFile, ignored, false);
    } else if (journalled && fileAsIntended) {
        removeJournal(backups, r.saveFile, ignored);
    } else if (journalled && out.result.restoreWritten) {
        // The user is told the old bytes were written back: no later command may finish this save.
        // Its journal now asks for the old bytes, so that what could not be confirmed is put back.
        // (A journal whose old bytes could not even be written stays as it is: the message says so,
        // and the next use finishes the save and says that.)
        Journal undone{r.saveFile, out.backup.id, out.backup.sha256, journalledStamp, true, {}};
        for (const FieldChange& c : out.result.changes) undone.writes.push_back({c.position, c.oldBytes, c.newBytes});
        writeJournal(backups, undone, ignored);
    }
    if (changedWhileCopied) out.result.status = WriteStatus::Changed;
    if (out.result.status == WriteStatus::Stopped && backupTried) {
        out.step = SaveCommandStep::BackupFailed;
        out.message = journalError.empty()
                          ? backupFailureMessage(out.backup, r.saveFile)
                          : journalFailureMessage(journalPath(backups, r.saveFile), journalError, r.saveFile);
        return out;
    }
    // A failed write that was undone changed the file's time; the next save compares with that.
    if (out.result.stampAfterRestore) r.read.stamp = *out.result.stampAfterRestore;
    if (out.result.ok()) {
        // The file stays open: what was just written is what later edits are measured against.
        adoptSaved(r.read, out.result);
        if (r.read.partyCP) r.partyCP = r.Savecp;
    } else {
        const bool refused = out.result.status == WriteStatus::Changed || out.result.status == WriteStatus::NotFound ||
                             out.result.status == WriteStatus::NoFile ||
                             out.result.status == WriteStatus::UnknownEdition;
        out.step = refused ? SaveCommandStep::WriteRefused : SaveCommandStep::WriteFailed;
        out.message = saveFailureMessage(out.result, r.saveFile);
        if (const std::string found = recoveryMessage(out.recovery, r.saveFile); !found.empty())
            out.message = found + "\n\n" + out.message;
        return out;
    }
    // Older backups go only once the save succeeded, and never the one just made.
    if (backupTried && out.backup.ok()) backups.prune(r.saveFile, out.backup.id);
    return out;
}

std::string saveFailureMessage(const WriteResult& result, const std::string& saveFile) {
    const std::string head = "Cannot save \"" + saveFile + "\": ";
    switch (result.status) {
        case WriteStatus::Saved:
            return {};
        case WriteStatus::NoFile:
            return "No save file is open.";
        case WriteStatus::UnknownEdition:
            return head + "it is not a save of an edition Gildmere knows. Nothing was written.";
        case WriteStatus::Changed:
            return head +
                   "the file changed on disk since it was opened (the game or another program wrote it).\n\n"
                   "Your edits were not written; they are still on screen. To load the file as it is now, "
                   "choose File > Close (it will ask about your edits), then File > Open.";
        case WriteStatus::NotFound:
            return head + result.reason + ". Nothing was written and no file was created.";
        case WriteStatus::Stopped:
            return head + result.reason + ". Nothing was written.";
        case WriteStatus::Busy:
            return head + kAnotherGildmereIsSaving + ". Nothing was written; try again when it is done.";
        case WriteStatus::IoFailure:
            if (result.restored) return head + result.reason + ". The file was left as it was.";
            if (result.restoreWritten)
                return head + result.reason +
                       ". Its previous bytes were written back, but could not be confirmed on "
                       "the disk (" +
                       result.restoreReason + "); open it again to see what it holds.";
            return head + result.reason + ". Its previous bytes could not be put back (" + result.restoreReason +
                   "); open it again to see what it holds.";
    }
    return {};
}

std::string backupFailureMessage(const BackupResult& backup, const std::string& saveFile) {
    const std::string head = "Cannot save \"" + saveFile + "\": ";
    std::string where = backup.path.empty() ? std::string() : " \"" + backup.path + "\"";
    switch (backup.status) {
        case BackupStatus::Made:
            return {};
        case BackupStatus::NoFolder:
            return head + "no backup could be made: " + backup.reason + ". Nothing was written.";
        case BackupStatus::CannotWrite:
        case BackupStatus::OtherSave:
            return head + "the backup" + where + " could not be made: " + backup.reason +
                   ". Nothing was written; your edits are still on screen.";
        case BackupStatus::Changed:
            return head +
                   "the file changed while it was backed up. Nothing was written; your edits are still on "
                   "screen.";
        case BackupStatus::CannotRead:
            return head + "the file could not be read for its backup: " + backup.reason +
                   ". Nothing was written; your edits are still on screen.";
    }
    return {};
}

std::string commandLineSaveMessage(const SaveCommandResult& outcome, const std::string& saveFile) {
    const std::string head = "Cannot save \"" + saveFile + "\": ";
    if (outcome.step == SaveCommandStep::WriteRefused && outcome.result.status == WriteStatus::Changed)
        return head +
               "the file changed on disk since it was read (the game or another program wrote it). Nothing was "
               "written; run the command again to apply it to the file as it is now.";
    if (outcome.step != SaveCommandStep::BackupFailed) return outcome.message;
    const BackupResult& backup = outcome.backup;
    const std::string where = backup.path.empty() ? std::string() : " \"" + backup.path + "\"";
    switch (backup.status) {
        case BackupStatus::Made:
        case BackupStatus::NoFolder:
            return outcome.message;
        case BackupStatus::CannotWrite:
        case BackupStatus::OtherSave:
            return head + "the backup" + where + " could not be made: " + backup.reason + ". Nothing was written.";
        case BackupStatus::Changed:
            return outcome.message;
        case BackupStatus::CannotRead:
            return head + "the file could not be read for its backup: " + backup.reason + ". Nothing was written.";
    }
    return outcome.message;
}

std::string notLockedMessage(const SaveLock& lock, const BackupStore& backups, const std::string& saveFile) {
    return "Cannot save \"" + saveFile + "\": " + lockFailure(lock, backups, saveFile) + "; nothing was written.";
}

std::string journalFailureMessage(const std::string& journal, const std::string& reason, const std::string& saveFile) {
    return "Cannot save \"" + saveFile + "\": the record of the writes \"" + journal +
           "\" could not be made: " + reason + ". Nothing was written; your edits are still on screen.";
}

std::string savedStatus(const SaveCommandResult& saved) {
    const std::size_t count = saved.result.changes.size();
    if (count == 0) return "Saved: the file already held these values, so nothing was written.";
    std::string text = "Saved " + std::to_string(count) + (count == 1 ? " value" : " values");
    if (saved.backup.ok()) text += "; the file as it was is backup " + backupNumber(saved.backup.id);
    return text + ".";
}

bool SaveGame(Program& p) {
    // The menu offers Save only while a file is open.
    if (!p.roster.fileOpen) return false;
    // Edits that grow or shrink a record are saved with the values in one rewrite.
    if (!p.pending.empty()) {
        const std::vector<StructuralEdit> edits = p.pending.edits;
        return SaveGrownGame(p, edits);
    }
    const SaveCommandResult outcome = saveParty(p.roster, p.screen, p.files, p.backups, false, false, &p.names);
    if (!outcome.ok()) {
        // The window stays in the file-open state, so the user can correct the text or retry; a
        // file changed on disk can be read again with the edits applied once more.
        if (outcome.result.status == WriteStatus::Changed)
            offerReread(p, outcome);
        else
            p.messages.show(outcome.message);
        return false;
    }
    // The save stays open, menus and member as they were: later edits are saved by the next Save,
    // and Close, Open and Exit ask about them. The next Save's backup is of the bytes just written.
    p.backups.prepare(p.roster.saveFile);
    p.screen.setStatus(savedStatus(outcome));
    return true;
}

}  // namespace gildmere
