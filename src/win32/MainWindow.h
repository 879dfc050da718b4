#pragma once
// frmMain as a Win32 window: the open save's header, six portraits, the screenshot, the current
// member's frame with the three dialog buttons, the File and Help menus and their shortcuts. Its
// handlers call the program's commands; the commands reach the controls through screen().

#include <windows.h>

#include <array>
#include <functional>
#include <memory>

#include "Commands.h"
#include "Controls.h"
#include "FileChooser.h"
#include "FileIO.h"
#include "Messages.h"
#include "Roster.h"
#include "UrlOpener.h"

namespace gildmere::win32 {

class AboutBox;
class EditDialogs;

// Control and menu identifiers: WM_COMMAND's ids, and GetDlgItem's.
enum Id : int {
    mnuOpen = 101,
    mnuClose,
    mnuSave,
    mnuExit,
    mnuAbout,
    txtCash = 201,
    Portrt0 = 210,  // to Portrt0 + 5
    Baldurpic = 220,
    Currpic,
    cmdTheif = 230,
    cmdBasestats,
    cmdSavingThrow,
    lblCopper = 240,
    lblSavename,
    lblNumPc,
    Label2,
    lblgamedays,
    Label3,
    lblgamehours,
    lblName,
    Frame1 = 250,
};

inline constexpr wchar_t kMainWindowClass[] = L"GildmereMain";

class MainWindow {
public:
    MainWindow(HINSTANCE instance, Roster& roster, Messages& messages, FileChooser& chooser, FileSystem& files,
               UrlOpener& urls);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND hwnd() const { return window_; }
    HWND control(int id) const { return GetDlgItem(window_, id); }
    HMENU menu() const { return GetMenu(window_); }
    Screen& screen();
    EditDialogs& editDialogs() { return *dialogs_; }
    // The About box, once it has been shown.
    AboutBox* about() const { return about_.get(); }
    std::string toolTip(HWND control) const { return tips_.get(control); }

    // What ending the program does (Exit, the close box, Alt+F4). By default it destroys the window
    // and leaves the message loop; tests put a recorder here.
    void setEndProgram(std::function<void()> end) { endProgram_ = std::move(end); }

    // Takes a queued message before it is dispatched: the shortcuts of the menus, the keys of the
    // edit dialogs and the About box, and moving between controls. True when it was handled.
    bool translate(MSG& msg);

    // Event handlers.
    void mnuOpen_Click();
    void mnuClose_Click();
    void mnuSave_Click();
    void mnuExit_Click();
    void mnuAbout_Click();
    void Portrt_Click(int index);
    void cmdBasestats_Click();
    void cmdSavingThrow_Click();
    void cmdTheif_Click();

private:
    class ScreenImpl;
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls();
    void createMenus();
    void layout(int dpi);
    void command(int id);

    HINSTANCE instance_;
    Roster& roster_;
    Messages& messages_;
    UrlOpener& urls_;
    HWND window_ = nullptr;
    HACCEL accelerators_ = nullptr;
    Placement placement_;
    ToolTips tips_;
    std::unique_ptr<EditDialogs> dialogs_;
    std::unique_ptr<ScreenImpl> screen_;
    std::unique_ptr<Program> program_;
    std::unique_ptr<AboutBox> about_;
    std::function<void()> endProgram_;
};

// The program's message loop: runs until WM_QUIT and returns its exit code.
int runMessageLoop(MainWindow& window);

// Dispatches every message waiting for this thread, through the window's translate.
void pumpMessages(MainWindow& window);

}  // namespace gildmere::win32
