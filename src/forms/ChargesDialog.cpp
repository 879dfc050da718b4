/*
 * Lets the user edit three charge texts and hands them back as plain strings. The static ask()
 * fills a dialog on the stack from the starting texts, runs it modally and reads the boxes once it
 * is accepted. Until then a change in one box makes check() gather all three through texts(), pass
 * them to chargesProblem and refresh the message and the OK button.
 */
#include "forms/ChargesDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "forms/Icons.h"
#include "forms/QtText.h"
#include "forms/WindowBuilder.h"

namespace gildmere {

namespace {
// A name's position here is also its index in ChargeTexts, both for filling and for reading.
constexpr std::array<std::string_view, 3> kBoxes = {"txtCharge1", "txtCharge2", "txtCharge3"};
}  // namespace

ChargesDialog::ChargesDialog(QWidget* parent, const ChargeTexts& start)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(qs(kChargesWindow.name));
    setWindowTitle(qs(kChargesWindow.caption));
    setWindowIcon(gildmere::windowIcon(kChargesWindow.icon));
    controls_ = std::make_unique<WindowControls>(kChargesWindow, this, this);
    setFixedSize(toPixels(this, {0, 0, kChargesWindow.clientWidth, kChargesWindow.clientHeight}).size());
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        auto* box = controls_->get<QLineEdit>(kBoxes[i]);
        box->setText(qs(start[i]));
        // Connected after the text is set, so the starting values cause no checks of their own;
        // the check() after the loop sees all three boxes filled.
        connect(box, &QLineEdit::textChanged, this, [this] { check(); });
    }
    connect(controls_->get<QPushButton>("cmdOK"), &QPushButton::clicked, this, &QDialog::accept);
    connect(controls_->get<QPushButton>("CancelButton"), &QPushButton::clicked, this, &QDialog::reject);
    check();
}

ChargesDialog::~ChargesDialog() = default;

ChargeTexts ChargesDialog::texts() const {
    ChargeTexts out;
    for (std::size_t i = 0; i < kBoxes.size(); ++i) out[i] = controls_->get<QLineEdit>(kBoxes[i])->text().toStdString();
    return out;
}

void ChargesDialog::check() {
    const std::string problem = chargesProblem(texts());
    controls_->get<QLabel>("lblProblem")->setText(qs(problem));
    controls_->get<QPushButton>("cmdOK")->setEnabled(problem.empty());
}

void ChargesDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    keepOnScreen(this);
    auto* first = controls_->get<QLineEdit>(kBoxes[0]);
    first->setFocus();
    // With the old text selected, typing replaces the first charge at once.
    first->selectAll();
}

std::optional<ChargeTexts> ChargesDialog::ask(QWidget* parent, const ChargeTexts& start) {
    ChargesDialog dialog(parent, start);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.texts();
}

}  // namespace gildmere
