// The Qt editor's Inventory and Spells windows edit the member's items and spells: Add... and
// Learn... through the picker, Remove, Identify and Memorise on the selected row show the rows as
// Save will leave them, and File > Save writes them in one rewrite.

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include "forms/ListDialog.h"
#include "forms/MainWindowHarness.h"
#include "roster/Loader.h"
#include "support/NamedParty.h"

using namespace gildmere;
using namespace gildmere::test;

// Each test edits the first member through the real modal windows, on a save written anew for it.
// Most then save through the menu and load the file into a second Roster, so that the checks read
// what reached the disk and not what the window remembers.
class ListEditTest : public QObject {
    Q_OBJECT

    std::unique_ptr<fixture::TempDir> dir;
    // Declared after the folder and so destroyed before it, as in cleanup.
    std::unique_ptr<MainWindowHarness> h;
    // The save that init writes. The tests read its bytes and load it again after Save.
    std::filesystem::path file;

    // Opens the Inventory window, runs `work` on it, then closes it by its Close.
    template <class Work>
    void inInventory(Work work) {
        // The item tests share the way in that the spells test uses with another button.
        inList("cmdInventory", work);
    }
    template <class Work>
    void inList(const char* button, Work work) {
        // Set after `work` returns. If no modal window came up, it stays false and the check at
        // the end fails.
        bool done = false;
        // The timer must be queued first: the click below blocks until the window closes, and the
        // lambda runs inside the window's event loop. It may capture locals by reference because
        // they outlive that click.
        QTimer::singleShot(0, [&] {
            QWidget* active = QApplication::activeModalWidget();
            QVERIFY(active);
            work(*active);
            done = true;
            // Closes the window even when a check inside `work` failed, since such a check returns
            // from `work` alone. Otherwise the test would hang in the modal loop.
            active->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        });
        named<QPushButton>(*h->window, button)->click();
        QVERIFY(done);
    }
    // One cell for each top-level row, from top to bottom, with columns counted from 0. Comparing
    // the whole column checks the number of rows as well.
    static QStringList column(const QTreeWidget* list, int c) {
        QStringList cells;
        for (int i = 0; i < list->topLevelItemCount(); ++i) cells << list->topLevelItem(i)->text(c);
        return cells;
    }

    // For the failure text of QVERIFY2. Returns an empty text when nothing was recorded, instead
    // of reading element 0 of an empty list.
    std::string firstMessage() const { return h->messages.recorded().empty() ? "" : h->messages.recorded()[0]; }

private slots:
    void init() {
        dir = std::make_unique<fixture::TempDir>();
        h = std::make_unique<MainWindowHarness>();
        QVERIFY(h->showActive());
        // No game folder is chosen here, so items and spells appear under their resource names
        // until a test chooses one.
        file = fixture::writeSaveFolder(dir->path() / "Party", fixture::tiledNamedSave());
        h->open(file);
    }
    void cleanup() {
        h.reset();
        dir.reset();
    }

    void removeAndIdentifyWaitForSave() {
        // The bytes before the edits, to prove later that the file is untouched until Save and by
        // how much it then shrinks.
        const auto before = fixture::readFile(file);
        inInventory([](QWidget& d) {
            auto* list = named<QTreeWidget>(d, "lstItems");
            // Row 1 is the quiver. The buttons act on the current row, so it is set before each
            // click.
            list->setCurrentItem(list->topLevelItem(1));
            named<QPushButton>(d, "cmdIdentify")->click();
            QCOMPARE(column(list, 3), (QStringList{"Yes", "Yes"}));
            // The list shows the new state and the same row is still current, so a second button
            // can follow without choosing again.
            QCOMPARE(list->currentItem(), list->topLevelItem(1));
            // Removes the weapon in row 0. The quiver moves up to row 0 and keeps its slot name.
            list->setCurrentItem(list->topLevelItem(0));
            named<QPushButton>(d, "cmdRemove")->click();
            QCOMPARE(column(list, 0), (QStringList{"Quiver 1"}));
        });
        QVERIFY2(h->messages.recorded().empty(), firstMessage().c_str());
        // Both edits are only waiting: the file on disk is still the same, byte for byte.
        QCOMPARE(fixture::readFile(file), before);
        // Shown again, the window keeps the edits that wait.
        inInventory([](QWidget& d) { QCOMPARE(column(named<QTreeWidget>(d, "lstItems"), 1), QStringList{"MISC99"}); });

        named<QAction>(*h->window, "mnuSave")->trigger();
        QVERIFY2(h->messages.recorded().empty(), firstMessage().c_str());
        const QString status = named<QLabel>(*h->window, "lblStatus")->text();
        QVERIFY2(status.startsWith(QStringLiteral("Saved: 1 item taken from Imoen;")), qPrintable(status));
        Roster after;
        // A new Roster read from the file, so the check does not depend on the window's own data.
        QVERIFY(loadSave(after, nativeFileSystem(), file.string(), Game::BaldursGate).ok);
        QCOMPARE(after.tables[0].items.size(), std::size_t(1));
        // The stored key is "quiver1", while the window shows "Quiver 1".
        QCOMPARE(after.tables[0].items[0].slot, std::string("quiver1"));
        QVERIFY(after.tables[0].items[0].identified());
        // Removing one item takes 20 bytes out of the file. Identifying changes a value in place
        // and adds nothing to the length.
        QCOMPARE(fixture::readFile(file).size(), before.size() - 20);
    }

