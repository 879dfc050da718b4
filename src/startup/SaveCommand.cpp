#include "SaveCommand.h"

#include "Commands.h"
#include "Convert.h"
#include "View.h"

namespace gildmere {

namespace {
// The first box of each dialog and slot whose text would not convert.
std::vector<StoreFailure> uncheckedBoxes(const Screen& s) {
    std::vector<StoreFailure> failures;
    for (int slot = 0; slot < kSlots; ++slot)
        for (Dialog d : {Dialog::Base, Dialog::SavingThrows, Dialog::Thief})
            if (auto f = checkDialogBoxes(s, d, slot)) failures.push_back(std::move(*f));
    return failures;
}
}  // namespace

std::optional<std::string> goldFromBox(const Screen& s, std::int32_t& gold) {
    const std::string text = s.text(TextItem::txtCash);
    // The file holds the gold unsigned: a negative one would become about four billion in the game.
    const Converted value = textToNumber(text, kGoldMin, kGoldMax, s.decimalSeparator());
    if (!value.ok()) return conversionMessage("Gold:", text, kGoldMin, kGoldMax, value.error);
    gold = value.value;
    return std::nullopt;
}

SaveCommandResult saveParty(Roster& r, Screen& s, FileSystem& files, BackupStore& backups, bool dryRun) {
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
    auto failures = uncheckedBoxes(s);
    if (failures.empty()) failures = ShowPC(r, s, r.curPC);
    if (!failures.empty()) {
        out.step = SaveCommandStep::EditRefused;
        out.message = failureMessages(r, failures);
        return out;
    }

    // The gold is converted before the file is opened. A gold that was not read at Open is never
    // written, so its box cannot stop the save.
    if (r.read.partyCP) {
        if (auto refusal = goldFromBox(s, r.Savecp)) {
            out.step = SaveCommandStep::GoldRefused;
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
    // The backup copies the file through the handle the save has just checked, so it holds exactly
    // what is about to be written over.
    bool backupTried = false;
    const BeforeWrite backUp = [&](SaveFileHandle& file, std::int64_t size, std::string& reason) {
        backupTried = true;
        out.backup = backups.copy(r.saveFile, file, size);
        reason = out.backup.reason;
        return out.backup.ok();
    };
    out.result = writeSave(r, files, r.Savecp, backUp);
    if (out.result.status == WriteStatus::Stopped && backupTried) {
        out.step = SaveCommandStep::BackupFailed;
        out.message = backupFailureMessage(out.backup, r.saveFile);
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
    }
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
            return head + "the backup" + where + " could not be made: " + backup.reason +
                   ". Nothing was written; your edits are still on screen.";
        case BackupStatus::CannotRead:
            return head + "the file could not be read for its backup: " + backup.reason +
                   ". Nothing was written; your edits are still on screen.";
    }
    return {};
}

std::string savedStatus(const SaveCommandResult& saved) {
    const std::size_t count = saved.result.changes.size();
    if (count == 0) return "Saved: the file already held these values, so nothing was written.";
    std::string text = "Saved " + std::to_string(count) + (count == 1 ? " value" : " values");
    if (saved.backup.ok()) text += "; the file as it was is backup " + saved.backup.id;
    return text + ".";
}

bool SaveGame(Program& p) {
    // The menu offers Save only while a file is open.
    if (!p.roster.fileOpen) return false;
    const SaveCommandResult outcome = saveParty(p.roster, p.screen, p.files, p.backups);
    if (!outcome.ok()) {
        // The window stays in the file-open state, so the user can correct the text or retry.
        p.messages.show(outcome.message);
        return false;
    }
    // The save stays open, menus and member as they were: later edits are saved by the next Save,
    // and Close, Open and Exit ask about them.
    p.screen.setStatus(savedStatus(outcome));
    return true;
}

}  // namespace gildmere
