#include "RestoreCommand.h"

#include "BackupNames.h"
#include "Convert.h"
#include "Layout.h"
#include "Loader.h"
#include "View.h"

namespace gildmere {

std::string BackupRow::text() const {
    std::string line = localTime + "   " + numberToText(static_cast<std::int32_t>(info.size)) + " bytes";
    if (!readable) return line + "   (not readable as a save)";
    line += "   gold " + numberToText(gold);
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    if (!list.empty()) line += "   " + list;
    return line;
}

std::vector<BackupRow> backupRows(const BackupStore& store, const std::string& savePath, Game game, FileSystem& files) {
    std::vector<BackupRow> rows;
    for (const BackupInfo& info : store.list(savePath)) {
        BackupRow row;
        row.info = info;
        row.localTime = localTimeText(info.utcMs);
        Roster r;
        if (loadSave(r, files, info.path, game).ok) {
            row.readable = true;
            row.gold = r.partyCP;
            const int members = r.read.partyCount ? std::min<int>(r.partyCount, kSlots) : 0;
            for (int slot = 0; slot < members; ++slot) {
                if (std::string name = memberName(r, slot); !name.empty()) row.names.push_back(std::move(name));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string noBackupsMessage(const std::string& savePath) {
    return "There are no backups of \"" + savePath +
           "\" yet. Gildmere makes one before every save that changes the file.";
}

std::string restoreFailureMessage(const RestoreResult& result, const std::string& savePath) {
    const std::string head = "Cannot restore \"" + savePath + "\": ";
    switch (result.status) {
        case RestoreStatus::Restored:
            return {};
        case RestoreStatus::UnknownId:
            return head + "it has no backup \"" + result.from.id + "\".";
        case RestoreStatus::NotBackedUp:
            return head + "the file as it is now could not be backed up first (\"" + result.path +
                   "\": " + result.reason + "). Nothing was written.";
        case RestoreStatus::CannotRead:
            return head + "the backup \"" + result.path + "\" cannot be read: " + result.reason +
                   ". Nothing was written.";
        case RestoreStatus::CannotWrite:
            return head + result.reason + ". The file was left as it was.";
    }
    return {};
}

std::string restoreReport(const RestoreResult& result, const std::string& savePath) {
    std::string text = "restored " + savePath + " from backup " + result.from.id;
    if (result.before.ok())
        text += "\nthe file as it was is backup " + result.before.id + " (" + result.before.path + ")";
    return text;
}

bool RestoreSaveGame(Program& p, const std::string& id) {
    const std::string path = p.roster.saveFile;
    const RestoreResult restored = restoreBackup(p.backups, path, id, p.files);
    if (!restored.ok()) {
        p.messages.show(restoreFailureMessage(restored, path));
        return false;
    }
    // The restored file is opened again as Open would open it.
    CloseGame(p);
    OpenSaveGameFile(p, path);
    return true;
}

}  // namespace gildmere
