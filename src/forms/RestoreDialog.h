#pragma once
// File > Restore Backup..., built from kRestoreWindow: the open save's backups, newest first, one a
// row with its local time, size, gold and member names in columns the user can widen; Restore
// (Enter, or a double click) puts the picked one back. The dialog is never larger than its screen:
// a row too long for the list scrolls sideways and shows whole in its tooltip.

#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "startup/RestoreCommand.h"

class QPushButton;
class QTreeWidget;

namespace gildmere {

class WindowControls;

class RestoreDialog : public QDialog {
    Q_OBJECT
public:
    RestoreDialog(QWidget* parent, const std::vector<BackupRow>& rows, const std::string& saveFolder);
    ~RestoreDialog() override;

    // The id of the backup the picked row restores; nullopt when no row is picked.
    std::optional<std::string> selectedId() const;

    // Shows the dialog modally: the id chosen, or nullopt after Cancel.
    static std::optional<std::string> choose(QWidget* parent, const std::vector<BackupRow>& rows,
                                             const std::string& saveFolder);

    QTreeWidget* lstBackups = nullptr;
    QPushButton* cmdRestore = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int pickedRow() const;

    std::vector<BackupRow> rows_;
    std::unique_ptr<WindowControls> controls_;
};

}  // namespace gildmere
