// The Qt editor's Proficiencies window: Add... by mouse (a weapon class chosen in the form, its
// stars checked as they are typed), the new row edited before Save, and File > Save writing the
// proven rewrite; a save that keeps a byte for every weapon class shows no Add....

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include "forms/MainWindowHarness.h"
#include "roster/Proficiencies.h"
#include "support/NamedParty.h"

using namespace gildmere;
using namespace gildmere::test;

// Drives the real main window through nested modal windows with simulated mouse and keys, then
// compares the saved file byte for byte with the same edit applied straight to the original bytes.
// inProficiencies is the shared path: it queues the checks on a zero timer and then clicks,
// because the click does not return until the window closes. init gives each test a fresh folder
// and harness, and cleanup drops the harness before the folder that holds its open save.
class ProficiencyAddTest : public QObject {
    Q_OBJECT

    std::unique_ptr<fixture::TempDir> dir;
    std::unique_ptr<MainWindowHarness> h;

    // Opens the Proficiencies window, runs `work` on it, then closes it by OK.
    template <class Work>
    void inProficiencies(Work work) {
        // A failed QVERIFY in a lambda returns from that lambda alone, so this flag is what tells
        // the outer function that the timer found the window and ran.
        bool done = false;
        QTimer::singleShot(0, [&] {
            QWidget* active = QApplication::activeModalWidget();
            QVERIFY(active);
            QCOMPARE(active->objectName(), QStringLiteral("frmProficiencies"));
            work(*active);
            done = true;
            QTest::mouseClick(named<QPushButton>(*active, "OKButton"), Qt::LeftButton);
        });
        QTest::mouseClick(named<QPushButton>(*h->window, "cmdProficiencies"), Qt::LeftButton);
        QVERIFY(done);
    }
    // The empty case matters because this is passed as the failure text of checks that expect no
    // message at all.
    std::string firstMessage() const { return h->messages.recorded().empty() ? "" : h->messages.recorded()[0]; }

private slots:
    void init() {
        dir = std::make_unique<fixture::TempDir>();
        h = std::make_unique<MainWindowHarness>();
        QVERIFY(h->showActive());
    }
    void cleanup() {
        h.reset();
        dir.reset();
    }

    void addByMouseThenSaveWritesTheProvenEffect() {
        const auto file = fixture::writeSaveFolder(dir->path() / "Party", fixture::tiledNamedSave());
        const auto before = fixture::readFile(file);
        h->open(file);
        inProficiencies([](QWidget& d) {
            auto* add = named<QPushButton>(d, "cmdAddProficiency");
            QVERIFY(add->isVisible());
            bool picked = false;
            // Queued from inside the outer timer's run, so the form opens as a second modal window
            // above the first and becomes the active one.
            QTimer::singleShot(0, [&] {
                QWidget* form = QApplication::activeModalWidget();
                QVERIFY(form);
                QCOMPARE(form->objectName(), QStringLiteral("frmAddProficiency"));
                auto* list = named<QTreeWidget>(*form, "lstProficiencies");
                const auto found = list->findItems(QStringLiteral("Long Sword"), Qt::MatchExactly, 0);
                QCOMPARE(found.size(), 1);
                QVERIFY(list->findItems(QStringLiteral("Two-Handed Sword"), Qt::MatchExactly, 0).isEmpty());
                // Item rectangles are in viewport coordinates, and the viewport is what receives
                // the view's mouse events.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
                QCOMPARE(list->currentItem(), found[0]);
                auto* stars = named<QLineEdit>(*form, "txtStars");
                auto* ok = named<QPushButton>(*form, "cmdOK");
                stars->selectAll();
                QTest::keyClicks(stars, QStringLiteral("9"));
                QVERIFY(!ok->isEnabled());
                QCOMPARE(named<QLabel>(*form, "lblProblem")->text(),
                         QStringLiteral("Stars: \"9\" is not a number of stars from 0 to 7."));
                // Empties the box after the refused 9; without this the 3 would be appended and
                // give 93.
                QTest::keyClick(stars, Qt::Key_Backspace);
                QTest::keyClicks(stars, QStringLiteral("3"));
                QVERIFY(ok->isEnabled());
                picked = true;
                QTest::mouseClick(ok, Qt::LeftButton);
            });
            QTest::mouseClick(add, Qt::LeftButton);
            QVERIFY(picked);
            // The new row, pending, its stars edited before Save.
            QCOMPARE(named<QLabel>(d, "lblProf01")->text(), QStringLiteral("Long Sword:"));
            auto* box = named<QLineEdit>(d, "txtProf010");
            QVERIFY(box->isVisible());
            QVERIFY(box->isEnabled());
            QCOMPARE(box->text(), QStringLiteral("3"));
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("5"));
        });
        QVERIFY2(h->messages.recorded().empty(), firstMessage().c_str());
        // OK in the window writes nothing to disk; the bytes change at File > Save.
        QCOMPARE(fixture::readFile(file), before);

        named<QAction>(*h->window, "mnuSave")->trigger();
        QVERIFY2(h->messages.recorded().empty(), firstMessage().c_str());
        const QString status = named<QLabel>(*h->window, "lblStatus")->text();
        QVERIFY2(status.startsWith(QStringLiteral("Saved: 1 proficiency effect added to Imoen; the file grew by")),
                 qPrintable(status));
        StructuralEdit expected;
        // A false result means the edit was accepted. It carries 5, the stars typed into the row,
        // not the 3 entered in the form, so equal bytes prove that the later edit is what was
        // saved.
        QVERIFY(!newProficiency(0, "90", "5", kMaxStars, expected));
        const EditResult proven = applyEdits(before, Edition::BaldursGate2, {expected});
        QVERIFY2(proven.ok(), proven.refusal.c_str());
        QVERIFY(fixture::readFile(file) == proven.bytes);
        // Opened again: the row is the file's.
        inProficiencies([](QWidget& d) { QCOMPARE(named<QLineEdit>(d, "txtProf010")->text(), QStringLiteral("5")); });
    }

    void aSaveWithAByteForEachClassShowsNoAdd() {
        h->open(fixture::writeSaveFolder(dir->path() / "Old", fixture::defaultSave(Game::BaldursGate, 2)));
        // Visibility is read while the window is up, since a widget in a window not yet shown
        // reports itself hidden too.
        inProficiencies([](QWidget& d) { QVERIFY(!named<QPushButton>(d, "cmdAddProficiency")->isVisible()); });
    }
};

QTEST_MAIN(ProficiencyAddTest)
#include "ProficiencyAddTest.moc"
