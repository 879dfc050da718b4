// frmMain: its controls and menu from the layout table, and the wiring of each event to one of the
// program's commands.

#include "forms/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSessionManager>
#include <QStatusBar>

#include "forms/AboutBox.h"
#include "forms/AddProficiencyDialog.h"
#include "forms/ChargesDialog.h"
#include "forms/Icons.h"
#include "forms/ListDialog.h"
#include "forms/MainScreen.h"
#include "forms/PickerDialog.h"
#include "forms/PictureBox.h"
#include "forms/QtText.h"
#include "forms/RestoreDialog.h"
#include "forms/WindowBuilder.h"
#include "startup/RecentSaves.h"

namespace gildmere {

namespace {
// The client area the layout's places are measured in; the menu bar lies above it.
QWidget* clientArea(QMainWindow* window) {
    auto* client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    window->setCentralWidget(client);
    return client;
}

// The status line below the client area: a label of its own, so that hovering a menu item does not
// wipe what the last Save said.
QLabel* statusLine(QMainWindow* window) {
    auto* label = new QLabel(window);
    label->setObjectName(QStringLiteral("lblStatus"));
    label->setTextFormat(Qt::PlainText);
    // A long text is cut at the window's edge (and whole in the tooltip) rather than widening it.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    window->statusBar()->addWidget(label, 1);
    window->statusBar()->setFixedHeight(toPixels(window, {0, 0, 0, kStatusLineHeight}).height());
    return label;
}
}  // namespace

frmMain::frmMain(Roster& roster, Messages& messages, FileChooser& chooser, FileSystem& files, UrlOpener& urls,
                 Settings* settings)
    : roster_(roster),
      messages_(messages),
      urls_(urls),
      dialogs_(std::make_unique<EditDialogs>(this)),
      controls_(std::make_unique<WindowControls>(kMainWindow, this, clientArea(this))),
      status_(statusLine(this)),
      screen_(std::make_unique<MainScreen>(*this, *controls_, *dialogs_, *status_)),
      editor_(Program{roster, *screen_, messages, chooser, files, BackupStore::fromEnvironment(), settings},
              savePrompt_),
      endProgram_([] { QCoreApplication::exit(0); }) {
    setObjectName(qs(kMainWindow.name));
    setWindowTitle(qs(kMainWindow.caption));
    setWindowIcon(gildmere::windowIcon(kMainWindow.icon));
    createMenus();
    connectHandlers();
    setAcceptDrops(true);
    goldBox_ = controls_->control("txtCash");
    goldBox_->installEventFilter(this);
    controls_->control("txtReputation")->installEventFilter(this);
    goldBox_->setFocus();

    dialogs_->attach(roster_, *screen_, messages_, &editor_.program().names);

    // Client area of the layout; the menu bar lies above it, the status line below. Resizing moves
    // no control.
    const QRect area = toPixels(this, {0, 0, kMainWindow.clientWidth, kMainWindow.clientHeight});
    resize(area.width(), area.height() + menuBar()->sizeHint().height() + statusBar()->minimumHeight());

    editor_.setBackupPicker(
        [this](const std::vector<BackupRow>& rows) { return RestoreDialog::choose(this, rows, roster_.saveFolder); });
    editor_.setAbout([this] { showAbout(); });
    editor_.setListShower(
        [this](const ListContent& content, const Editor::ListPress& press) { ListDialog::show(this, content, press); });
    // Over the Inventory window that asks for it.
    editor_.setItemPicker([this](ResourcePicker& picker) {
        QWidget* over = QApplication::activeModalWidget();
        return PickerDialog::pick(over ? over : this, picker);
    });
    editor_.setChargesAsker([this](const ChargeTexts& start) {
        QWidget* over = QApplication::activeModalWidget();
        return ChargesDialog::ask(over ? over : this, start);
    });
    // Over the Proficiencies window that asks for it.
    editor_.setProficiencyAsker([this](const ProficiencyOffer& offer) {
        QWidget* over = QApplication::activeModalWidget();
        return AddProficiencyDialog::ask(over ? over : this, offer);
    });
    dialogs_->setButtonPressed([this](Dialog, std::string_view button) {
        if (button == kAddProficiencyButton) editor_.addProficiency();
    });
    editor_.setEnd([this] {
        ended_ = true;
        rememberPlace();
        if (endProgram_) endProgram_();
    });
    editor_.start();
    connect(qApp, &QGuiApplication::commitDataRequest, this, &frmMain::commitData, Qt::DirectConnection);
    // The place the window had when it was last closed; Qt keeps it inside the screens there are now.
    // Never smaller than the layout: a place remembered by an earlier, smaller layout would cut the
    // controls added since.
    if (settings) {
        const QSize laidOut = size();
        restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(settings->text(kWindowPlaceKey))));
        if (!isMaximized() && !isFullScreen()) resize(size().expandedTo(laidOut));
    }
}

