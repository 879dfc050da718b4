#include "forms/PickerDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "forms/Icons.h"
#include "forms/QtText.h"
#include "forms/WindowBuilder.h"

namespace gildmere {

PickerDialog::PickerDialog(QWidget* parent, ResourcePicker& picker)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      picker_(picker) {
    setObjectName(qs(kPickerWindow.name));
    setWindowTitle(qs(picker.title()));
    setWindowIcon(gildmere::windowIcon(kPickerWindow.icon));
    controls_ = std::make_unique<WindowControls>(kPickerWindow, this, this);
    setFixedSize(toPixels(this, {0, 0, kPickerWindow.clientWidth, kPickerWindow.clientHeight}).size());
    controls_->get<FittedLabel>("lblHeading")->setShownText(qs(picker_.heading()));
    txtSearch = controls_->get<QLineEdit>("txtSearch");
    lstFound = controls_->get<QTreeWidget>("lstFound");
    search();
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { search(); });
    // Esc and the close box are Cancel (QDialog's reject).
    connect(controls_->get<QPushButton>("cmdOK"), &QPushButton::clicked, this, &QDialog::accept);
    connect(controls_->get<QPushButton>("CancelButton"), &QPushButton::clicked, this, &QDialog::reject);
    connect(lstFound, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
}

PickerDialog::~PickerDialog() = default;

void PickerDialog::search() {
    std::vector<std::vector<QString>> cells;
    std::vector<QString> toolTips;
    for (const PickerRow& row : picker_.search(txtSearch->text().toStdString())) {
        cells.push_back({qs(row.name), qs(row.resref)});
        toolTips.push_back(qs(row.name + ", " + row.resref));
    }
    fillList(lstFound, *findControl(kPickerWindow, "lstFound"), cells, toolTips);
    // Enter takes the first match.
    if (lstFound->topLevelItemCount() > 0) lstFound->setCurrentItem(lstFound->topLevelItem(0));
}

PickerAnswer PickerDialog::answer() const {
    QTreeWidgetItem* item = lstFound->currentItem();
    return {txtSearch->text().toStdString(), item ? lstFound->indexOfTopLevelItem(item) : -1};
}

void PickerDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    keepOnScreen(this);
    txtSearch->setFocus();
}

std::optional<PickerAnswer> PickerDialog::pick(QWidget* parent, ResourcePicker& picker) {
    PickerDialog dialog(parent, picker);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.answer();
}

}  // namespace gildmere
