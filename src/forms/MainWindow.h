#pragma once
// frmMain, the main window: the open save's header, six portraits, the screenshot, the current
// member's frame with the three dialog buttons, and the File and Help menus.
//
// The window is split over four files: MainWindow.cpp builds the controls and menus,
// MainWindowActions.cpp holds the event handlers, MainScreen.cpp lets the commands reach the
// controls through the Screen interface, MainWindowDrop.cpp opens dropped files.

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

#include "Commands.h"
#include "EditDialogs.h"
#include "FileChooser.h"
#include "FileIO.h"
#include "Messages.h"
#include "Roster.h"
#include "UrlOpener.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace gildmere {

class MainScreen;
class PictureBox;
class frmAbout;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain(Roster& roster, Messages& messages, FileChooser& chooser, FileSystem& files, UrlOpener& urls);
    ~frmMain() override;

    Screen& screen();
    EditDialogs& editDialogs() { return *dialogs_; }
    // The About box, once it has been shown.
    frmAbout* about() const { return about_; }

    // What ending the program does (Exit, the close box, Alt+F4). By default it leaves the event loop
    // at once; tests put a recorder here.
    void setEndProgram(std::function<void()> end) { endProgram_ = std::move(end); }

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

    // Opens a save given by path (UTF-8) as File > Open would: the file named on the command line,
    // or one dropped on the window (MainWindowDrop.cpp).
    void openFile(const std::string& path);

    // Controls, named as the layout names them.
    QLabel* lblCopper = nullptr;
    QLabel* lblSavename = nullptr;
    QLineEdit* txtCash = nullptr;
    std::array<PictureBox*, kSlots> Portrt{};
    PictureBox* Baldurpic = nullptr;
    QLabel* lblNumPc = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblgamedays = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblgamehours = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdTheif = nullptr;
    QPushButton* cmdBasestats = nullptr;
    QPushButton* cmdSavingThrow = nullptr;
    PictureBox* Currpic = nullptr;
    QLabel* lblName = nullptr;

    QMenu* mnuFile = nullptr;
    QAction* mnuOpen = nullptr;
    QAction* mnuClose = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuNull = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuAbout = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createControls();
    void createMenus();
    void connectHandlers();

    Roster& roster_;
    Messages& messages_;
    UrlOpener& urls_;
    std::unique_ptr<EditDialogs> dialogs_;
    std::unique_ptr<MainScreen> screen_;
    Program program_;
    frmAbout* about_ = nullptr;
    std::function<void()> endProgram_;
};

}  // namespace gildmere
