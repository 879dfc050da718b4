#pragma once
// frmCharges, built from its layout table: three charge boxes checked as they are typed, the
// problem said under them and OK greyed until there is none. Cancel, Esc and the close box give
// nothing.

#include <QDialog>
#include <memory>
#include <optional>

#include "view/ChargesForm.h"

namespace gildmere {

class WindowControls;

class ChargesDialog : public QDialog {
    Q_OBJECT
public:
    ChargesDialog(QWidget* parent, const ChargeTexts& start);
    ~ChargesDialog() override;

    ChargeTexts texts() const;

    // Shows the form modally; the texts, or none when cancelled.
    static std::optional<ChargeTexts> ask(QWidget* parent, const ChargeTexts& start);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void check();

    std::unique_ptr<WindowControls> controls_;
};

}  // namespace gildmere
