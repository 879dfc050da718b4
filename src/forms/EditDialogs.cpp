#include "forms/EditDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <map>
#include <stdexcept>

#include "forms/EditDialog.h"
#include "forms/PictureBox.h"
#include "forms/QtText.h"
#include "view/EditDialogModel.h"
#include "view/View.h"
#include "view/WindowLayouts.h"

namespace gildmere {

struct EditDialogs::Impl {
    QWidget* mainWindow = nullptr;
    // A dialog is created on first use: until then its boxes are empty, and what is set on them
    // waits here.
    std::array<QPointer<EditDialog>, kDialogCount> dialogs;
    std::array<std::array<bool, kSlots>, kBoxRowCount> visible{};
    std::array<std::array<bool, kSlots>, kBoxRowCount> readOnly{};
    std::array<std::array<bool, kSlots>, kBoxRowCount> enabled{};
    std::array<QString, kBoxRowCount> captions;
    QString note;
    // The dialogs' run-time labels by name; set on a dialog when it is created.
    std::map<std::string, QString, std::less<>> labelTexts;
    // The controls shown or hidden by name; set on a dialog when it is created.
    std::map<std::string, bool, std::less<>> controlsShown;
    std::function<void(Dialog, std::string_view)> buttonPressed;
    QPixmap picture;
    EditDialogModel model;
    // The main window's control that takes the focus once the dialog is closed.
    std::string_view focusAfter;

    bool created(Dialog d) const { return dialogs.at(static_cast<int>(d)); }
    EditDialog* of(Dialog d) {
        if (!created(d)) create(d);
        return dialogs.at(static_cast<int>(d));
    }
    EditDialog* ofRow(int row) { return of(boxDialog(row)); }

    void create(Dialog kind) {
        auto* dlg = new EditDialog(kind, mainWindow);
        dialogs.at(static_cast<int>(kind)) = dlg;
        for (int row = 0; row < kBoxRowCount; ++row) {
            if (boxDialog(row) != kind) continue;
            dlg->setRowCaption(row, captions[row]);
            for (int slot = 0; slot < kSlots; ++slot) {
                dlg->boxWidget(row, slot)->setHidden(!visible[row][slot]);
                applyState(row, slot);
            }
        }
        showNote(kind);
        for (const auto& [label, text] : labelTexts) dlg->setLabelText(label, text);
        for (const auto& [name, shown] : controlsShown) dlg->setControlShown(name, shown);
        QObject::connect(dlg, &EditDialog::buttonClicked, dlg, [this, kind](const QString& name) {
            if (buttonPressed) buttonPressed(kind, name.toStdString());
        });
        if (!picture.isNull()) dlg->picture()->setPicture(picture);
        QObject::connect(dlg, &EditDialog::showing, dlg, [this, kind] { showing(kind); });
        QObject::connect(dlg, &EditDialog::okClicked, dlg, [this, kind] { ok(kind); });
        QObject::connect(dlg, &EditDialog::cancelled, dlg, [this, kind] { cancelled(kind); });
        QObject::connect(dlg, &EditDialog::boxLeft, dlg, [this](int row, int slot) { boxLeft(row, slot); });
        QObject::connect(dlg, &QDialog::finished, dlg, [this] { returnFocus(); });
    }

    // A box's read-only and enabled states as set. Fields that are never typed into stay read-only
    // whatever the member; a list, which cannot be read-only, is disabled instead.
    void applyState(int row, int slot) {
        EditDialog* dlg = dialogs.at(static_cast<int>(boxDialog(row)));
        if (QLineEdit* edit = dlg->box(row, slot)) {
            edit->setReadOnly(readOnly[row][slot] || !rowEditable(row));
            edit->setEnabled(enabled[row][slot]);
        } else if (QComboBox* list = dlg->list(row, slot)) {
            list->setEnabled(enabled[row][slot] && !readOnly[row][slot]);
        }
    }

    void showNote(Dialog d) {
        const std::string_view caption = dialogWindow(d).caption;
        QString title = qs(caption);
        if (!note.isEmpty()) title += QStringLiteral(" - ") + note;
        of(d)->setWindowTitle(title);
    }

    void showing(Dialog d) {
        focusAfter = {};
        model.shown(d);
    }

    void ok(Dialog d) {
        EditDialog* dlg = of(d);
        const DialogOutcome outcome = model.ok(d);
        if (!outcome.close) {
            if (QWidget* box = dlg->boxWidget(outcome.row, outcome.slot)) {
                box->setFocus(Qt::OtherFocusReason);
                if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
            }
            return;
        }
        focusAfter = outcome.focus;
        dlg->accept();
        if (QWidget* main = dlg->parentWidget()) main->window()->activateWindow();
    }

    // Cancel and the close box.
    void cancelled(Dialog d) { focusAfter = model.cancel(d).focus; }

    void boxLeft(int row, int slot) { model.boxLeft(row, slot); }

