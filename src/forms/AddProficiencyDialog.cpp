/*
 * Asks for one weapon class and a number of stars to give from an offer. The static ask() builds
 * the dialog on the stack, runs it modally and hands back the answer. A change of the selected row
 * or of the stars text leads to check(), which puts the current answer() through
 * proficiencyProblem and sets the message and the OK button from the result. The offer is held by
 * reference, so it has to outlive the dialog.
 */
#include "forms/AddProficiencyDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "forms/Icons.h"
#include "forms/QtText.h"
#include "forms/WindowBuilder.h"

namespace gildmere {

AddProficiencyDialog::AddProficiencyDialog(QWidget* parent, const ProficiencyOffer& offer)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      offer_(offer) {
    const WindowLayout& layout = kAddProficiencyWindow;
    setObjectName(qs(layout.name));
    setWindowTitle(qs(layout.caption));
    setWindowIcon(gildmere::windowIcon(layout.icon));
    controls_ = std::make_unique<WindowControls>(layout, this, this);
    setFixedSize(toPixels(this, {0, 0, layout.clientWidth, layout.clientHeight}).size());
    controls_->get<FittedLabel>("lblHeading")->setShownText(qs(offer.heading));
    list_ = controls_->get<QTreeWidget>("lstProficiencies");
    stars_ = controls_->get<QLineEdit>("txtStars");
    std::vector<std::vector<QString>> cells;
    std::vector<QString> toolTips;
    for (const auto& row : offer.cells()) {
        cells.push_back({qs(row[0]), qs(row[1])});
        // A row of "Axe" and "3" gets the tip "Axe, at most 3 stars".
        toolTips.push_back(qs(row[0] + ", at most " + row[1] + " stars"));
    }
    fillList(list_, *findControl(layout, "lstProficiencies"), cells, toolTips);
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
    stars_->setText(QStringLiteral("1"));
    // Connected only once the first row is selected and the stars read "1", so filling the form
    // does not run check() on half-set controls; the call at the end of the constructor does it
    // once.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] { check(); });
    connect(stars_, &QLineEdit::textChanged, this, [this] { check(); });
    connect(controls_->get<QPushButton>("cmdOK"), &QPushButton::clicked, this, &QDialog::accept);
    connect(controls_->get<QPushButton>("CancelButton"), &QPushButton::clicked, this, &QDialog::reject);
    check();
}

AddProficiencyDialog::~AddProficiencyDialog() = default;

ProficiencyAnswer AddProficiencyDialog::answer() const {
    QTreeWidgetItem* item = list_->currentItem();
    // With no row selected the index is -1, and the stars go out as typed, unparsed; judging both
    // is left to proficiencyProblem.
    return {item ? list_->indexOfTopLevelItem(item) : -1, stars_->text().toStdString()};
}

void AddProficiencyDialog::check() {
    const std::string problem = proficiencyProblem(offer_, answer());
    controls_->get<QLabel>("lblProblem")->setText(qs(problem));
    controls_->get<QPushButton>("cmdOK")->setEnabled(problem.empty());
}

void AddProficiencyDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    keepOnScreen(this);
    list_->setFocus();
}

std::optional<ProficiencyAnswer> AddProficiencyDialog::ask(QWidget* parent, const ProficiencyOffer& offer) {
    AddProficiencyDialog dialog(parent, offer);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // OK is greyed while there is a problem; an answer with one is never given.
    if (!proficiencyProblem(offer, dialog.answer()).empty()) return std::nullopt;
    return dialog.answer();
}

}  // namespace gildmere
