#pragma once
// File > Restore Backup...: the open save's backups, newest first, each with its local time, size,
// gold and member names; Restore puts the chosen one back. The dialog is never wider than its
// screen: a row too long for the list scrolls sideways and shows whole in its tooltip.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "startup/RestoreCommand.h"

class QListWidget;
class QPushButton;

namespace gildmere {

class RestoreDialog : public QDialog {
    Q_OBJECT
public:
    RestoreDialog(QWidget* parent, const std::vector<BackupRow>& rows, const std::string& saveFolder);

    // The id of the selected backup; nullopt when none is selected.
    std::optional<std::string> selectedId() const;

    // Shows the dialog modally: the id chosen, or nullopt after Cancel.
    static std::optional<std::string> choose(QWidget* parent, const std::vector<BackupRow>& rows,
                                             const std::string& saveFolder);

    QListWidget* lstBackups = nullptr;
    QPushButton* cmdRestore = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::vector<std::string> ids_;
};

}  // namespace gildmere
