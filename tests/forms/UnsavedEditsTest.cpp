// The real main window offscreen: the question before unsaved edits would be dropped on Exit, the
// close box and File > Close, and File > Restore Backup...

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "forms/MainWindowHarness.h"
#include "forms/RestoreDialog.h"
#include "platform/PathText.h"
#include "startup/UnsavedEdits.h"
#include "support/SaveBuilder.h"

using namespace gildmere;
using namespace gildmere::test;
namespace fs = std::filesystem;

// Plays whole sessions against a real main window: a save folder is written and opened through the
// harness, txtCash is changed to make an edit pending, and a menu action or close is triggered.
// Answers are queued before the trigger, because the question is put and answered inside it. The
// outcome is read from the bytes on disk, the questions asked, the recorded messages and the
// widgets. Backups go to one folder shared by the test functions, so initTestCase must set it
// first. SaveAnswer is declared as a metatype so that it can be a column of a data table.
Q_DECLARE_METATYPE(SaveAnswer)

class UnsavedEditsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The variable must already be set by whoever starts the test; a run without it stops
        // here, before a window is made.
        QVERIFY(qEnvironmentVariableIsSet("GILDMERE_BACKUP_DIR"));
        // Each test's backups stay in its own temporary folder.
        qputenv("GILDMERE_BACKUP_DIR", QByteArray::fromStdString(utf8FromPath(backups_.path())));
    }

    // Gives five rows for each of the three ways to end, fifteen in all. The last two columns say
    // whether the file changes behind the window's back and whether the work is expected to end.
    void endingTheWorkAsksFirst_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<SaveAnswer>("answer");
        QTest::addColumn<bool>("saveRefused");
        QTest::addColumn<bool>("ends");
        for (const QString& how : {QStringLiteral("Exit"), QStringLiteral("close box"), QStringLiteral("Close")}) {
            const QByteArray h = how.toUtf8();
            // Cancel is queued although no question is expected: if one were asked, the work would
            // not end and the row would fail.
            QTest::newRow(h + ", nothing pending") << how << false << SaveAnswer::Cancel << false << true;
            QTest::newRow(h + ", Save") << how << true << SaveAnswer::Save << false << true;
            QTest::newRow(h + ", Save refused") << how << true << SaveAnswer::Save << true << false;
            QTest::newRow(h + ", Discard") << how << true << SaveAnswer::Discard << false << true;
            QTest::newRow(h + ", Cancel") << how << true << SaveAnswer::Cancel << false << false;
        }
    }

    // Opens a save, optionally edits it and changes the file from outside, then ends the work in
    // the way the row names and checks the question, the file, the messages and the window.
    void endingTheWorkAsksFirst() {
        QFETCH(QString, how);
        QFETCH(bool, edit);
        QFETCH(SaveAnswer, answer);
        QFETCH(bool, saveRefused);
        QFETCH(bool, ends);
        fixture::TempDir dir;
        const fs::path file = fixture::writeSaveFolder(dir.path() / "Party", fixture::defaultSave(Game::BaldursGate));
        MainWindowHarness h;
        frmMain& w = *h.window;
        w.show();
        h.open(file);
        // The baseline for the later comparison. It has to follow the outside change as well, so
        // that only a write by the window counts as a difference.
        std::vector<std::uint8_t> onDisk = fixture::readFile(file);
        if (edit) named<QLineEdit>(w, "txtCash")->setText(QStringLiteral("777"));
        if (saveRefused) {
            // Flipping one bit keeps the file's size, so the change must be noticed from something
            // other than its length.
            onDisk[0x30] ^= 1;  // the game wrote the file meanwhile
            fixture::writeFile(file, onDisk);
        }
        w.savePrompt().queueAnswer(answer);

        if (how == QLatin1String("Exit"))
            named<QAction>(w, "mnuExit")->trigger();
        else if (how == QLatin1String("close box"))
            w.close();
        else
            named<QAction>(w, "mnuClose")->trigger();

        // The question is asked exactly once when an edit is pending and not at all otherwise; the
        // name in it is that of the save's folder.
        QCOMPARE(w.savePrompt().asked(),
                 edit ? std::vector<std::string>{"Save changes to the party in \"Party\" before closing?"}
                      : std::vector<std::string>{});
        const bool saved = edit && answer == SaveAnswer::Save && !saveRefused;
        // The file may differ from the baseline only when Save was answered and accepted. In the
        // refused row the outside change must survive untouched.
        QCOMPARE(fixture::readFile(file) != onDisk, saved);
        QCOMPARE(h.messages.recorded().size(), std::size_t(saveRefused ? 1 : 0));
        // File > Close ends the save but not the program: the end callback is not run, the title
        // loses the folder name and the field is emptied. Exit and the close box end the program
        // and hide the window instead.
        if (how == QLatin1String("Close")) {
            QCOMPARE(h.ended, 0);
            QCOMPARE(w.windowTitle(), ends ? QStringLiteral("Gildmere") : QStringLiteral("Gildmere - Party"));
            QCOMPARE(named<QLineEdit>(w, "txtCash")->text(), ends ? QString() : QStringLiteral("777"));
        } else {
            QCOMPARE(h.ended, ends ? 1 : 0);
            QCOMPARE(w.isVisible(), !ends);
            if (!ends) QCOMPARE(named<QLineEdit>(w, "txtCash")->text(), QStringLiteral("777"));
        }
        // Work that did not end must still be savable, after a refused Save as well as after
        // Cancel.
        if (!ends) QVERIFY(named<QAction>(w, "mnuSave")->isEnabled());
    }

    // A log-off or shutdown: with an edit pending the window asks where the session manager allows
    // it (Cancel: the session should not end), and otherwise keeps the edits beside the backups.
    void theSessionEndingAsksOrKeepsTheEdits() {
        fixture::TempDir dir;
        const fs::path file = fixture::writeSaveFolder(dir.path() / "Party", fixture::defaultSave(Game::BaldursGate));
        MainWindowHarness h;
        frmMain& w = *h.window;
        h.open(file);
        const std::string kept = unsavedEditsPath(BackupStore::fromEnvironment(), h.roster.saveFile);
        // With nothing pending the session may end at once. The count of one question further down
        // also proves that none was asked here.
        QVERIFY(w.sessionEnding(true));
        named<QLineEdit>(w, "txtCash")->setText(QStringLiteral("777"));
        w.savePrompt().queueAnswer(SaveAnswer::Cancel);
        // Cancel holds the session back, and since the edits are still in the window no file is
        // written for them.
        QVERIFY(!w.sessionEnding(true));
        QCOMPARE(w.savePrompt().asked().size(), std::size_t{1});
        QVERIFY(!fs::exists(pathFromUtf8(kept)));
        // When asking is not allowed the session is never held up: the question count stays at one
        // and the edits go to the kept file.
        QVERIFY(w.sessionEnding(false));
        QCOMPARE(w.savePrompt().asked().size(), std::size_t{1});
        QVERIFY(fs::exists(pathFromUtf8(kept)));
        // The backup folder is shared, so the kept file is taken away before other tests run.
        fs::remove(pathFromUtf8(kept));
        // The window listens to the session manager (only a connection there can be taken away).
        QVERIFY(QObject::disconnect(qApp, &QGuiApplication::commitDataRequest, &w, &frmMain::commitData));
    }

    // Save refused because the game wrote the file: the question offers to read it again with the
    // edits applied once more, and the next Save writes them over the game's file.
    void aRefusedSaveCanReadTheFileAgain_data() {
        QTest::addColumn<bool>("reread");
        QTest::newRow("edits kept") << false;
        QTest::newRow("read again") << true;
    }
    // Runs the same conflict twice, once declining and once accepting the offer to read the file
    // again, and tells them apart by what the second Save does.
    void aRefusedSaveCanReadTheFileAgain() {
        QFETCH(bool, reread);
        fixture::TempDir dir;
        const fixture::SaveSpec content = fixture::defaultSave(Game::BaldursGate);
        const fs::path file = fixture::writeSaveFolder(dir.path() / "Party", content);
        MainWindowHarness h;
        frmMain& w = *h.window;
        h.open(file);
        named<QLineEdit>(w, "txtCash")->setText(QStringLiteral("777"));
        // Only the reputation differs from the opened save, so the final file can show both the
        // game's change and the user's edit.
        fixture::SaveSpec theirs = content;
        theirs.reputation = 150;  // the game saved meanwhile
        fixture::writeFile(file, fixture::buildSave(theirs));

        // The answer to the offer made by the refused Save; true means read again. Accepting leads
        // to a second message.
        h.messages.queueAnswer(reread);
        named<QAction>(w, "mnuSave")->trigger();
        QCOMPARE(h.messages.recorded().size(), std::size_t(reread ? 2 : 1));
        QVERIFY(QString::fromStdString(h.messages.recorded()[0]).contains(QStringLiteral("changed on disk")));
        QCOMPARE(named<QLineEdit>(w, "txtCash")->text(), QStringLiteral("777"));
        // The first Save writes nothing in either case; reading again only refreshes the window
        // and reapplies the edit.
        QCOMPARE(fixture::readFile(file), fixture::buildSave(theirs));

        named<QAction>(w, "mnuSave")->trigger();
        theirs.gold = 777;
        // After reading again, the file must equal the game's version with gold 777 added,
        // reputation 150 included. When the offer was declined this Save does not write, the gold
        // stays as the game left it, and the comparison is false, matching reread.
        QCOMPARE(fixture::readFile(file) == fixture::buildSave(theirs), reread);
    }

    // Follows one save through an edit, a Save, a cancelled restore and a completed one, then
    // shows the resulting backups in the real dialog.
    void restoreBackupPutsAnEarlierStateBackAndOpensIt() {
        fixture::TempDir dir;
        const fs::path file = fixture::writeSaveFolder(dir.path() / "Party", fixture::defaultSave(Game::IcewindDale));
        // The exact bytes before the first Save; the restore must bring these back, not merely the
        // same gold.
        const std::vector<std::uint8_t> original = fixture::readFile(file);
        MainWindowHarness h;
        frmMain& w = *h.window;
        QVERIFY(!named<QAction>(w, "mnuRestore")->isEnabled());
        h.open(file);
        QVERIFY(named<QAction>(w, "mnuRestore")->isEnabled());
        const QString gold = named<QLineEdit>(w, "txtCash")->text();
        named<QLineEdit>(w, "txtCash")->setText(QStringLiteral("4242"));
        named<QAction>(w, "mnuSave")->trigger();
        QVERIFY(h.messages.recorded().empty());
        // The save stays open after Save, Restore Backup... with it.
        QVERIFY(named<QAction>(w, "mnuRestore")->isEnabled());
        QCOMPARE(named<QLineEdit>(w, "txtCash")->text(), QStringLiteral("4242"));

        std::vector<BackupRow> offered;
        // Takes the place of the modal dialog: it notes the rows offered and picks the first,
        // while no value means that nothing was picked.
        w.setBackupPicker([&](const std::vector<BackupRow>& rows) -> std::optional<std::string> {
            offered = rows;
            return rows.empty() ? std::nullopt : std::optional(rows.front().info.id);
        });
        // Pending: asked first, and Cancel keeps everything.
        named<QLineEdit>(w, "txtCash")->setText(QStringLiteral("5"));
        // No answer has been queued, and the prompt then behaves as Cancel: the typed 5 stays.
        named<QAction>(w, "mnuRestore")->trigger();
        QCOMPARE(w.savePrompt().asked().size(), std::size_t{1});
        QCOMPARE(named<QLineEdit>(w, "txtCash")->text(), QStringLiteral("5"));

        w.savePrompt().queueAnswer(SaveAnswer::Discard);
        named<QAction>(w, "mnuRestore")->trigger();
        // One Save has been made so far, so there is one backup, holding the gold from before 4242
        // was written.
        QCOMPARE(offered.size(), std::size_t{1});
        QCOMPARE(offered[0].gold, gold.toInt());
        QCOMPARE(fixture::readFile(file), original);
        QCOMPARE(named<QLineEdit>(w, "txtCash")->text(), gold);
        QVERIFY(named<QAction>(w, "mnuSave")->isEnabled());
        QVERIFY(h.messages.recorded().empty());

        // The dialog lists them newest first: the save with 4242, then the original.
        const auto rows =
            backupRows(BackupStore::fromEnvironment(), h.roster.saveFile, Game::IcewindDale, nativeFileSystem());
        // The restore itself backed up the file it replaced, which is why there are now two rows
        // where the picker saw one.
        QCOMPARE(rows.size(), std::size_t{2});
        RestoreDialog dialog(&w, rows, "Party");
        const int goldColumn = static_cast<int>(BackupColumn::Gold);
        QCOMPARE(dialog.lstBackups->topLevelItemCount(), 2);
        QCOMPARE(dialog.lstBackups->topLevelItem(0)->text(goldColumn), QStringLiteral("4242"));
        QCOMPARE(dialog.lstBackups->topLevelItem(1)->text(goldColumn), gold);
        // The newest row is selected from the start, so an id is available before the user clicks;
        // moving the current item changes it.
        QCOMPARE(dialog.selectedId(), std::optional(rows[0].info.id));
        dialog.lstBackups->setCurrentItem(dialog.lstBackups->topLevelItem(1));
        QCOMPARE(dialog.selectedId(), std::optional(rows[1].info.id));
    }

private:
    // A member rather than a local, so the folder outlives the single test functions and is shared
    // by them.
    fixture::TempDir backups_;
};

QTEST_MAIN(UnsavedEditsTest)
#include "UnsavedEditsTest.moc"
