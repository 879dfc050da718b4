#include "EditDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <bitset>
#include <stdexcept>

#include "EditDialog.h"
#include "View.h"

namespace gildmere {

struct EditDialogs::Impl {
    std::array<QPointer<EditDialog>, 3> dialogs;
    Roster* roster = nullptr;
    Screen* screen = nullptr;
    Messages* messages = nullptr;
    // Per dialog: its boxes of the current slot that were empty when it was last shown.
    std::array<std::bitset<kCreFieldCount>, 3> emptyWhenShown{};

    EditDialog* of(Dialog d) const { return dialogs.at(static_cast<int>(d)); }
    EditDialog* ofRow(int row) const { return of(kCreFields.at(row).dialog); }
    bool attached() const { return roster && screen && messages; }

    void showing(Dialog d) {
        if (attached()) emptyWhenShown.at(static_cast<int>(d)) = emptyDialogBoxes(*screen, d, roster->curPC);
    }

    // A dialog is left only through a checked OK or Cancel, so no unconvertible text stays behind
    // in a hidden slot.
    void ok(Dialog d) {
        EditDialog* dlg = of(d);
        if (attached()) {
            if (const auto failure = confirmDialog(*roster, *screen, d)) {
                messages->show(failureMessage(*roster, *failure));
                if (QLineEdit* box = dlg->box(failure->row, failure->slot)) {
                    box->setFocus(Qt::OtherFocusReason);
                    box->selectAll();
                }
                return;
            }
        }
        dlg->accept();
        if (QWidget* main = dlg->parentWidget()) main->window()->activateWindow();
    }

    // Cancel and the close box: what was typed since the dialog was shown is dropped.
    void cancelled(Dialog d) {
        if (attached()) revertDialogBoxes(*roster, *screen, d, roster->curPC, emptyWhenShown.at(static_cast<int>(d)));
    }

    // The ability range check: an ability box that loses the focus is held to 3 to 25.
    void boxLeft(int row, int slot) {
        if (attached()) abilityBoxLeft(*screen, row, slot);
    }
};

EditDialogs::EditDialogs() : EditDialogs(nullptr) {}

EditDialogs::EditDialogs(QWidget* mainWindow) : d_(std::make_unique<Impl>()) {
    for (Dialog kind : {Dialog::Base, Dialog::SavingThrows, Dialog::Thief}) {
        auto* dlg = new EditDialog(dialogLayout(kind), mainWindow);
        d_->dialogs.at(static_cast<int>(kind)) = dlg;
        Impl* impl = d_.get();
        QObject::connect(dlg, &EditDialog::showing, dlg, [impl, kind] { impl->showing(kind); });
        QObject::connect(dlg, &EditDialog::okClicked, dlg, [impl, kind] { impl->ok(kind); });
        QObject::connect(dlg, &EditDialog::cancelled, dlg, [impl, kind] { impl->cancelled(kind); });
        QObject::connect(dlg, &EditDialog::boxLeft, dlg, [impl](int row, int slot) { impl->boxLeft(row, slot); });
    }
}

EditDialogs::~EditDialogs() {
    for (auto& dlg : d_->dialogs) delete dlg.data();
}

void EditDialogs::attach(Roster& roster, Screen& screen, Messages& messages) {
    d_->roster = &roster;
    d_->screen = &screen;
    d_->messages = &messages;
    // The current member's boxes are the visible ones from the start.
    for (int row = 0; row < kCreFieldCount; ++row)
        for (int slot = 0; slot < kSlots; ++slot) setBoxVisible(row, slot, slot == roster.curPC);
}

std::string EditDialogs::boxText(int row, int slot) const { return box(row, slot)->text().toStdString(); }

void EditDialogs::setBoxText(int row, int slot, std::string_view text) {
    box(row, slot)->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void EditDialogs::setBoxVisible(int row, int slot, bool visible) { box(row, slot)->setHidden(!visible); }

QLineEdit* EditDialogs::box(int row, int slot) const {
    QLineEdit* b = d_->ofRow(row)->box(row, slot);
    if (!b) throw std::out_of_range("no edit box for this slot");
    return b;
}

bool EditDialogs::boxVisible(int row, int slot) const { return !box(row, slot)->isHidden(); }

void EditDialogs::setPicture(Dialog d, const QPixmap& picture) {
    QLabel* image = d_->of(d)->picture();
    if (picture.isNull())
        image->clear();
    else
        image->setPixmap(picture);
}

void EditDialogs::exec(Dialog d) { d_->of(d)->exec(); }

QDialog* EditDialogs::dialog(Dialog d) const { return d_->of(d); }

}  // namespace gildmere
