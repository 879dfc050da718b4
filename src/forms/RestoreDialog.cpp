#include "forms/RestoreDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "forms/Icons.h"
#include "forms/QtText.h"
#include "forms/WindowBuilder.h"

namespace gildmere {

RestoreDialog::RestoreDialog(QWidget* parent, const std::vector<BackupRow>& rows, const std::string& saveFolder)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      rows_(rows) {
    setObjectName(qs(kRestoreWindow.name));
    setWindowTitle(qs(kRestoreWindow.caption));
    setWindowIcon(gildmere::windowIcon(kRestoreWindow.icon));
    controls_ = std::make_unique<WindowControls>(kRestoreWindow, this, this);
    setFixedSize(toPixels(this, {0, 0, kRestoreWindow.clientWidth, kRestoreWindow.clientHeight}).size());

    controls_->get<QLabel>("lblBackups")->setText(qs(backupListHeading(saveFolder)));
    lstBackups = controls_->get<QTreeWidget>("lstBackups");
    cmdRestore = controls_->get<QPushButton>("cmdRestore");
    CancelButton = controls_->get<QPushButton>("CancelButton");

    std::vector<std::vector<QString>> cells;
    std::vector<QString> toolTips;
    for (const BackupRow& row : rows_) {
        std::vector<QString>& line = cells.emplace_back();
        for (const std::string& cell : row.cells()) line.push_back(qs(cell));
        toolTips.push_back(qs(row.text()));
    }
    fillList(lstBackups, *findControl(kRestoreWindow, "lstBackups"), cells, toolTips);
    if (!rows_.empty()) lstBackups->setCurrentItem(lstBackups->topLevelItem(0));

    // Esc and the close box are Cancel (QDialog's reject).
    connect(cmdRestore, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstBackups, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(lstBackups, &QTreeWidget::currentItemChanged, this,
            [this] { cmdRestore->setEnabled(selectedId().has_value()); });
    cmdRestore->setEnabled(selectedId().has_value());
}

RestoreDialog::~RestoreDialog() = default;

void RestoreDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    keepOnScreen(this);
    lstBackups->setFocus();
}

int RestoreDialog::pickedRow() const {
    QTreeWidgetItem* item = lstBackups->currentItem();
    return item ? lstBackups->indexOfTopLevelItem(item) : -1;
}

std::optional<std::string> RestoreDialog::selectedId() const { return backupAt(rows_, pickedRow()); }

std::optional<std::string> RestoreDialog::choose(QWidget* parent, const std::vector<BackupRow>& rows,
                                                 const std::string& saveFolder) {
    RestoreDialog dialog(parent, rows, saveFolder);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedId();
}

}  // namespace gildmere
