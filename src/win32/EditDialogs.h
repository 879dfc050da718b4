#pragma once
// The edit dialogs as Win32 windows, built from the shared layout table, with their stacked edit
// boxes and drop-down lists, one per value and member. A dialog is created on first use; until then what
// is set on its boxes waits here. What OK, Cancel, the close box and leaving a box do is the
// EditDialogModel's; a refused value's box takes the focus, and a closed dialog hands the focus back
// to the button that opened it. Esc does nothing; Enter presses only the button that has the focus.

#include <windows.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Messages.h"
#include "roster/Layout.h"
#include "roster/Roster.h"
#include "view/EditDialogModel.h"
#include "view/Screen.h"
#include "view/View.h"
#include "win32/Controls.h"
#include "win32/WindowBuilder.h"

namespace gildmere::win32 {

inline constexpr wchar_t kEditDialogClass[] = L"GildmereEditDialog";

class EditDialogs {
public:
    EditDialogs(HINSTANCE instance, HWND mainWindow);
    ~EditDialogs();
    EditDialogs(const EditDialogs&) = delete;
    EditDialogs& operator=(const EditDialogs&) = delete;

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
    void setButtonPressed(std::function<void(Dialog, std::string_view)> pressed) { pressed_ = std::move(pressed); }
    // The box's own visibility: whether it shows when its dialog does.
    bool boxVisible(int row, int slot) const;
    // The box (its dialog is created if it was not).
    HWND box(int row, int slot);

    // imgCurPC, the member's portrait every dialog shows; a null bitmap clears it.
    void setPicture(Bitmap picture);
    HBITMAP picture() const;

    // Shows a dialog modally and returns when it is hidden.
    void exec(Dialog d);
    HWND dialog(Dialog d);
    // A control of a dialog by its name in the layout table ("OKButton", "imgCurPC").
    HWND control(Dialog d, std::string_view name);
    bool created(Dialog d) const;
    bool showing(Dialog d) const;

    // Called once a dialog is shown and has the focus, inside its modal loop (tests act here).
    void setWhenShown(std::function<void(Dialog, HWND)> hook) { whenShown_ = std::move(hook); }

    // The keys of a shown dialog, and moving between its controls. True when handled.
    bool translate(MSG& msg);

    // Handlers, as the buttons and boxes call them.
    void ok(Dialog d);
    void cancel(Dialog d);

private:
    struct Window;
    Window& of(Dialog d);
    void create(Dialog d);
    void close(Window& w, const DialogOutcome& outcome);
    void showNote(Dialog d);
    // A proficiency row's caption on its label, and as its boxes' name for screen readers.
    void showCaption(int row);
    // A box's read-only and enabled states as set; a drop-down list, which cannot be read-only, is
    // disabled instead.
    void applyState(int row, int slot);

    HINSTANCE instance_;
    HWND mainWindow_;
    std::array<std::unique_ptr<Window>, kDialogCount> windows_;
    std::array<std::array<bool, kSlots>, kBoxRowCount> visible_{};
    std::array<std::array<bool, kSlots>, kBoxRowCount> readOnly_{};
    std::array<std::array<bool, kSlots>, kBoxRowCount> enabled_{};
    std::array<std::string, kBoxRowCount> captions_;
    std::string note_;
    // The dialogs' run-time labels by name; set on a dialog when it is created.
    std::map<std::string, std::string, std::less<>> labelTexts_;
    // The controls shown or hidden by name; set on a dialog when it is created.
    std::map<std::string, bool, std::less<>> controlsShown_;
    std::function<void(Dialog, std::string_view)> pressed_;
    EditDialogModel model_;
    // The main window's control that takes the focus once the dialog is closed.
    std::string_view focusAfter_;
    Bitmap picture_;
    std::function<void(Dialog, HWND)> whenShown_;
};

}  // namespace gildmere::win32
