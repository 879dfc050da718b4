#pragma once
// frmMain, the main window: the open save's header, six portraits, the screenshot, the current
// member's frame with the three dialog buttons, and the File and Help menus.
//
// The window is split over four files: MainWindow.cpp builds the controls and menus,
// MainWindowActions.cpp holds the event handlers, MainWindowRestore.cpp the backup restore and the
// question before edits are dropped, MainScreen.cpp lets the commands reach the controls through
// the Screen interface.

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "EditDialogs.h"
#include "FileChooser.h"
#include "FileIO.h"
#include "Messages.h"
#include "QtSavePrompt.h"
#include "RestoreCommand.h"
#include "Roster.h"
#include "UrlOpener.h"

class QAction;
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

    // The Save / Discard / Cancel question before edits would be dropped; tests queue its answers.
    QtSavePrompt& savePrompt() { return savePrompt_; }
    // Which backup File > Restore Backup... restores: by default the user picks in RestoreDialog;
    // tests put a chooser here.
    using BackupPicker = std::function<std::optional<std::string>(const std::vector<BackupRow>&)>;
    void setBackupPicker(BackupPicker pick) { backupPicker_ = std::move(pick); }

    // Event handlers.
    void mnuOpen_Click();
    void mnuClose_Click();
    void mnuSave_Click();
    void mnuRestore_Click();
    void mnuExit_Click();
    void mnuAbout_Click();
    void Portrt_Click(int index);
    void cmdBasestats_Click();
    void cmdSavingThrow_Click();
    void cmdTheif_Click();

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
    QAction* mnuRestore = nullptr;
    QAction* mnuNull = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuAbout = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void connectHandlers();
    // With an edit pending, asks whether to save it first; true when the work may end.
    bool mayEndWork();

    Roster& roster_;
    Messages& messages_;
    UrlOpener& urls_;
    std::unique_ptr<EditDialogs> dialogs_;
    std::unique_ptr<MainScreen> screen_;
    Program program_;
    frmAbout* about_ = nullptr;
    std::function<void()> endProgram_;
    QtSavePrompt savePrompt_;
    BackupPicker backupPicker_;
};

}  // namespace gildmere
