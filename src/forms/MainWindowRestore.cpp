// frmMain's backup restore and the question before edits would be dropped.

#include "forms/MainWindow.h"
#include "forms/RestoreDialog.h"
#include "startup/RestoreCommand.h"

namespace gildmere {

bool frmMain::mayEndWork() { return mayDropEdits(program_, savePrompt_); }

void frmMain::restoreBackup() {
    const std::vector<BackupRow> rows = backupRows(program_.backups, roster_.saveFile, roster_.game, program_.files);
    if (rows.empty()) {
        messages_.show(noBackupsMessage(roster_.saveFile));
        return;
    }
    const auto id = backupPicker_ ? backupPicker_(rows) : RestoreDialog::choose(this, rows, roster_.saveFolder);
    if (!id || !mayEndWork()) return;
    RestoreSaveGame(program_, *id);
}

}  // namespace gildmere
