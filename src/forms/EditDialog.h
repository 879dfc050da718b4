#pragma once
// One edit dialog (frmBase, frmSavethrow or frmTheif), built from its layout: Frame1 with the
// caption labels and six stacked edit boxes per value, OKButton, CancelButton and imgCurPC.
// It only lays out and reports; EditDialogs decides what OK, Cancel and focus loss do.

#include <QDialog>
#include <array>

#include "DialogLayouts.h"
#include "Layout.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace gildmere {

class EditDialog : public QDialog {
    Q_OBJECT

public:
    EditDialog(const DialogLayout& layout, QWidget* parent = nullptr);

    Dialog kind() const { return layout_.dialog; }
    // Box of kCreFields row `row` for a slot; null when the row is not in this dialog.
    QLineEdit* box(int row, int slot) const;
    QLabel* picture() const { return picture_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Cancel, and the title bar's close box: reports cancelled(), then hides.
    void reject() override;

signals:
    void okClicked();
    void cancelled();
    // Emitted while the dialog becomes visible, before it takes input.
    void showing();
    // A box left for another control of the dialog.
    void boxLeft(int row, int slot);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect toPixels(const TwipRect& r) const;

    const DialogLayout& layout_;
    std::array<std::array<QLineEdit*, kSlots>, kCreFieldCount> boxes_{};
    QLabel* picture_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace gildmere
