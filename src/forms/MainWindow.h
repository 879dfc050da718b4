#pragma once
// frmMain, the main window: the open save's header, six portraits, the screenshot, the current
// member's frame with the three dialog buttons, and the File and Help menus. Its controls and menu
// come from kMainWindow; this class only wires them to the program's commands. Tests find the
// controls and menu items by their objectName. What the events do is the Editor's.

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
#include "startup/Editor.h"
#include "view/WindowLayouts.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QSessionManager;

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
    using BackupPicker = Editor::BackupPicker;
    void setBackupPicker(BackupPicker pick) { editor_.setBackupPicker(std::move(pick)); }

    // Opens a save given by path (UTF-8) as File > Open would: the file named on the command line,
    // or one dropped on the window.
    void openFile(const std::string& path) { editor_.openFile(path); }

    Editor& editor() { return editor_; }

    // The session manager asks before a log-off or shutdown (QGuiApplication::commitDataRequest,
    // connected by the constructor): with edits pending, the save question where it allows one
    // (Cancel cancels the log-off), otherwise the edits are kept for the next start.
    void commitData(QSessionManager& manager);
    // What commitData decides; false: the session should not end.
    bool sessionEnding(bool mayAsk) { return editor_.sessionEnding(mayAsk); }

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
    void rememberPlace();

    Roster& roster_;
    Messages& messages_;
    UrlOpener& urls_;
    std::unique_ptr<EditDialogs> dialogs_;
    std::unique_ptr<WindowControls> controls_;
    QLabel* status_ = nullptr;
    std::unique_ptr<MainScreen> screen_;
    QtSavePrompt savePrompt_;
    Editor editor_;
    std::vector<QAction*> shortcutActions_;
    QWidget* goldBox_ = nullptr;
    frmAbout* about_ = nullptr;
    std::function<void()> endProgram_;
    bool ended_ = false;  // the last close went on: the Editor ended the program
};

}  // namespace gildmere