    // The focus goes back to the main window's button that opened the dialog, not to the control
    // that had it before (the gold box, whose selected text the next key would replace).
    void returnFocus() {
        if (!mainWindow || focusAfter.empty()) return;
        const QString name = qs(focusAfter);
        if (auto* opener = mainWindow->findChild<QWidget*>(name)) opener->setFocus(Qt::OtherFocusReason);
    }
};

EditDialogs::EditDialogs() : EditDialogs(nullptr) {}

EditDialogs::EditDialogs(QWidget* mainWindow) : d_(std::make_unique<Impl>()) {
    d_->mainWindow = mainWindow;
    for (auto& row : d_->visible) row.fill(true);
    for (int row = 0; row < kBoxRowCount; ++row) d_->enabled.at(row).fill(rowEditable(row));
}

EditDialogs::~EditDialogs() {
    for (auto& dlg : d_->dialogs) delete dlg.data();
}

void EditDialogs::attach(Roster& roster, Screen& screen, Messages& messages, const GameNames* names) {
    d_->model.attach(roster, screen, messages, names);
    // The current member's boxes are the visible ones from the start.
    for (int row = 0; row < kBoxRowCount; ++row)
        for (int slot = 0; slot < kSlots; ++slot) setBoxVisible(row, slot, slot == roster.curPC);
}

std::string EditDialogs::boxText(int row, int slot) const {
    if (!d_->created(boxDialog(row))) return {};
    if (QComboBox* l = list(row, slot)) return l->currentIndex() < 0 ? std::string() : l->currentText().toStdString();
    return box(row, slot)->text().toStdString();
}

void EditDialogs::setBoxText(int row, int slot, std::string_view text) {
    if (text.empty() && !d_->created(boxDialog(row))) return;
    if (QComboBox* l = list(row, slot)) {
        const FieldChoices choices = fieldChoices(kCreFields[row], text);
        l->clear();
        for (const std::string& entry : choices.entries) l->addItem(qs(entry));
        l->setCurrentIndex(choices.chosen);
        return;
    }
    box(row, slot)->setText(qs(text));
}

void EditDialogs::setBoxVisible(int row, int slot, bool visible) {
    d_->visible.at(row).at(slot) = visible;
    if (d_->created(boxDialog(row))) boxWidget(row, slot)->setHidden(!visible);
}

void EditDialogs::setBoxReadOnly(int row, int slot, bool readOnly) {
    d_->readOnly.at(row).at(slot) = readOnly;
    if (d_->created(boxDialog(row))) d_->applyState(row, slot);
}

void EditDialogs::setBoxEnabled(int row, int slot, bool enabled) {
    d_->enabled.at(row).at(slot) = enabled;
    if (d_->created(boxDialog(row))) d_->applyState(row, slot);
}

void EditDialogs::setBoxCaption(int row, std::string_view caption) {
    d_->captions.at(row) = qs(caption);
    if (d_->created(boxDialog(row))) d_->ofRow(row)->setRowCaption(row, d_->captions[row]);
}

void EditDialogs::setNote(std::string_view note) {
    d_->note = qs(note);
    for (Dialog d : kDialogs)
        if (d_->created(d)) d_->showNote(d);
}

void EditDialogs::setDialogText(std::string_view label, std::string_view text) {
    d_->labelTexts.insert_or_assign(std::string(label), qs(text));
    for (Dialog d : kDialogs)
        if (d_->created(d) && findControl(dialogWindow(d), label)) d_->of(d)->setLabelText(label, qs(text));
}

void EditDialogs::setControlShown(std::string_view name, bool shown) {
    d_->controlsShown.insert_or_assign(std::string(name), shown);
    for (Dialog d : kDialogs)
        if (d_->created(d)) d_->of(d)->setControlShown(name, shown);
}

void EditDialogs::setButtonPressed(std::function<void(Dialog, std::string_view)> pressed) {
    d_->buttonPressed = std::move(pressed);
}

QWidget* EditDialogs::boxWidget(int row, int slot) const {
    QWidget* b = d_->ofRow(row)->boxWidget(row, slot);
    if (!b) throw std::out_of_range("no edit box for this slot");
    return b;
}

QLineEdit* EditDialogs::box(int row, int slot) const { return qobject_cast<QLineEdit*>(boxWidget(row, slot)); }

QComboBox* EditDialogs::list(int row, int slot) const { return qobject_cast<QComboBox*>(boxWidget(row, slot)); }

bool EditDialogs::boxVisible(int row, int slot) const { return d_->visible.at(row).at(slot); }

void EditDialogs::setPicture(const QPixmap& picture) {
    d_->picture = picture;
    for (Dialog d : kDialogs)
        if (d_->created(d)) d_->of(d)->picture()->setPicture(picture);
}

void EditDialogs::exec(Dialog d) { d_->of(d)->exec(); }

QDialog* EditDialogs::dialog(Dialog d) const { return d_->of(d); }

}  // namespace gildmere
