#include "forms/EditDialog.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "forms/Icons.h"
#include "forms/PictureBox.h"
#include "forms/QtText.h"
#include "forms/WindowBuilder.h"

namespace gildmere {

EditDialog::EditDialog(Dialog kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      kind_(kind) {
    const WindowLayout& layout = dialogWindow(kind);
    setObjectName(qs(layout.name));
    setWindowTitle(qs(layout.caption));
    setWindowIcon(gildmere::windowIcon(layout.icon));
    setModal(true);
    controls_ = std::make_unique<WindowControls>(layout, this, this);
    setFixedSize(toPixels(this, {0, 0, layout.clientWidth, layout.clientHeight}).size());

    // Enter presses a button only while it has the focus (keyPressEvent), so neither is a default.
    connect(controls_->get<QPushButton>("OKButton"), &QPushButton::clicked, this, &EditDialog::okClicked);
    connect(controls_->get<QPushButton>("CancelButton"), &QPushButton::clicked, this, &EditDialog::reject);
    for (const ControlLayout& c : layout.controls)
        if (c.kind == ControlKind::Button && c.name != "OKButton" && c.name != "CancelButton")
            connect(controls_->get<QPushButton>(c.name), &QPushButton::clicked, this,
                    [this, name = qs(c.name)] { emit buttonClicked(name); });
    for (int row = 0; row < kBoxRowCount; ++row)
        for (int slot = 0; slot < kSlots; ++slot)
            if (QWidget* b = controls_->boxWidget(row, slot)) b->installEventFilter(this);

    // The client area goes to its own place on the screen rather than centred on the main window.
    placeWindow(this, layout);
}

EditDialog::~EditDialog() = default;

QWidget* EditDialog::boxWidget(int row, int slot) const { return controls_->boxWidget(row, slot); }

void EditDialog::setLabelText(std::string_view label, const QString& text) {
    if (auto* l = controls_->get<FittedLabel>(label)) l->setShownText(text);
}

void EditDialog::setControlShown(std::string_view name, bool shown) {
    if (findControl(dialogWindow(kind_), name)) controls_->control(name)->setVisible(shown);
}

QLineEdit* EditDialog::box(int row, int slot) const { return controls_->box(row, slot); }

QComboBox* EditDialog::list(int row, int slot) const { return controls_->list(row, slot); }

PictureBox* EditDialog::picture() const { return controls_->get<PictureBox>("imgCurPC"); }

void EditDialog::setRowCaption(int row, const QString& caption) {
    if (!isProficiencyRow(row)) return;
    if (auto* label = controls_->get<FittedLabel>(kProficiencyLabelNames[proficiencyIndex(row)]))
        label->setShownText(caption);
    for (int slot = 0; slot < kSlots; ++slot)
        if (QWidget* b = controls_->boxWidget(row, slot)) b->setAccessibleName(caption);
}

void EditDialog::reject() {
    emit cancelled();
    QDialog::reject();
}

void EditDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    keepOnScreen(this);
    if (event->spontaneous()) return;
    emit showing();
    controls_->control("OKButton")->setFocus(Qt::OtherFocusReason);
}

void EditDialog::keyPressEvent(QKeyEvent* event) {
    // Esc presses nothing: the dialog is left through OK or Cancel only.
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->window() == this)
            button->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool EditDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && isVisible()) {
        // Only a move to another control counts: not a context menu, not another window.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            const QVariant row = watched->property(kRowProperty);
            const QVariant slot = watched->property(kSlotProperty);
            if (row.isValid() && slot.isValid()) emit boxLeft(row.toInt(), slot.toInt());
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace gildmere
