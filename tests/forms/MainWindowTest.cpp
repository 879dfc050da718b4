// frmMain offscreen: its start state, Open through the file-dialog seam on saves of both games,
// cancel, a wrong name, an unreadable file, Close, the shortcuts, names shown as plain text, the
// picture boxes, the dialog buttons and the ways out.

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "forms/AboutBox.h"
#include "forms/MainWindowHarness.h"
#include "forms/PictureBox.h"
#include "forms/QtText.h"
#include "forms/WindowBuilder.h"
#include "platform/TextCodec.h"
#include "support/SaveBuilder.h"
#include "view/WindowLayouts.h"

namespace fs = std::filesystem;
using namespace gildmere;
using namespace gildmere::test;
using gildmere::test::shownToolTip;

Q_DECLARE_METATYPE(gildmere::Game)

namespace {

QString u8(const std::string& s) { return QString::fromStdString(s); }

// Renames the builder's bitmaps to the capitals real saves use.
void capitaliseBitmaps(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".bmp") continue;
        std::string upper = entry.path().filename().string();
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        fs::rename(entry.path(), folder / upper);
    }
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startsInTheNoFileState() {
        MainWindowHarness h;
        frmMain& w = *h.window;
        QCOMPARE(w.windowTitle(), QStringLiteral("Gildmere"));
        QCOMPARE(named<QLabel>(w, "lblName")->text(), QStringLiteral("I am a hippopotamus"));
        QCOMPARE(named<QLabel>(w, "lblNumPc")->text(), QStringLiteral("NPCs"));
        QCOMPARE(named<QLabel>(w, "lblCopper")->text(), QStringLiteral("Gold:"));
        QCOMPARE(named<QLabel>(w, "Label2")->text(), QStringLiteral("Days:"));
        QCOMPARE(named<QLabel>(w, "Label3")->text(), QStringLiteral("Hours:"));
        QVERIFY(named<QLabel>(w, "lblgamedays")->text().isEmpty() &&
                named<QLabel>(w, "lblgamehours")->text().isEmpty() &&
                named<QLabel>(w, "lblSavename")->text().isEmpty());
        QVERIFY(named<QLineEdit>(w, "txtCash")->text().isEmpty());
        QCOMPARE(named<QGroupBox>(w, "Frame1")->title(), QStringLiteral("Current Character"));
        QCOMPARE(named<QPushButton>(w, "cmdBasestats")->text(), QStringLiteral("Base Stats"));
        QCOMPARE(named<QPushButton>(w, "cmdSavingThrow")->text(), QStringLiteral("SavingThrows"));
        QCOMPARE(named<QPushButton>(w, "cmdTheif")->text(), QStringLiteral("Theiving Skills"));
        QCOMPARE(named<PictureBox>(w, "Baldurpic")->toolTip(), QStringLiteral("Your current save location."));
        for (QLabel* label : w.centralWidget()->findChildren<QLabel*>()) QCOMPARE(label->textFormat(), Qt::PlainText);

        // Every control can be found by its name.
        for (const char* name :
             {"lblCopper", "lblSavename",  "txtCash",        "lblReputation", "txtReputation", "Portrt0",
              "Portrt1",   "Portrt2",      "Portrt3",        "Portrt4",       "Portrt5",       "Baldurpic",
              "lblNumPc",  "Label2",       "lblgamedays",    "Label3",        "lblgamehours",  "Frame1",
              "cmdTheif",  "cmdBasestats", "cmdSavingThrow", "Currpic",       "lblName"}) {
            auto* widget = w.centralWidget()->findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(widget, name);
        }
        QCOMPARE(w.objectName(), QStringLiteral("frmMain"));

        QFont font = named<QLabel>(w, "lblSavename")->font();
        QVERIFY(font.bold());
        QCOMPARE(font.pointSize(), 12);
        QCOMPARE(font.families().value(0), QStringLiteral("Times New Roman"));
        QCOMPARE(named<QLabel>(w, "lblSavename")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QCOMPARE(named<QLabel>(w, "lblName")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    }

    void menusHaveTheirItemsShortcutsAndStartStates() {
        MainWindowHarness h;
        frmMain& w = *h.window;
        const QList<QAction*> bar = w.menuBar()->actions();
        QCOMPARE(bar.size(), 2);
        QCOMPARE(bar[0]->text(), QStringLiteral("&File"));
        QCOMPARE(bar[1]->text(), QStringLiteral("Help"));
        QCOMPARE(named<QMenu>(w, "mnuFile")->actions(),
                 (QList<QAction*>{
                     named<QAction>(w, "mnuOpen"), named<QAction>(w, "mnuClose"), named<QAction>(w, "mnuSave"),
                     named<QAction>(w, "mnuRestore"), named<QAction>(w, "mnuGameFolder"), named<QAction>(w, "mnuNull"),
                     named<QAction>(w, "mnuRecent0"), named<QAction>(w, "mnuRecent1"), named<QAction>(w, "mnuRecent2"),
                     named<QAction>(w, "mnuRecent3"), named<QAction>(w, "mnuRecent4"), named<QAction>(w, "mnuRecent5"),
                     named<QAction>(w, "mnuRecent6"), named<QAction>(w, "mnuRecent7"),
                     named<QAction>(w, "mnuRecentBar"), named<QAction>(w, "mnuExit")}));
        // The recent saves' entries show only once there is a list (RememberedTest.cpp).
        for (const char* name : {"mnuRecent0", "mnuRecent7", "mnuRecentBar"})
            QVERIFY(!named<QAction>(w, name)->isVisible());
        QCOMPARE(named<QMenu>(w, "mnuHelp")->actions(), QList<QAction*>{named<QAction>(w, "mnuAbout")});
        QVERIFY(named<QAction>(w, "mnuNull")->isSeparator());
        struct Item {
            QAction* action;
            const char* text;
            QKeySequence shortcut;
            bool enabled;
        };
        for (const Item& item :
             {Item{named<QAction>(w, "mnuOpen"), "&Open", QKeySequence(Qt::CTRL | Qt::Key_O), true},
              Item{named<QAction>(w, "mnuClose"), "&Close", QKeySequence(), false},
              Item{named<QAction>(w, "mnuSave"), "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), false},
              Item{named<QAction>(w, "mnuRestore"), "Restore &Backup...", QKeySequence(), false},
              Item{named<QAction>(w, "mnuGameFolder"), "&Game Folder...", QKeySequence(), false},
              Item{named<QAction>(w, "mnuExit"), "E&xit", QKeySequence(Qt::CTRL | Qt::Key_X), true},
              Item{named<QAction>(w, "mnuAbout"), "&About", QKeySequence(Qt::CTRL | Qt::Key_A), true}}) {
            QCOMPARE(item.action->text(), QLatin1String(item.text));
            QCOMPARE(item.action->shortcut(), item.shortcut);
            QCOMPARE(item.action->isEnabled(), item.enabled);
        }
    }

    // At the screen's DPI, or more where the captions would not fit at 8 points.
    void layoutIsInTwipsAtTheWindowsDpi() {
        MainWindowHarness h;
        frmMain& w = *h.window;
        h.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
        const int dx = layoutDpi(&w, Qt::Horizontal), dy = layoutDpi(&w, Qt::Vertical);
        QVERIFY(dx >= w.logicalDpiX() && dy >= w.logicalDpiY());
        auto at = [&](int l, int t, int wd, int ht) {
            return QRect(twipsToPixels(l, dx), twipsToPixels(t, dy), twipsToPixels(wd, dx), twipsToPixels(ht, dy));
        };
        QCOMPARE(twipsToPixels(3990, 96), 266);  // 15 twips a pixel at 96 DPI
        QCOMPARE(w.centralWidget()->size(), at(0, 0, 3990, 6690).size());
        for (int i = 0; i < kSlots; ++i) QCOMPARE(portrait(w, i)->geometry(), at(120, 480 + 600 * i, 350, 495));
        QCOMPARE(named<PictureBox>(w, "Baldurpic")->geometry(), at(600, 480, 1485, 1200));
        QCOMPARE(named<QLineEdit>(w, "txtCash")->geometry(), at(2640, 720, 1290, 285));
        QCOMPARE(named<QLineEdit>(w, "txtReputation")->geometry(), at(3330, 1080, 330, 285));
        QCOMPARE(named<QLabel>(w, "lblSavename")->geometry(), at(120, 5850, 3750, 480));
        QCOMPARE(named<QLabel>(w, "lblGameData")->geometry(), at(120, 6375, 3750, 255));
        QCOMPARE(named<QGroupBox>(w, "Frame1")->geometry(), at(600, 1920, 2295, 3885));
        QCOMPARE(named<QPushButton>(w, "cmdBasestats")->geometry(), at(120, 600, 1455, 360));
        QCOMPARE(named<QPushButton>(w, "cmdCharacter")->geometry(), at(120, 1815, 1455, 360));
        QCOMPARE(named<QPushButton>(w, "cmdProficiencies")->geometry(), at(120, 2625, 1455, 360));
        QCOMPARE(named<QPushButton>(w, "cmdSpells")->geometry(), at(120, 3435, 1455, 360));
        QCOMPARE(named<PictureBox>(w, "Currpic")->geometry(), at(1800, 600, 350, 495));
        QCOMPARE(named<QLabel>(w, "lblName")->geometry(), at(120, 240, 2055, 255));

        // The window is sizable; its controls stay where they are.
        w.resize(w.width() + 200, w.height() + 100);
        QCOMPARE(named<PictureBox>(w, "Baldurpic")->geometry(), at(600, 480, 1485, 1200));
        QCOMPARE(named<PictureBox>(w, "Currpic")->geometry(), at(1800, 600, 350, 495));
    }

    void tabGoesThroughGoldPortraitsAndButtons() {
        MainWindowHarness h;
        QVERIFY(h.showActive());
        frmMain& w = *h.window;
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(named<QLineEdit>(w, "txtCash")));
        QStringList order;
        for (int i = 0; i < 16; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{"txtCash", "txtReputation", "Portrt0", "Portrt1", "Portrt2", "Portrt3", "Portrt4",
                                     "Portrt5", "cmdTheif", "cmdBasestats", "cmdSavingThrow", "cmdCharacter",
                                     "cmdResistances", "cmdProficiencies", "cmdInventory", "cmdSpells"}));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtCash"));
    }

    void iconsDifferFromEachOther() {
        MainWindowHarness h;
        named<QAction>(*h.window, "mnuAbout")->trigger();
        const QImage main = h.window->windowIcon().pixmap(32).toImage();
        const QImage about = h.window->about()->windowIcon().pixmap(32).toImage();
        const QImage dialogs = h.window->editDialogs().dialog(Dialog::Base)->windowIcon().pixmap(32).toImage();
        QVERIFY(!main.isNull() && !about.isNull() && !dialogs.isNull());
        QVERIFY(main != about && main != dialogs && about != dialogs);
        QVERIFY(!h.window->windowIcon().pixmap(16).isNull());
    }

    void opensASaveOfEitherGame_data() {
        QTest::addColumn<Game>("game");
        QTest::newRow("Baldur's Gate") << Game::BaldursGate;
        QTest::newRow("Icewind Dale") << Game::IcewindDale;
    }
    void opensASaveOfEitherGame() {
        QFETCH(Game, game);
        fixture::TempDir dir;
        fixture::SaveSpec saveSpec = fixture::defaultSave(game, 5);
        saveSpec.gold = 987654;
        const fs::path file = fixture::writeSaveFolder(dir.path() / "My Save", saveSpec);
        capitaliseBitmaps(file.parent_path());
        MainWindowHarness h;
        frmMain& w = *h.window;
        h.open(file);

        QVERIFY(h.messages.recorded().empty());
        QCOMPARE(w.windowTitle(), QStringLiteral("Gildmere - My Save"));
        QCOMPARE(named<QLabel>(w, "lblSavename")->text(), QStringLiteral("My Save"));
        QCOMPARE(named<QLabel>(w, "lblgamedays")->text(), QStringLiteral("14"));
        QCOMPARE(named<QLabel>(w, "lblgamehours")->text(), QStringLiteral("14"));
        QCOMPARE(named<QLineEdit>(w, "txtCash")->text(), QStringLiteral("987654"));
        QCOMPARE(named<QLineEdit>(w, "txtCash")->toolTip(), QStringLiteral("0 to 2147483647"));
        QCOMPARE(named<QLineEdit>(w, "txtReputation")->toolTip(), QStringLiteral("1 to 20"));
        QCOMPARE(named<QLabel>(w, "lblNumPc")->text(), QStringLiteral("You have 5 NPCs"));
        // The first member is shown, picked.
        QCOMPARE(named<QLabel>(w, "lblName")->text(), u8(saveSpec.members[0].name));
        for (int slot = 0; slot < 5; ++slot) QCOMPARE(portrait(w, slot)->toolTip(), u8(saveSpec.members[slot].name));
        // PORTRT0.BMP .. PORTRT5.BMP and the screenshot, found whatever their letter case.
        for (int slot = 0; slot < kSlots; ++slot) QVERIFY(!portrait(w, slot)->picture().isNull());
        QVERIFY(!named<PictureBox>(w, "Baldurpic")->picture().isNull());
        QVERIFY(!named<PictureBox>(w, "Currpic")->picture().isNull());
        QVERIFY(named<QPushButton>(w, "cmdBasestats")->isEnabled());
        QVERIFY(!named<QAction>(w, "mnuOpen")->isEnabled());
        QVERIFY(named<QAction>(w, "mnuSave")->isEnabled());
        QVERIFY(named<QAction>(w, "mnuClose")->isEnabled());
        QCOMPARE(QString::fromStdString(h.chooser.lastStartFolder().value()), QStringLiteral("C:\\"));
    }

    void cancelOrAnotherNameLeavesTheWindowCleared() {
        fixture::TempDir dir;
        const fs::path file = fixture::writeSaveFolder(dir.path() / "Party", fixture::defaultSave(Game::BaldursGate));
        fs::copy_file(file, file.parent_path() / "OTHER.gam");
        MainWindowHarness h;
        frmMain& w = *h.window;
        for (bool cancel : {true, false}) {
            h.open(file);
            QTest::mouseClick(portrait(w, 1), Qt::LeftButton);
            QVERIFY(!named<PictureBox>(w, "Currpic")->picture().isNull());
            named<QAction>(w, "mnuClose")->trigger();
            named<QLabel>(w, "lblName")->setText(QStringLiteral("Imoen"));  // as a portrait click after Close leaves it
            named<PictureBox>(w, "Currpic")->setPicture(portrait(w, 1)->picture());
            named<PictureBox>(w, "Baldurpic")->setPicture(portrait(w, 1)->picture());
            portrait(w, 3)->setPicture(portrait(w, 1)->picture());
            named<QLineEdit>(w, "txtCash")->setText(QStringLiteral("5"));
            if (cancel)
                h.chooser.setNextAnswer(QtFileChooser::cancelled());
            else
                h.chooser.setNextAnswer(QtFileChooser::chosen(u8((file.parent_path() / "OTHER.gam").string())));
            named<QAction>(w, "mnuOpen")->trigger();

            QCOMPARE(w.windowTitle(), QStringLiteral("Gildmere"));
            QVERIFY(named<QLabel>(w, "lblName")->text().isEmpty());
            QVERIFY(named<QLineEdit>(w, "txtCash")->text().isEmpty());
            QVERIFY(named<PictureBox>(w, "Currpic")->picture().isNull());
            QVERIFY(named<PictureBox>(w, "Baldurpic")->picture().isNull());
            for (PictureBox* box : portraits(w)) QVERIFY(box->picture().isNull());
            QVERIFY(named<QAction>(w, "mnuOpen")->isEnabled());
            QVERIFY(!named<QAction>(w, "mnuSave")->isEnabled() && !named<QAction>(w, "mnuClose")->isEnabled());
            QVERIFY(h.messages.recorded().empty());
        }
    }

    // A folder of a save's name, and a file that is no save (it does not begin with "GAME"): said,
    // and the window stays without a save.
    void anUnreadableFileIsReported() {
        fixture::TempDir dir;
        const fs::path folder = dir.path() / "Save" / "ICEWIND.GAM";
        fs::create_directories(folder);
        const fs::path text = dir.path() / "Text" / "BALDUR.GAM";
        fs::create_directories(text.parent_path());
        fixture::writeFile(text, {'N', 'o', 't', 'e', 's', '\n'});
        MainWindowHarness h;
        h.open(folder);
        h.open(text);
        QCOMPARE(h.messages.recorded(),
                 (std::vector<std::string>{"Cannot open " + folder.string() + ":\nIs a directory.",
                                           "This is not a saved game of these games: " + text.string()}));
        QCOMPARE(h.window->windowTitle(), QStringLiteral("Gildmere"));
        QVERIFY(named<QAction>(*h.window, "mnuOpen")->isEnabled());
        QVERIFY(!named<QAction>(*h.window, "mnuSave")->isEnabled());
    }

    void anEmptyPartyDisablesTheDialogButtons() {
        fixture::TempDir dir;
        MainWindowHarness h;
        frmMain& w = *h.window;
        h.open(fixture::writeSaveFolder(dir.path() / "Empty", fixture::defaultSave(Game::BaldursGate, 0)));
        for (const char* button : {"cmdBasestats", "cmdSavingThrow", "cmdTheif"})
            QVERIFY2(!named<QPushButton>(w, button)->isEnabled(), button);
        QVERIFY(named<QLabel>(w, "lblName")->text().isEmpty());
        named<QAction>(w, "mnuClose")->trigger();
        QVERIFY(named<QPushButton>(w, "cmdBasestats")->isEnabled());
    }

    void closeEmptiesTheWindowAndEveryEditBox() {
        fixture::TempDir dir;
        const fs::path file = fixture::writeSaveFolder(dir.path() / "Party", fixture::defaultSave(Game::IcewindDale));
        MainWindowHarness h;
        frmMain& w = *h.window;
        h.open(file);
        QTest::mouseClick(portrait(w, 2), Qt::LeftButton);
        QVERIFY(!h.window->editDialogs().boxText(0, 2).empty());
        h.window->editDialogs().setBoxText(5, 4, "12");

        w.savePrompt().queueAnswer(SaveAnswer::Discard);
        named<QAction>(w, "mnuClose")->trigger();
        QCOMPARE(w.savePrompt().asked().size(), std::size_t{1});

        for (int slot = 0; slot < kSlots; ++slot)
            for (int row = 0; row < kCreFieldCount; ++row) QVERIFY(h.window->editDialogs().boxText(row, slot).empty());
        QCOMPARE(w.windowTitle(), QStringLiteral("Gildmere"));
        for (QLabel* label :
             {named<QLabel>(w, "lblNumPc"), named<QLabel>(w, "lblgamedays"), named<QLabel>(w, "lblgamehours"),
              named<QLabel>(w, "lblSavename"), named<QLabel>(w, "lblName")})
            QVERIFY2(label->text().isEmpty(), qPrintable(label->objectName()));
        QVERIFY(named<QLineEdit>(w, "txtCash")->text().isEmpty());
        QVERIFY(named<PictureBox>(w, "Currpic")->picture().isNull() &&
                named<PictureBox>(w, "Baldurpic")->picture().isNull());
        for (PictureBox* box : portraits(w)) QVERIFY(box->picture().isNull());
        QVERIFY(named<QAction>(w, "mnuOpen")->isEnabled());
        QVERIFY(!named<QAction>(w, "mnuSave")->isEnabled() && !named<QAction>(w, "mnuClose")->isEnabled());
        QCOMPARE(h.roster.curPC, std::int16_t{2});
        QVERIFY(h.messages.recorded().empty());
    }

    // The gold box must not keep Ctrl+X and Ctrl+A for itself.
    void shortcutsWorkFromTheGoldBox() {
        MainWindowHarness h;
        QVERIFY(h.showActive());
        frmMain& w = *h.window;
        named<QLineEdit>(w, "txtCash")->setText(QStringLiteral("1234"));
        named<QLineEdit>(w, "txtCash")->setFocus();
        QTRY_VERIFY(named<QLineEdit>(w, "txtCash")->hasFocus());
        QSignalSpy opened(named<QAction>(w, "mnuOpen"), &QAction::triggered);
        QSignalSpy saved(named<QAction>(w, "mnuSave"), &QAction::triggered);

        QTest::keyClick(named<QLineEdit>(w, "txtCash"), Qt::Key_S,
                        Qt::ControlModifier);  // Save is disabled: nothing happens
        QCOMPARE(saved.count(), 0);

        h.chooser.setNextAnswer(QtFileChooser::cancelled());
        QTest::keyClick(named<QLineEdit>(w, "txtCash"), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(opened.count(), 1);

        named<QLineEdit>(w, "txtCash")->setText(QStringLiteral("1234"));
        named<QLineEdit>(w, "txtCash")->setFocus();
        QTest::keyClick(named<QLineEdit>(w, "txtCash"), Qt::Key_A, Qt::ControlModifier);
        QVERIFY(w.about() && w.about()->isVisible());
        QVERIFY(!w.isVisible());
        QVERIFY(named<QLineEdit>(w, "txtCash")->selectedText().isEmpty());
        named<QPushButton>(*w.about(), "cmdOK")->click();
        QVERIFY(h.showActive());

        named<QLineEdit>(w, "txtCash")->setFocus();
        QTRY_VERIFY(named<QLineEdit>(w, "txtCash")->hasFocus());
        QTest::keyClick(named<QLineEdit>(w, "txtCash"), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(h.ended, 1);
        QCOMPARE(named<QLineEdit>(w, "txtCash")->text(), QStringLiteral("1234"));  // not cut
    }

    void saveFileNamesAreShownAsPlainText() {
        fixture::TempDir dir;
        fixture::SaveSpec saveSpec = fixture::defaultSave(Game::IcewindDale, 4);
        saveSpec.members[0].name = "<b>Imoen</b>";
        saveSpec.members[1].name = "<img src=x>";
        saveSpec.members[2].name = "\xC9lan\xE9 \x80 & co";           // Windows-1252
        saveSpec.members[3].name = std::string("Ajantis\0junk", 12);  // ends at its first NUL
        const fs::path file = fixture::writeSaveFolder(dir.path() / "Names", saveSpec);
        MainWindowHarness h;
        frmMain& w = *h.window;
        h.open(file);
        const QStringList expected = {QStringLiteral("<b>Imoen</b>"), QStringLiteral("<img src=x>"),
                                      QString::fromUtf8("\xC3\x89lan\xC3\xA9 \xE2\x82\xAC & co"),
                                      QStringLiteral("Ajantis")};
        for (int slot = 0; slot < 4; ++slot) {
            QCOMPARE(shownToolTip(portrait(w, slot)->toolTip()), expected[slot]);
            QTest::mouseClick(portrait(w, slot), Qt::LeftButton);
            QCOMPARE(named<QLabel>(w, "lblName")->text(), expected[slot]);
            QCOMPARE(shownToolTip(named<PictureBox>(w, "Currpic")->toolTip()), expected[slot]);
        }
        QCOMPARE(named<QLabel>(w, "lblName")->textFormat(), Qt::PlainText);
    }

    void clickingAPortraitSelectsThatMember() {
        fixture::TempDir dir;
        const fixture::SaveSpec saveSpec = fixture::defaultSave(Game::BaldursGate);
        MainWindowHarness h;
        frmMain& w = *h.window;
        h.open(fixture::writeSaveFolder(dir.path() / "Party", saveSpec));
        QTest::mouseClick(portrait(w, 4), Qt::LeftButton);
        QCOMPARE(h.roster.curPC, std::int16_t{4});
        QCOMPARE(named<QLabel>(w, "lblName")->text(), u8(saveSpec.members[4].name));
        QVERIFY(!named<PictureBox>(w, "Currpic")->picture().isNull());
        QCOMPARE(w.editDialogs().boxText(0, 4), std::to_string(saveSpec.members[4].values[0]));
        QVERIFY(w.editDialogs().boxVisible(0, 4));
        QVERIFY(!w.editDialogs().boxVisible(0, 2));

        // From the keyboard: Space on a focused portrait.
        QVERIFY(h.showActive());
        portrait(w, 1)->setFocus();
        QTRY_VERIFY(portrait(w, 1)->hasFocus());
        QTest::keyClick(portrait(w, 1), Qt::Key_Space);
        QCOMPARE(h.roster.curPC, std::int16_t{1});
    }

    // A picture that fits is drawn 1:1 from the top-left corner; a larger one is scaled down whole.
    // Either way the box keeps its size and its border.
    void pictureBoxesKeepTheirSizeAndShowThePictureWhole() {
        MainWindowHarness h;
        frmMain& w = *h.window;
        h.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
        QImage small(8, 8, QImage::Format_RGB32);
        small.fill(Qt::blue);
        QPainter(&small).fillRect(0, 0, 3, 3, Qt::red);
        QImage big(200, 200, QImage::Format_RGB32);
        big.fill(Qt::blue);
        QPainter(&big).fillRect(0, 0, 100, 100, Qt::red);
        for (PictureBox* box : {portrait(w, 0), named<PictureBox>(w, "Baldurpic"), named<PictureBox>(w, "Currpic")}) {
            const QSize size = box->size();
            const QColor border = box->palette().color(QPalette::WindowText);
            box->setPicture(QPixmap::fromImage(small));
            QCOMPARE(box->size(), size);
            QImage shown = box->grab().toImage();
            // Drawn from the top-left corner inside the border, grown with the window's DPI (1:1 at
            // 96, where the red corner ends at 3, 3 and the picture at 8, 8).
            const double scale = layoutDpi(box, Qt::Horizontal) / 96.0;
            const QRect small8 = box->pictureRect();
            QCOMPARE(small8, QRect(1, 1, qRound(8 * scale), qRound(8 * scale)));
            QCOMPARE(shown.pixelColor(0, 0), border);
            QCOMPARE(shown.pixelColor(1, 1), QColor(Qt::red));
            QCOMPARE(shown.pixelColor(small8.bottomRight()), QColor(Qt::blue));
            QVERIFY(shown.pixelColor(small8.bottomRight() + QPoint(1, 1)) != QColor(Qt::blue));
            if (scale == 1.0) {
                QCOMPARE(shown.pixelColor(3, 3), QColor(Qt::red));
                QCOMPARE(shown.pixelColor(4, 4), QColor(Qt::blue));
            }

            box->setPicture(QPixmap::fromImage(big));
            QCOMPARE(box->size(), size);
            shown = box->grab().toImage();
            const QRect drawn = box->pictureRect();
            QVERIFY(box->pictureArea().contains(drawn));
            QCOMPARE(qMin(drawn.width(), drawn.height()),
                     qMin(box->pictureArea().width(), box->pictureArea().height()));
            QCOMPARE(shown.pixelColor(0, 0), border);
            QCOMPARE(shown.pixelColor(size.width() - 1, size.height() - 1), border);
            // The red quarter at the drawn picture's top-left, the blue rest at its bottom-right.
            QCOMPARE(shown.pixelColor(drawn.topLeft() + QPoint(1, 1)), QColor(Qt::red));
            QCOMPARE(shown.pixelColor(drawn.bottomRight() - QPoint(1, 1)), QColor(Qt::blue));
        }
    }

    void dialogButtonsOpenTheirDialogsEvenWithoutASave_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialog");
        // Every button of the layout that opens a dialog: the Current Character frame's five.
        int buttons = 0;
        for (const ControlLayout& c : kMainWindow.controls) {
            if (!c.opens) continue;
            QTest::newRow(c.caption.data()) << qs(c.name) << qs(dialogWindow(*c.opens).name);
            ++buttons;
        }
        QCOMPARE(buttons, kDialogCount);
    }
    void dialogButtonsOpenTheirDialogsEvenWithoutASave() {
        QFETCH(QString, button);
        QFETCH(QString, dialog);
        MainWindowHarness h;
        QVERIFY(h.showActive());
        QString shown;
        bool modal = false;
        bool boxesEmpty = true;
        QTimer::singleShot(0, [&] {
            QWidget* active = QApplication::activeModalWidget();
            if (!active) return;
            shown = active->objectName();
            modal = active->isModal();
            for (QLineEdit* box : active->findChildren<QLineEdit*>()) boxesEmpty = boxesEmpty && box->text().isEmpty();
            active->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        });
        h.window->findChild<QPushButton*>(button)->click();
        QCOMPARE(shown, dialog);
        QVERIFY(modal);
        QVERIFY(boxesEmpty);
    }

    // The whole road of an edit through the real windows: type into a dialog, leave each box, OK,
    // type the gold, Ctrl+S. What was typed is in the file and nothing else changed; the save stays
    // open, the status bar says what was saved until the next edit, and Ctrl+S saves that edit too.
    void ctrlSSavesWhatWasTyped() {
        fixture::TempDir dir;
        const fixture::SaveSpec saveSpec = fixture::defaultSave(Game::BaldursGate);
        const fs::path file = fixture::writeSaveFolder(dir.path() / "Party", saveSpec);
        MainWindowHarness h;
        QVERIFY(h.showActive());
        frmMain& w = *h.window;
        h.open(file);
        QTest::mouseClick(portrait(w, 1), Qt::LeftButton);

        const int str = fieldIndex("pcStr");
        const int dex = fieldIndex("pcDex");
        const int exp = fieldIndex("pcExp");
        bool typed = false;
        QTimer::singleShot(0, [&] {
            QDialog* dialog = w.editDialogs().dialog(Dialog::Base);
            QTRY_VERIFY(QApplication::activeWindow() == dialog);
            for (auto [row, text] : {std::pair{str, "18"}, std::pair{dex, "26"}, std::pair{exp, "1234567"}}) {
                QLineEdit* box = w.editDialogs().box(row, 1);
                QTest::mouseClick(box, Qt::LeftButton);
                box->selectAll();
                QTest::keyClicks(box, text);
                QTest::keyClick(box, Qt::Key_Tab);  // leaving Dex holds it to 25
            }
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
            typed = true;
        });
        QTest::mouseClick(named<QPushButton>(w, "cmdBasestats"), Qt::LeftButton);
        QVERIFY(typed);
        QVERIFY(!w.editDialogs().dialog(Dialog::Base)->isVisible());
        QCOMPARE(h.roster.pcDex[1], std::uint8_t{25});
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w));  // OK brings it to the front

        QTest::mouseClick(named<QLineEdit>(w, "txtCash"), Qt::LeftButton);
        named<QLineEdit>(w, "txtCash")->selectAll();
        QTest::keyClicks(named<QLineEdit>(w, "txtCash"), QStringLiteral("1500"));
        // The reputation as the game shows it: stored ten times.
        QCOMPARE(named<QLineEdit>(w, "txtReputation")->text(), QStringLiteral("10"));
        named<QLineEdit>(w, "txtReputation")->selectAll();
        QTest::keyClicks(named<QLineEdit>(w, "txtReputation"), QStringLiteral("15"));
        QTest::keyClick(named<QLineEdit>(w, "txtCash"), Qt::Key_S, Qt::ControlModifier);

        QVERIFY(h.messages.recorded().empty());
        const std::vector<std::uint8_t> bytes = fixture::readFile(file);
        QCOMPARE(int(bytes.at(fixture::creOffset(saveSpec, 1) + kCreFields[str].offset)), 18);
        QCOMPARE(int(bytes.at(kGoldOffset)), 0xDC);
        QCOMPARE(int(bytes.at(kGoldOffset + 1)), 0x05);
        // Exactly the typed values changed.
        std::vector<std::uint8_t> expected = fixture::buildSave(saveSpec);
        const std::int64_t record = fixture::creOffset(saveSpec, 1);
        expected[record + kCreFields[str].offset] = 18;
        expected[record + kCreFields[dex].offset] = 25;
        for (int i = 0; i < 4; ++i) {
            expected[record + kCreFields[exp].offset + i] = (1234567 >> (8 * i)) & 0xFF;
            expected[kGoldOffset + i] = (1500 >> (8 * i)) & 0xFF;
        }
        expected[kReputationOffset] = 150;
        QVERIFY(bytes == expected);
        QVERIFY(!named<QAction>(w, "mnuOpen")->isEnabled());
        QVERIFY(named<QAction>(w, "mnuSave")->isEnabled() && named<QAction>(w, "mnuClose")->isEnabled());
        QCOMPARE(w.windowTitle(), QStringLiteral("Gildmere - Party"));
        QCOMPARE(named<QLabel>(w, "lblName")->text(), u8(saveSpec.members[1].name));
        QLabel* status = named<QLabel>(w, "lblStatus");
        QCOMPARE(status->text(), QStringLiteral("Saved 5 values; the file as it was is backup 000001."));
        QCOMPARE(status->toolTip(), status->text());
        QVERIFY(status->isVisible());

        // An edit after the Save clears the status and is saved by the next Ctrl+S.
        named<QLineEdit>(w, "txtCash")->selectAll();
        QTest::keyClicks(named<QLineEdit>(w, "txtCash"), QStringLiteral("99"));
        QCOMPARE(status->text(), QString());
        QTest::keyClick(named<QLineEdit>(w, "txtCash"), Qt::Key_S, Qt::ControlModifier);
        for (int i = 0; i < 4; ++i) expected[kGoldOffset + i] = (99 >> (8 * i)) & 0xFF;
        QVERIFY(fixture::readFile(file) == expected);
        QVERIFY(h.messages.recorded().empty());
        QVERIFY(status->text().startsWith(QStringLiteral("Saved 1 value; ")));
    }

    // A text that does not convert should never wait in a box, since the dialogs check theirs; if
    // one does, a portrait click says so instead of dropping it.
    void aPortraitClickSaysWhatDidNotStore() {
        fixture::TempDir dir;
        const fixture::SaveSpec saveSpec = fixture::defaultSave(Game::BaldursGate);
        MainWindowHarness h;
        frmMain& w = *h.window;
        h.open(fixture::writeSaveFolder(dir.path() / "Party", saveSpec));
        QTest::mouseClick(portrait(w, 1), Qt::LeftButton);
        w.editDialogs().setBoxText(fieldIndex("pcAC"), 1, "-32769");
        QTest::mouseClick(portrait(w, 2), Qt::LeftButton);
        QCOMPARE(h.messages.recorded(),
                 std::vector<std::string>{saveSpec.members[1].name +
                                          "\nAC: type a whole number from -32768 to 32767, not -32769."});
        QCOMPARE(h.roster.pcAC[1], std::int16_t(saveSpec.members[1].values[fieldIndex("pcAC")]));
        QCOMPARE(h.roster.curPC, std::int16_t{2});
    }

    void exitAndTheCloseBoxEndTheProgram() {
        MainWindowHarness h;
        h.window->show();
        named<QAction>(*h.window, "mnuExit")->trigger();
        QCOMPARE(h.ended, 1);
        QVERIFY(!h.window->isVisible());

        MainWindowHarness other;
        other.window->show();
        QVERIFY(other.window->close());
        QCOMPARE(other.ended, 1);
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