    void addTakesAnItemFoundByItsName() {
        const auto game = dir->path() / "game";
        fixture::writeGame(game, fixture::namingGame());
        h->chooser.setNextFolder(game.string());
        named<QAction>(*h->window, "mnuGameFolder")->trigger();
        inInventory([](QWidget& d) {
            bool picked = false;
            // A second timer inside the first: the picker opens on top of the Inventory window,
            // and cmdAdd blocks until it closes. By then the active modal widget is the picker.
            QTimer::singleShot(0, [&] {
                QWidget* picker = QApplication::activeModalWidget();
                QVERIFY(picker);
                QCOMPARE(picker->objectName(), QStringLiteral("frmPicker"));
                auto* search = named<QLineEdit>(*picker, "txtSearch");
                QCOMPARE(picker->focusWidget(), static_cast<QWidget*>(search));
                // Typed in capitals, it still finds "Varscona +2": the search ignores letter case
                // and needs only a part of the name.
                QTest::keyClicks(search, QStringLiteral("VARSC"));
                const auto* found = named<QTreeWidget>(*picker, "lstFound");
                QCOMPARE(column(found, 0), QStringList{"Varscona +2"});
                QCOMPARE(column(found, 1), QStringList{"SW1H01"});
                picked = true;
                // No row is clicked first: OK takes the single match.
                named<QPushButton>(*picker, "cmdOK")->click();
            });
            named<QPushButton>(d, "cmdAdd")->click();
            QVERIFY(picked);
            // The added item comes last, in the slot Inventory 1. The same item may be held twice.
            QCOMPARE(column(named<QTreeWidget>(d, "lstItems"), 1),
                     (QStringList{"Varscona +2", "MISC99 (not in this game)", "Varscona +2"}));
            QCOMPARE(column(named<QTreeWidget>(d, "lstItems"), 0),
                     (QStringList{"Weapon 1", "Quiver 1", "Inventory 1"}));
        });
        QVERIFY2(h->messages.recorded().empty(), firstMessage().c_str());
        named<QAction>(*h->window, "mnuSave")->trigger();
        QVERIFY2(h->messages.recorded().empty(), firstMessage().c_str());
        Roster after;
        QVERIFY(loadSave(after, nativeFileSystem(), file.string(), Game::BaldursGate).ok);
        // Two items plus the added one, at index 2. The file holds the resource name SW1H01, not
        // the name that was searched for.
        QCOMPARE(after.tables[0].items.size(), std::size_t(3));
        QCOMPARE(after.tables[0].items[2].slot, std::string("inventory1"));
        QCOMPARE(after.tables[0].items[2].resref, std::string("SW1H01"));
    }

