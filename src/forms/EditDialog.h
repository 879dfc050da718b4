#pragma once
// One edit dialog (frmBase, frmSavethrow or frmTheif), built from its layout table: Frame1 with the
// caption labels and six stacked edit boxes per value, OKButton, CancelButton and imgCurPC.
// It only lays out and reports; EditDialogs decides what OK, Cancel and focus loss do.

#include <QDialog>
#include <memory>
#include <string_view>

#include "roster/Layout.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gildmere {

class PictureBox;
class WindowControls;

class EditDialog : public QDialog {
    Q_OBJECT

public:
    EditDialog(Dialog kind, QWidget* parent = nullptr);
    ~EditDialog() override;

    Dialog kind() const { return kind_; }
    // Box of box row `row` for a slot, an edit box or a drop-down list; null when the row is
    // not in this dialog.
    QWidget* boxWidget(int row, int slot) const;
    // The same as an edit box (null for a list), and as a list (null for an edit box).
    QLineEdit* box(int row, int slot) const;
    QComboBox* list(int row, int slot) const;
    PictureBox* picture() const;
    // A proficiency row's caption: its label's text and its boxes' name for screen readers.
    void setRowCaption(int row, const QString& caption);
    // A run-time label of the dialog's layout (kRaceNameLabel...); a name it does not have is passed over.
    void setLabelText(std::string_view label, const QString& text);
    // Shows or hides a control of the layout by name; a name it does not have is passed over.
    void setControlShown(std::string_view name, bool shown);

    // Cancel, and the title bar's close box: reports cancelled(), then hides.
    void reject() override;

signals:
    void okClicked();
    // A button of the layout other than OK and Cancel (the Proficiencies window's Add...).
    void buttonClicked(const QString& name);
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
    Dialog kind_;
    std::unique_ptr<WindowControls> controls_;
};

}  // namespace gildmere
