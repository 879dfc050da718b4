#include "forms/RestoreDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/WindowBuilder.h"

namespace gildmere {

RestoreDialog::RestoreDialog(QWidget* parent, const std::vector<BackupRow>& rows, const std::string& saveFolder)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmRestore"));
    setWindowTitle(QStringLiteral("Restore Backup"));

    auto* label = new QLabel(
        QStringLiteral("Backups of \"%1\", newest first. The save as it is now is backed up before it is replaced.")
            .arg(QString::fromStdString(saveFolder)),
        this);
    label->setObjectName(QStringLiteral("lblBackups"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);

    lstBackups = new QListWidget(this);
    lstBackups->setObjectName(QStringLiteral("lstBackups"));
    lstBackups->setAccessibleName(QStringLiteral("Backups"));
    for (const BackupRow& row : rows) {
        const QString text = QString::fromStdString(row.text());
        auto* item = new QListWidgetItem(text, lstBackups);
        item->setToolTip(text);
        ids_.push_back(row.info.id);
    }
    // Wide enough for the longest row, unless that would make the dialog wider than the screen's
    // available area (with room for the window's frame and the dialog's margins).
    int widest = lstBackups->sizeHintForColumn(0) + 40;
    if (const QScreen* screen = parent ? parent->screen() : this->screen())
        widest = std::min(widest, screen->availableGeometry().width() - 80);
    lstBackups->setMinimumWidth(std::max(widest, 200));
    lstBackups->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (!rows.empty()) lstBackups->setCurrentRow(0);

    auto* buttons = new QDialogButtonBox(this);
    cmdRestore = buttons->addButton(QStringLiteral("&Restore"), QDialogButtonBox::AcceptRole);
    cmdRestore->setObjectName(QStringLiteral("cmdRestore"));
    CancelButton = buttons->addButton(QDialogButtonBox::Cancel);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lstBackups, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(lstBackups, &QListWidget::currentRowChanged, this, [this](int row) { cmdRestore->setEnabled(row >= 0); });
    cmdRestore->setEnabled(lstBackups->currentRow() >= 0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(lstBackups);
    layout->addWidget(buttons);
}

void RestoreDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    keepOnScreen(this);
}

std::optional<std::string> RestoreDialog::selectedId() const {
    const int row = lstBackups->currentRow();
    if (row < 0 || row >= static_cast<int>(ids_.size())) return std::nullopt;
    return ids_[static_cast<std::size_t>(row)];
}

std::optional<std::string> RestoreDialog::choose(QWidget* parent, const std::vector<BackupRow>& rows,
                                                 const std::string& saveFolder) {
    RestoreDialog dialog(parent, rows, saveFolder);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedId();
}

}  // namespace gildmere
