#pragma once
// frmPicker, built from its layout table: a search box over the installation's items and the rows
// that match, searched again as the user types. OK, Enter or a double click gives the text and the
// selected row; Cancel, Esc and the close box give none.

#include <QDialog>
#include <memory>
#include <optional>

#include "view/ResourcePicker.h"

class QLineEdit;
class QTreeWidget;

namespace gildmere {

class WindowControls;

class PickerDialog : public QDialog {
    Q_OBJECT
public:
    PickerDialog(QWidget* parent, ResourcePicker& picker);
    ~PickerDialog() override;

    PickerAnswer answer() const;

    // Shows the picker modally; the answer, or none when cancelled.
    static std::optional<PickerAnswer> pick(QWidget* parent, ResourcePicker& picker);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void search();

    ResourcePicker& picker_;
    std::unique_ptr<WindowControls> controls_;
    QLineEdit* txtSearch = nullptr;
    QTreeWidget* lstFound = nullptr;
};

}  // namespace gildmere
