#pragma once
// The edit dialogs and their stacked edit boxes, six per box row (one per member slot).

#include <QPixmap>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Messages.h"
#include "roster/Layout.h"
#include "roster/Roster.h"
#include "view/GameNames.h"
#include "view/Screen.h"

class QComboBox;
class QDialog;
class QLineEdit;
class QWidget;

namespace gildmere {

class EditDialogs {
public:
    EditDialogs();
    // The dialogs belong to the main window: they stay out of the task bar, and OK brings it back
    // to the front.
    explicit EditDialogs(QWidget* mainWindow);
    ~EditDialogs();

    // Connects OK and Cancel to the program: OK checks the dialog's visible boxes, runs ShowPC and
    // hides; Cancel (and the close box) refills the dialog's boxes from the roster and hides.
    void attach(Roster& roster, Screen& screen, Messages& messages, const GameNames* names = nullptr);

    std::string boxText(int row, int slot) const;
    void setBoxText(int row, int slot, std::string_view text);
    void setBoxVisible(int row, int slot, bool visible);
    void setBoxReadOnly(int row, int slot, bool readOnly);
    void setBoxEnabled(int row, int slot, bool enabled);
    void setBoxCaption(int row, std::string_view caption);
    // Shown in every dialog's title after its caption ("Base Stats - Read-only: ..."); empty: the caption alone.
    void setNote(std::string_view note);
    // A dialog's run-time label for the member on display (Screen::setDialogText).
    void setDialogText(std::string_view label, std::string_view text);
    // A dialog's control shown or hidden by name (Screen::setDialogControlShown).
    void setControlShown(std::string_view name, bool shown);
    // What a dialog's button other than OK and Cancel does (the Proficiencies window's Add...).
    void setButtonPressed(std::function<void(Dialog, std::string_view)> pressed);
    // The box of a row and slot (its dialog is created if it was not): an edit box or a drop-down
    // list; box() and list() give it as either, null when it is the other.
    QWidget* boxWidget(int row, int slot) const;
    QLineEdit* box(int row, int slot) const;
    QComboBox* list(int row, int slot) const;
    // The box's own visibility: whether it shows when its dialog does, open or not.
    bool boxVisible(int row, int slot) const;

    // imgCurPC, the member's portrait every dialog shows; a null pixmap clears it.
    void setPicture(const QPixmap& picture);

    // Shows a dialog modally and returns when it is hidden.
    void exec(Dialog d);
    QDialog* dialog(Dialog d) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace gildmere
