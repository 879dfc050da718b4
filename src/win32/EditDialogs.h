#pragma once
// The three edit dialogs (frmBase, frmSavethrow, frmTheif) as Win32 windows, built from the shared
// layout table, with their 22 x 6 stacked edit boxes. A dialog is created on first use; until then what
// is set on its boxes waits here. OK checks the dialog's boxes and stores them (confirmDialog);
// a refused value is said and its box takes the focus. Cancel and the close box put back what the
// dialog showed. Esc does nothing; Enter presses only the button that has the focus.

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Messages.h"
#include "roster/Layout.h"
#include "roster/Roster.h"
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

    void attach(Roster& roster, Screen& screen, Messages& messages);

    std::string boxText(int row, int slot) const;
    void setBoxText(int row, int slot, std::string_view text);
    void setBoxVisible(int row, int slot, bool visible);
    void setBoxReadOnly(int row, int slot, bool readOnly);
    // Shown in every dialog's title after its caption ("Base Stats - Read-only: ..."); empty: the caption alone.
    void setNote(std::string_view note);
    // The box's own visibility: whether it shows when its dialog does.
    bool boxVisible(int row, int slot) const;
    // The box (its dialog is created if it was not).
    HWND box(int row, int slot);

    // imgCurPC of one dialog; a null bitmap clears it.
    void setPicture(Dialog d, Bitmap picture);
    HBITMAP picture(Dialog d) const;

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
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    Window& of(Dialog d);
    void create(Dialog d);
    void boxLeft(int row, int slot);
    void showNote(Dialog d);

    HINSTANCE instance_;
    HWND mainWindow_;
    std::array<std::unique_ptr<Window>, kDialogCount> windows_;
    std::array<std::array<bool, kSlots>, kCreFieldCount> visible_{};
    std::array<std::array<bool, kSlots>, kCreFieldCount> readOnly_{};
    std::string note_;
    DialogCancel cancel_;
    std::array<Bitmap, kDialogCount> pending_;
    Roster* roster_ = nullptr;
    Screen* screen_ = nullptr;
    Messages* messages_ = nullptr;
    std::function<void(Dialog, HWND)> whenShown_;
};

}  // namespace gildmere::win32
