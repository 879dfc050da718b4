#pragma once
// frmMain as a Win32 window, built from the shared layout table: the open save's header, six
// portraits, the screenshot, the current member's frame with the three dialog buttons, the File
// and Help menus and their shortcuts. Its handlers call the Editor; the Editor reaches the controls
// through screen().

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileChooser.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/UrlOpener.h"
#include "roster/FileIO.h"
#include "roster/Roster.h"
#include "startup/Editor.h"
#include "win32/Win32Platform.h"
#include "win32/WindowBuilder.h"

namespace gildmere::win32 {

class AboutBox;
class EditDialogs;

inline constexpr wchar_t kMainWindowClass[] = L"GildmereMain";

class MainWindow {
public:
    // With settings, the window remembers the last folder, the recent saves and its place in them.
    MainWindow(HINSTANCE instance, Roster& roster, Messages& messages, FileChooser& chooser, FileSystem& files,
               UrlOpener& urls, Settings* settings = nullptr);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND hwnd() const { return window_; }
    // A control by its name in the layout table ("txtCash", "Portrt2").
    HWND control(std::string_view name) const { return controls_.control(name); }
    HMENU menu() const { return GetMenu(window_); }
    // The DPI the controls' twips are laid out at (LaidOutWindow::dpi).
    int layoutDpi() const { return controls_.dpi(); }
    // The status line below the controls, where Save says what it wrote.
    HWND statusLine() const { return status_; }
    Screen& screen();
    EditDialogs& editDialogs() { return *dialogs_; }
    // The About box, once it has been shown.
    AboutBox* about() const { return about_.get(); }
    std::string toolTip(HWND control) const { return controls_.tips().get(control); }

    // What ending the program does (Exit, the close box, Alt+F4). By default it destroys the window
    // and leaves the message loop; tests put a recorder here.
    void setEndProgram(std::function<void()> end) { endProgram_ = std::move(end); }

    // The question asked before edits would be dropped (Close, Exit, Ctrl+X, the close box).
    Win32SavePrompt& savePrompt() { return savePrompt_; }
    // Which backup File > Restore Backup... restores: by default the user picks in a dialog; tests
    // answer here instead.
    using BackupPicker = Editor::BackupPicker;
    void setBackupPicker(BackupPicker picker) { editor_->setBackupPicker(std::move(picker)); }
    Editor& editor() { return *editor_; }

    // Takes a queued message before it is dispatched: the shortcuts of the menus, the keys of the
    // edit dialogs and the About box, and moving between controls. True when it was handled.
    bool translate(MSG& msg);

    // A menu command, as its item or its shortcut gives it; nothing while the item is greyed.
    void menuCommand(MenuCommand command);
    void mnuAbout_Click();

    // Opens a save given by path (UTF-8) as File > Open would: the file named on the command line,
    // or one dropped on the window.
    void openFile(const std::string& path);

private:
    class ScreenImpl;
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void clicked(std::string_view name);
    void rememberPlace();
    void restorePlace();
    // Lays the controls out for `dpi`, then puts the status line below them.
    void layout(int dpi);
    // The status line along the bottom edge of the client area.
    Place statusLinePlace() const;
    void placeStatusLine();

    HINSTANCE instance_;
    Roster& roster_;
    Messages& messages_;
    UrlOpener& urls_;
    HWND window_ = nullptr;
    HWND status_ = nullptr;
    bool focusGiven_ = false;
    LaidOutWindow controls_{kMainWindow};
    std::unique_ptr<EditDialogs> dialogs_;
    std::unique_ptr<ScreenImpl> screen_;
    std::unique_ptr<Editor> editor_;
    std::unique_ptr<AboutBox> about_;
    std::function<void()> endProgram_;
    Win32SavePrompt savePrompt_;
};

// The program's message loop: runs until WM_QUIT and returns its exit code.
int runMessageLoop(MainWindow& window);

// Dispatches every message waiting for this thread, through the window's translate.
void pumpMessages(MainWindow& window);

}  // namespace gildmere::win32
