// The names from the save's game in the Qt editor: File > Game Folder... (a folder without
// chitin.key refused), the window's line, the member's long name, the Character and Proficiencies
// dialogs' names, and the Inventory and Spells windows with their lists.

#include <QComboBox>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include "forms/ListDialog.h"
#include "forms/MainWindowHarness.h"
#include "forms/QtText.h"
#include "forms/WindowBuilder.h"
#include "support/NamedParty.h"

using namespace gildmere;
using namespace gildmere::test;

namespace {

// The rows of a list as its cells show them.
QList<QStringList> rowsOf(const QTreeWidget* list) {
    // Visits top-level items only, so the rows of a nested list would be missed. The number of
    // cells comes from the list itself, and a column too many or too few therefore fails the
    // comparison.
    QList<QStringList> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList row;
        for (int c = 0; c < list->columnCount(); ++c) row << list->topLevelItem(i)->text(c);
        rows << row;
    }
    return rows;
}

}  // namespace

// Each test starts with a new folder, a new window and the same save already open, but without
// game data. The tests then choose the game folder through the menu themselves, so that names
// before and after the choice can be compared.
class GameNamesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<fixture::TempDir> dir;
    // Declared after the folder, so the window is destroyed first, while the files it opened still
    // exist.
    std::unique_ptr<MainWindowHarness> h;
    // The game folder as text: it is given to the folder chooser and is expected again in the
    // "Names from" line.
    QString game;

    // What a modal window shows, looked at while it is open, then closed by its Close or Cancel.
    template <class Look>
    void whileOpen(const char* button, Look look) {
        // The flag proves that the look ran. A failed check inside `look` returns from `look`
        // alone, so the window is still closed and the test goes on.
        bool looked = false;
        // Queued before the click, because the click does not return until the modal window
        // closes. The timer fires inside that window's own event loop.
        QTimer::singleShot(0, [&] {
            QWidget* active = QApplication::activeModalWidget();
            QVERIFY(active);
            look(active);
            looked = true;
            // The list windows have cmdClose and the edit dialogs have CancelButton. One of them
            // must be pressed, or the click below would never return.
            if (auto* close = active->findChild<QPushButton*>(QStringLiteral("cmdClose")))
                close->click();
            else
                active->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        });
        named<QPushButton>(*h->window, button)->click();
        QVERIFY(looked);
    }

