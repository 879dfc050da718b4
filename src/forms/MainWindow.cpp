// frmMain: controls, menus and their initial states.

#include "MainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "AboutBox.h"
#include "Icons.h"
#include "MainScreen.h"
#include "PictureBox.h"
#include "Twips.h"

namespace gildmere {

namespace {

constexpr int kClientWidth = 3705;  // twips
constexpr int kClientHeight = 4620;

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QString& accessibleName,
                  const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAccessibleName(accessibleName);
    label->setTextFormat(Qt::PlainText);  // save-file texts are shown as they are, never as markup
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(text);
    button->setGeometry(geometry);
    return button;
}

PictureBox* makePicture(QWidget* parent, const QString& name, const QString& accessibleName, const QRect& geometry) {
    auto* box = new PictureBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setGeometry(geometry);
    box->setFixedSize(geometry.size());
    return box;
}

}  // namespace

frmMain::frmMain(Roster& roster, Messages& messages, FileChooser& chooser, FileSystem& files, UrlOpener& urls)
    : roster_(roster),
      messages_(messages),
      urls_(urls),
      dialogs_(std::make_unique<EditDialogs>(this)),
      screen_(std::make_unique<MainScreen>(*this, *dialogs_)),
      program_{roster, *screen_, messages, chooser, files},
      endProgram_([] { QCoreApplication::exit(0); }) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Gildmere"));
    setWindowIcon(mainWindowIcon());
    createControls();
    createMenus();
    connectHandlers();

    dialogs_->attach(roster_, *screen_, messages_);

    // Client area of the layout; the menu bar lies above it. Resizing moves no control.
    const QRect client = twipsRect(this, 0, 0, kClientWidth, kClientHeight);
    resize(client.width(), client.height() + menuBar()->sizeHint().height());
}

frmMain::~frmMain() = default;

Screen& frmMain::screen() { return *screen_; }

void frmMain::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    auto at = [this](int left, int top, int width, int height) { return twipsRect(this, left, top, width, height); };

    // In tab order.
    lblCopper =
        makeLabel(client, "lblCopper", QStringLiteral("Gold:"), QStringLiteral("Gold:"), at(2160, 720, 615, 255));
    lblSavename = makeLabel(client, "lblSavename", {}, QStringLiteral("Save name"), at(120, 4080, 3495, 375));
    lblSavename->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont serif = lblSavename->font();
    serif.setFamilies(
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    serif.setStyleHint(QFont::Serif);
    serif.setPointSize(12);
    serif.setBold(true);
    lblSavename->setFont(serif);

    txtCash = new QLineEdit(client);
    txtCash->setObjectName(QStringLiteral("txtCash"));
    txtCash->setAccessibleName(QStringLiteral("Gold"));
    txtCash->setGeometry(at(2640, 720, 735, 285));
    txtCash->installEventFilter(this);

    for (int i = 0; i < kSlots; ++i)
        Portrt[i] = makePicture(client, QStringLiteral("Portrt%1").arg(i), QStringLiteral("Portrait of slot %1").arg(i),
                                at(120, 480 + 600 * i, 350, 495));
    Baldurpic = makePicture(client, QStringLiteral("Baldurpic"), QStringLiteral("Screenshot of the save"),
                            at(600, 480, 1485, 1200));
    Baldurpic->setToolTip(QStringLiteral("Your current save location."));

    lblNumPc =
        makeLabel(client, "lblNumPc", QStringLiteral("NPCs"), QStringLiteral("Member count"), at(120, 120, 1575, 255));
    Label2 = makeLabel(client, "Label2", QStringLiteral("Days:"), QStringLiteral("Days:"), at(1800, 120, 855, 255));
    lblgamedays = makeLabel(client, "lblgamedays", {}, QStringLiteral("Game days"), at(2280, 120, 1095, 255));
    Label3 = makeLabel(client, "Label3", QStringLiteral("Hours:"), QStringLiteral("Hours:"), at(2760, 120, 855, 375));
    lblgamehours = makeLabel(client, "lblgamehours", {}, QStringLiteral("Game hours"), at(3240, 120, 855, 255));

    Frame1 = new QGroupBox(QStringLiteral("Current Character"), client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAccessibleName(QStringLiteral("Current Character"));
    Frame1->setGeometry(at(600, 1920, 2295, 2055));
    cmdTheif = makeButton(Frame1, "cmdTheif", QStringLiteral("Theiving Skills"), at(120, 1560, 1455, 375));
    cmdBasestats = makeButton(Frame1, "cmdBasestats", QStringLiteral("Base Stats"), at(120, 600, 1455, 375));
    cmdSavingThrow = makeButton(Frame1, "cmdSavingThrow", QStringLiteral("SavingThrows"), at(120, 1080, 1455, 375));
    Currpic = makePicture(Frame1, QStringLiteral("Currpic"), QStringLiteral("Portrait of the selected member"),
                          at(1800, 600, 350, 495));
    lblName = makeLabel(Frame1, "lblName", QStringLiteral("I am a hippopotamus"),
                        QStringLiteral("Name of the selected member"), at(120, 240, 2055, 255));
    lblName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // The portraits take the focus in turn, so a member can be chosen from the keyboard too.
    for (PictureBox* box : Portrt) box->setFocusPolicy(Qt::StrongFocus);
    QWidget* previous = txtCash;
    for (QWidget* next :
         {static_cast<QWidget*>(Portrt[0]), static_cast<QWidget*>(Portrt[1]), static_cast<QWidget*>(Portrt[2]),
          static_cast<QWidget*>(Portrt[3]), static_cast<QWidget*>(Portrt[4]), static_cast<QWidget*>(Portrt[5]),
          static_cast<QWidget*>(cmdTheif), static_cast<QWidget*>(cmdBasestats),
          static_cast<QWidget*>(cmdSavingThrow)}) {
        setTabOrder(previous, next);
        previous = next;
    }
    txtCash->setFocus();
}

void frmMain::createMenus() {
    auto action = [](QMenu* menu, const char* name, const QString& text, const QKeySequence& shortcut) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(shortcut);
        return a;
    };
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuOpen = action(mnuFile, "mnuOpen", QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuClose = action(mnuFile, "mnuClose", QStringLiteral("&Close"), {});
    mnuSave = action(mnuFile, "mnuSave", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuRestore = action(mnuFile, "mnuRestore", QStringLiteral("Restore &Backup..."), {});
    connect(mnuRestore, &QAction::triggered, this, &frmMain::mnuRestore_Click);
    mnuNull = mnuFile->addSeparator();
    mnuNull->setObjectName(QStringLiteral("mnuNull"));
    // Ctrl+X and Ctrl+A are Exit and About here, not the editing keys.
    mnuExit = action(mnuFile, "mnuExit", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuHelp = menuBar()->addMenu(QStringLiteral("Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuAbout = action(mnuHelp, "mnuAbout", QStringLiteral("&About"), QKeySequence(Qt::CTRL | Qt::Key_A));

    mnuClose->setEnabled(false);
    mnuSave->setEnabled(false);
    mnuRestore->setEnabled(false);
}

// The gold box would take Ctrl+X and Ctrl+A as Cut and Select All; in this window they belong to
// the menu. Refusing the override lets the shortcut through.
bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtCash && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* a : {mnuOpen, mnuSave, mnuExit, mnuAbout})
            if (!a->shortcut().isEmpty() && a->shortcut() == pressed) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace gildmere