    void chargesAreCheckedAsTheyAreTyped() {
        inInventory([](QWidget& d) {
            auto* list = named<QTreeWidget>(d, "lstItems");
            // Row 1 is the quiver with charges 4, 5, 6, so the second box starts at 5.
            list->setCurrentItem(list->topLevelItem(1));
            bool asked = false;
            QTimer::singleShot(0, [&] {
                QWidget* form = QApplication::activeModalWidget();
                QVERIFY(form);
                QCOMPARE(form->objectName(), QStringLiteral("frmCharges"));
                auto* second = named<QLineEdit>(*form, "txtCharge2");
                QCOMPARE(second->text(), QStringLiteral("5"));
                auto* ok = named<QPushButton>(*form, "cmdOK");
                // Emptied first, because typed keys are inserted into the text already there.
                second->clear();
                // 70000 is above 65535, the most a 16-bit charge can hold, so OK is disabled while
                // the text is still being typed.
                QTest::keyClicks(second, QStringLiteral("70000"));
                QVERIFY(!ok->isEnabled());
                QCOMPARE(named<QLabel>(*form, "lblProblem")->text(),
                         QStringLiteral("Charge 2: \"70000\" is not a whole number from 0 to 65535."));
                // Backspace takes the last 0 and leaves 7000, which is in range: OK works again
                // and the problem text goes.
                QTest::keyClick(second, Qt::Key_Backspace);
                QVERIFY(ok->isEnabled());
                QCOMPARE(named<QLabel>(*form, "lblProblem")->text(), QString());
                asked = true;
                ok->click();
            });
            named<QPushButton>(d, "cmdCharges")->click();
            QVERIFY(asked);
            // Only the middle charge changed; 4 and 6 stay as they were.
            QCOMPARE(column(list, 2), (QStringList{"0, 0, 0", "4, 7000, 6"}));
        });
        QVERIFY2(h->messages.recorded().empty(), firstMessage().c_str());
        named<QAction>(*h->window, "mnuSave")->trigger();
        Roster after;
        QVERIFY(loadSave(after, nativeFileSystem(), file.string(), Game::BaldursGate).ok);
        // The second charge is index 1 in the loaded item.
        QCOMPARE(after.tables[0].items[1].charges[1], std::uint16_t(7000));
    }

    void spellsLearnAndMemorise() {
        inList("cmdSpells", [](QWidget& d) {
            bool picked = false;
            QTimer::singleShot(0, [&] {
                QWidget* picker = QApplication::activeModalWidget();
                QVERIFY(picker);
                QCOMPARE(picker->windowTitle(), QStringLiteral("Learn Spell"));
                QVERIFY(named<QLabel>(*picker, "lblHeading")->text().contains(QStringLiteral("RESREF:TYPE:LEVEL")));
                // Without game data there is no name to search for, so the spell is typed whole:
                // resource name, type and level, parted by colons.
                QTest::keyClicks(named<QLineEdit>(*picker, "txtSearch"), QStringLiteral("SPWI113:wizard:1"));
                picked = true;
                // Return on the picker itself accepts it, without a click on OK.
                QTest::keyClick(picker, Qt::Key_Return);
            });
            named<QPushButton>(d, "cmdLearn")->click();
            QVERIFY(picked);
            auto* known = named<QTreeWidget>(d, "lstKnown");
            QCOMPARE(column(known, 2), (QStringList{"SPPR101", "SPWI112", "SPWI113"}));
            // Row 1 is SPWI112. Memorising it raises its last column to 2 and leaves the other two
            // rows empty.
            known->setCurrentItem(known->topLevelItem(1));
            named<QPushButton>(d, "cmdMemorise")->click();
            QCOMPARE(column(known, 3), (QStringList{"", "2", ""}));
            QCOMPARE(named<QTreeWidget>(d, "lstMemorised")->topLevelItemCount(), 3);
            // The row holds more copies than its slots: the note says so.
            QVERIFY(named<QLabel>(d, "lblNote")->text().contains(QStringLiteral("SPWI112")));
        });
        QVERIFY2(h->messages.recorded().empty(), firstMessage().c_str());
        named<QAction>(*h->window, "mnuSave")->trigger();
        QVERIFY2(h->messages.recorded().empty(), firstMessage().c_str());
        Roster after;
        QVERIFY(loadSave(after, nativeFileSystem(), file.string(), Game::BaldursGate).ok);
        // Two known spells plus the learned one, which is last. The memorised list grew to three
        // as well, so one Save wrote both lists.
        QCOMPARE(after.tables[0].knownSpells.size(), std::size_t(3));
        QCOMPARE(after.tables[0].knownSpells[2].resref, std::string("SPWI113"));
        QCOMPARE(after.tables[0].memorisedSpells.size(), std::size_t(3));
    }

    void aRefusedRemoveSaysWhy() {
        // Nothing selected: a message says what to do, and nothing waits for Save.
        inInventory([](QWidget& d) {
            // Takes the current row away, so that Remove has nothing to act on.
            named<QTreeWidget>(d, "lstItems")->setCurrentItem(nullptr);
            named<QPushButton>(d, "cmdRemove")->click();
        });
        QCOMPARE(h->messages.recorded().size(), std::size_t(1));
        QCOMPARE(h->messages.recorded()[0], std::string("Choose an item in the list first."));
        // Closing the save would ask about edits that wait. That nothing was asked proves the
        // refused Remove left none behind.
        named<QAction>(*h->window, "mnuClose")->trigger();
        QVERIFY(h->window->savePrompt().asked().empty());
    }
};

QTEST_MAIN(ListEditTest)
#include "ListEditTest.moc"
