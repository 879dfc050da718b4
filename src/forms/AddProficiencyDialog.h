#pragma once
// frmAddProficiency, built from its layout table: the weapon classes the member may be given and
// the stars to give, checked as they are typed (the problem said under them, OK greyed until there
// is none). Cancel, Esc and the close box give nothing.

#include <QDialog>
#include <memory>
#include <optional>

#include "view/NewProficiency.h"

class QLineEdit;
class QTreeWidget;

namespace gildmere {

class WindowControls;

class AddProficiencyDialog : public QDialog {
    Q_OBJECT
public:
    AddProficiencyDialog(QWidget* parent, const ProficiencyOffer& offer);
    ~AddProficiencyDialog() override;

    ProficiencyAnswer answer() const;

    // Shows the form modally; the answer, or none when cancelled.
    static std::optional<ProficiencyAnswer> ask(QWidget* parent, const ProficiencyOffer& offer);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void check();

    const ProficiencyOffer& offer_;
    std::unique_ptr<WindowControls> controls_;
    QTreeWidget* list_ = nullptr;
    QLineEdit* stars_ = nullptr;
};

}  // namespace gildmere
