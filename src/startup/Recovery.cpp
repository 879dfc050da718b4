#include "startup/Recovery.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "backup/SaveLock.h"
#include "platform/PathText.h"

namespace gildmere {

RecoveryOutcome recoverBeforeUse(const BackupStore& store, const std::string& savePath, FileSystem& files,
                                 bool lockHeld) {
    RecoveryOutcome out;
    const std::string journal = journalPath(store, savePath);
    std::error_code ec;
    if (journal.empty() || !std::filesystem::exists(pathFromUtf8(journal), ec)) return out;
    std::optional<SaveLock> lock;
    if (!lockHeld) {
        lock.emplace(SaveLock::acquire(store, savePath));
        // The journal belongs to a save that is going on now.
        if (!lock->held()) {
            out.busy = lock->state() == SaveLock::State::Busy;
            return out;
        }
    }
    out.result = recoverSave(store, savePath, files);
    out.message = recoveryMessage(out.result, savePath);
    return out;
}

std::string recoveryMessage(const RecoveryResult& result, const std::string& savePath) {
    const std::string head = "A save of \"" + savePath + "\" was interrupted";
    const std::string before = result.backupId.empty()
                                   ? std::string()
                                   : " Backup " + result.backupId + " holds the file as it was before that save.";
    switch (result.status) {
        case RecoveryStatus::Nothing:
            return {};
        case RecoveryStatus::Finished:
            return head + "; Gildmere has now finished it, so the file holds that save's values." + before;
        case RecoveryStatus::SetAside:
            return head + ", but the file has changed since (" + result.why +
                   "), so Gildmere left it as it is. The record of that save is kept in \"" + result.keptAt + "\"." +
                   before;
        case RecoveryStatus::Failed:
            return head + ", and Gildmere could not finish it: " + result.why +
                   ". It will try again the next time the save is used." + before;
    }
    return {};
}

}  // namespace gildmere