private slots:
    // The game lies beside "home", not above the save, and so the window starts without names from
    // it. Opening comes last, when the window is shown and active.
    void init() {
        dir = std::make_unique<fixture::TempDir>();
        fixture::writeGame(dir->path() / "game", fixture::namingGame());
        game = QString::fromStdString((dir->path() / "game").string());
        h = std::make_unique<MainWindowHarness>();
        QVERIFY(h->showActive());
        h->open(fixture::writeSaveFolder(dir->path() / "home" / "save" / "000000001-Quick", fixture::namedSave()));
    }
    // The window goes before its folder, the same order the members' own destruction would follow.
    void cleanup() {
        h.reset();
        dir.reset();
    }

    void gameFolderRefusesAFolderWithoutChitinKeyThenNames() {
        frmMain& w = *h->window;
        QCOMPARE(named<QLabel>(w, "lblGameData")->text(), QStringLiteral("No game data found"));
        QCOMPARE(named<QLabel>(w, "lblName")->text(), QStringLiteral("Imoen"));
        QVERIFY(named<QAction>(w, "mnuGameFolder")->isEnabled());

        // "home" exists and holds the save, but it has no chitin.key: the refusal is about the
        // content, not about a missing folder.
        h->chooser.setNextFolder((dir->path() / "home").string());
        named<QAction>(w, "mnuGameFolder")->trigger();
        QCOMPARE(h->messages.recorded().size(), std::size_t(1));
        QVERIFY(QString::fromStdString(h->messages.recorded()[0]).endsWith(QStringLiteral("it has no chitin.key.")));

        h->chooser.setNextFolder(game.toStdString());
        named<QAction>(w, "mnuGameFolder")->trigger();
        // Still one message, the one from the refusal: accepting the game folder adds none.
        QCOMPARE(h->messages.recorded().size(), std::size_t(1));
        QCOMPARE(named<QLabel>(w, "lblGameData")->text(), QStringLiteral("Names from ") + game + " (en_US)");
        // The long name from the game replaces the "Imoen" shown before, without the save being
        // opened again.
        QCOMPARE(named<QLabel>(w, "lblName")->text(), QStringLiteral("Thalantyr"));
        QCOMPARE(portrait(w, 0)->accessibleName(), QStringLiteral("Thalantyr"));
    }

    void characterAndProficienciesShowTheGamesNames() {
        h->chooser.setNextFolder(game.toStdString());
        named<QAction>(*h->window, "mnuGameFolder")->trigger();
        whileOpen("cmdCharacter", [](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Character - Thalantyr"));
            QCOMPARE(named<QLabel>(*d, "lblClassName")->text(), QStringLiteral("Fighter"));
            QCOMPARE(named<QLabel>(*d, "lblKitName")->text(), QStringLiteral("Kensai"));
            QCOMPARE(named<QLabel>(*d, "lblRaceName")->text(), QStringLiteral("Half-Orc"));
            QCOMPARE(named<QLabel>(*d, "lblKitName")->accessibleName(), QStringLiteral("Kit in the game: Kensai"));
            // The numbers stay in their boxes.
            QCOMPARE(named<QLineEdit>(*d, "txtKit0")->text(), QStringLiteral("16385"));
        });
        // The label's caption itself changes to the game's name, colon included.
        whileOpen("cmdProficiencies",
                  [](QWidget* d) { QCOMPARE(named<QLabel>(*d, "lblProf00")->text(), QStringLiteral("Greatsword:")); });
    }

    void inventoryListsSlotNameChargesAndIdentified() {
        h->chooser.setNextFolder(game.toStdString());
        named<QAction>(*h->window, "mnuGameFolder")->trigger();
        whileOpen("cmdInventory", [this](QWidget* d) {
            QCOMPARE(d->objectName(), QStringLiteral("frmInventory"));
            QVERIFY(d->isModal());
            QCOMPARE(d->windowTitle(), QStringLiteral("Inventory - Thalantyr"));
            QCOMPARE(named<QLabel>(*d, "lblSource")->text(), QStringLiteral("Names from ") + game + " (en_US)");
            const auto* list = named<QTreeWidget>(*d, "lstItems");
            QCOMPARE(list->headerItem()->text(1), QStringLiteral("Item"));
            // Columns are slot, item, three charges and identified. MISC99 is not in the game, so
            // its resource name stays, with a note, instead of an empty cell.
            QCOMPARE(rowsOf(list), (QList<QStringList>{{"Weapon 1", "Varscona +2", "0, 0, 0", "Yes"},
                                                       {"Quiver 1", "MISC99 (not in this game)", "4, 5, 6", "No"}}));
            QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
            // The list has the focus when the window opens, so the arrow keys work at once.
            QCOMPARE(d->focusWidget(), static_cast<const QWidget*>(list));
        });
    }

    void spellsListKnownByTypeAndLevelAndTheMemorised() {
        // Without game data: the resource names as stored.
        whileOpen("cmdSpells", [](QWidget* d) {
            QCOMPARE(d->objectName(), QStringLiteral("frmSpells"));
            QCOMPARE(rowsOf(named<QTreeWidget>(*d, "lstKnown")),
                     (QList<QStringList>{{"Priest", "1", "SPPR101", ""}, {"Wizard", "1", "SPWI112", "1"}}));
        });
        // The same window is opened again after the choice of folder: SPPR101 becomes Bless and
        // SPWI112 becomes Magic Missile, while type, level and the last column stay.
        h->chooser.setNextFolder(game.toStdString());
        named<QAction>(*h->window, "mnuGameFolder")->trigger();
        whileOpen("cmdSpells", [](QWidget* d) {
            QCOMPARE(rowsOf(named<QTreeWidget>(*d, "lstKnown")),
                     (QList<QStringList>{{"Priest", "1", "Bless", ""}, {"Wizard", "1", "Magic Missile", "1"}}));
            QCOMPARE(
                rowsOf(named<QTreeWidget>(*d, "lstMemorised")),
                (QList<QStringList>{{"Wizard", "1", "Magic Missile", "Yes"}, {"Wizard", "1", "Magic Missile", "No"}}));
        });
    }
};

QTEST_MAIN(GameNamesTest)
#include "GameNamesTest.moc"
