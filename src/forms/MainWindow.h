#pragma once
// frmMain, the main window: the open save's header, six portraits, the screenshot, the current
// member's frame with the three dialog buttons, and the File and Help menus. Its controls and menu
// come from kMainWindow; this class only wires them to the program's commands. Tests find the
// controls and menu items by their objectName. MainWindowDrop.cpp opens dropped files;
// MainWindowRestore.cpp holds the backup restore and the question before edits are dropped.

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/EditDialogs.h"
#include "forms/QtSavePrompt.h"
#include "platform/FileChooser.h"
#include "platform/Messages.h"
#include "platform/UrlOpener.h"
#include "roster/FileIO.h"
#include "roster/Roster.h"
#include "startup/Commands.h"
#include "startup/RestoreCommand.h"
#include "view/WindowLayouts.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QLabel;

namespace gildmere {

class MainScreen;
class WindowControls;
class frmAbout;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // With settings, the window remembers the last folder, the recent saves and its place in them.
    frmMain(Roster& roster, Messages& messages, FileChooser& chooser, FileSystem& files, UrlOpener& urls,
            Settings* settings = nullptr);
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

    // Opens a save given by path (UTF-8) as File > Open would: the file named on the command line,
    // or one dropped on the window (MainWindowDrop.cpp).
    void openFile(const std::string& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createMenus();
    void connectHandlers();
    void run(MenuCommand command);
    void showAbout();
    void restoreBackup();
    // With an edit pending, asks whether to save it first; true when the work may end.
    bool mayEndWork();
    void rememberPlace();

    Roster& roster_;
    Messages& messages_;
    UrlOpener& urls_;
    std::unique_ptr<EditDialogs> dialogs_;
    std::unique_ptr<WindowControls> controls_;
    QLabel* status_ = nullptr;
    std::unique_ptr<MainScreen> screen_;
    Program program_;
    std::vector<QAction*> shortcutActions_;
    QWidget* goldBox_ = nullptr;
    frmAbout* about_ = nullptr;
    std::function<void()> endProgram_;
    QtSavePrompt savePrompt_;
    BackupPicker backupPicker_;
};

}  // namespace gildmere