void frmMain::rememberPlace() {
    if (Settings* settings = editor_.program().settings)
        settings->setText(kWindowPlaceKey, saveGeometry().toBase64().toStdString());
}

frmMain::~frmMain() = default;

Screen& frmMain::screen() { return *screen_; }

void frmMain::createMenus() {
    QMenu* menu = nullptr;
    for (const MenuItemLayout& item : kMainWindow.menu) {
        if (item.level == 0) {
            menu = menuBar()->addMenu(qs(item.caption));
            menu->setObjectName(qs(item.name));
            continue;
        }
        QAction* action = item.isSeparator() ? menu->addSeparator() : menu->addAction(qs(item.caption));
        action->setObjectName(qs(item.name));
        action->setEnabled(item.enabledWith(false));
        if (item.name == "mnuRecentBar") action->setVisible(false);
        if (item.ctrlKey) {
            action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(item.ctrlKey)));
            shortcutActions_.push_back(action);
        }
        if (item.command == MenuCommand::OpenRecent) {
            action->setVisible(false);  // until showRecentSaves gives it a save
            connect(action, &QAction::triggered, this,
                    [this, index = static_cast<std::size_t>(item.recent)] { editor_.openRecent(index); });
        } else if (item.command != MenuCommand::None) {
            connect(action, &QAction::triggered, this, [this, command = item.command] { run(command); });
        }
    }
}

void frmMain::connectHandlers() {
    for (int i = 0; i < kSlots; ++i) {
        auto* portrait = controls_->get<PictureBox>(kPortraitNames[i]);
        portrait->setSelectable(true);
        connect(portrait, &PictureBox::clicked, this, [this, i] { editor_.pickMember(i); });
    }
    for (const ControlLayout& c : kMainWindow.controls)
        if (const std::optional<Dialog> d = c.opens)
            connect(controls_->get<QPushButton>(c.name), &QPushButton::clicked, this,
                    [this, d] { dialogs_->exec(*d); });
        else if (const std::optional<MemberList> l = c.lists)
            connect(controls_->get<QPushButton>(c.name), &QPushButton::clicked, this,
                    [this, l] { editor_.showList(*l); });
    connect(controls_->get<QLineEdit>("txtCash"), &QLineEdit::textEdited, this, [this] { editor_.goldEdited(); });
    connect(controls_->get<QLineEdit>("txtReputation"), &QLineEdit::textEdited, this,
            [this] { editor_.reputationEdited(); });
}

// Exit closes the window as the close box does; closeEvent asks the Editor.
void frmMain::run(MenuCommand command) {
    if (command == MenuCommand::Exit)
        close();
    else
        editor_.run(command);
}

void frmMain::showAbout() {
    if (!about_) about_ = new frmAbout(this, urls_, messages_);
    about_->showInsteadOfMainWindow();
}

// Exit, the close box and Alt+F4 all end here. With an edit pending the user is asked first, and
// Cancel (or a Save that fails) keeps the window open.
void frmMain::closeEvent(QCloseEvent* event) {
    ended_ = false;
    editor_.run(MenuCommand::Exit);
    if (ended_)
        event->accept();
    else
        event->ignore();
}

void frmMain::commitData(QSessionManager& manager) {
    const bool mayAsk = manager.allowsInteraction();
    if (!sessionEnding(mayAsk)) manager.cancel();
    if (mayAsk) manager.release();
}

// The gold and reputation boxes would take Ctrl+X and Ctrl+A as Cut and Select All; in this window they belong to
// the menu. Refusing the override lets the shortcut through.
bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (qobject_cast<QLineEdit*>(watched) && event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* a : shortcutActions_)
            if (a->shortcut() == pressed) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace gildmere
