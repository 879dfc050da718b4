// frmMain offscreen with QSettings kept in a temporary folder: Open fills the File menu's recent
// saves and the last folder, a new window shows them and takes the old one's size, an entry
// opens its save, and one whose save has gone is taken off with a message.

#include <QAction>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>

#include "forms/MainWindowHarness.h"
#include "forms/QtSettings.h"
#include "startup/RecentSaves.h"
#include "support/SaveBuilder.h"

namespace fs = std::filesystem;
using namespace gildmere;
using gildmere::test::named;

namespace {

QString u8(const std::string& s) { return QString::fromStdString(s); }

// The texts of the File menu's visible recent entries, in menu order.
QStringList recentEntries(const QWidget& window) {
    QStringList texts;
    for (int i = 0; i < 8; ++i) {
        const QAction* action = named<QAction>(window, ("mnuRecent" + std::to_string(i)).c_str());
        if (action->isVisible()) texts << action->text();
    }
    return texts;
}

struct Window {
    explicit Window(Settings& settings) {
        messages.setRecordOnly(true);
        urls.setRecordOnly(true);
        roster.BGPath = "C:\\";
        roster.IWDPath = "C:\\";
        window = std::make_unique<frmMain>(roster, messages, chooser, nativeFileSystem(), urls, &settings);
        window->setEndProgram([] {});
    }
    void open(const fs::path& file) {
        chooser.setNextAnswer(QtFileChooser::chosen(u8(file.string())));
        named<QAction>(*window, "mnuOpen")->trigger();
    }
    Roster roster;
    QtMessages messages;
    QtFileChooser chooser;
    QtUrlOpener urls;
    std::unique_ptr<frmMain> window;
};

}  // namespace

class RememberedTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir config_;

private slots:
    void initTestCase() {
        // Never the user's own settings, whatever the environment says.
        QVERIFY(config_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config_.path());
    }

    void recentSavesLastFolderAndPlaceOutliveTheWindow() {
        fixture::TempDir dir;
        const fs::path first = fixture::writeSaveFolder(dir.path() / "First", fixture::defaultSave(Game::BaldursGate));
        const fs::path second =
            fixture::writeSaveFolder(dir.path() / "Second & Co", fixture::defaultSave(Game::BaldursGate));
        QSize size;
        {
            QtSettings settings;
            Window w(settings);
            QCOMPARE(recentEntries(*w.window), QStringList());
            QVERIFY(!named<QAction>(*w.window, "mnuRecentBar")->isVisible());
            w.open(first);
            named<QAction>(*w.window, "mnuClose")->trigger();
            w.open(second);
            QCOMPARE(u8(w.chooser.lastFolder()), u8(first.parent_path().string()));
            QCOMPARE(recentEntries(*w.window),
                     (QStringList{u8("&1 " + (dir.path() / "Second && Co" / "BALDUR.GAM").string()),
                                  u8("&2 " + first.string())}));
            QVERIFY(named<QAction>(*w.window, "mnuRecentBar")->isVisible());
            // While a save is open the entries are disabled, like Open.
            QVERIFY(!named<QAction>(*w.window, "mnuRecent0")->isEnabled());
            w.window->show();
            w.window->resize(w.window->width() + 37, w.window->height() + 23);
            size = w.window->size();
            QVERIFY(w.window->close());
        }
        QVERIFY(QFileInfo::exists(config_.filePath(QStringLiteral("Gildmere/Gildmere.conf"))));

        QtSettings settings;
        QCOMPARE(u8(settings.text(kLastFolderKey)), u8(second.parent_path().string()));
        Window w(settings);
        w.window->show();
        QCOMPARE(w.window->size(), size);
        QCOMPARE(recentEntries(*w.window).size(), 2);
        QVERIFY(named<QAction>(*w.window, "mnuRecent1")->isEnabled());

        // The second entry opens its save, which then comes first.
        named<QAction>(*w.window, "mnuRecent1")->trigger();
        QCOMPARE(w.window->windowTitle(), QStringLiteral("Gildmere - First"));
        QVERIFY(recentEntries(*w.window).value(0).endsWith(u8(first.string())));
        named<QAction>(*w.window, "mnuClose")->trigger();

        // A save that has gone: off the list, with a message.
        fs::remove_all(second.parent_path());
        named<QAction>(*w.window, "mnuRecent1")->trigger();
        QCOMPARE(w.messages.recorded().size(), std::size_t{1});
        QVERIFY(u8(w.messages.recorded()[0]).startsWith(u8("Cannot open " + second.string())));
        QCOMPARE(recentEntries(*w.window), QStringList{u8("&1 " + first.string())});
        QCOMPARE(w.window->windowTitle(), QStringLiteral("Gildmere"));
    }

    // A place remembered by an earlier, smaller layout: the window opens there, at least as large as
    // its layout now is, so no control is cut.
    void aPlaceSmallerThanTheLayoutKeepsTheLayoutsSize() {
        QSize laidOut;
        {
            QtSettings settings;
            settings.setText(kWindowPlaceKey, "");
            Window w(settings);
            w.window->show();
            laidOut = w.window->size();
            w.window->resize(laidOut.width() - 40, laidOut.height() - 60);
            QCOMPARE(w.window->size(), QSize(laidOut.width() - 40, laidOut.height() - 60));
            QVERIFY(w.window->close());
        }
        QtSettings settings;
        Window w(settings);
        w.window->show();
        QCOMPARE(w.window->size(), laidOut);
    }

    // The Open dialog starts in the remembered folder while it exists, else where it would anyway.
    void dialogStartsInTheLastFolder() {
        fixture::TempDir dir;
        fs::create_directories(dir.path() / "found" / "save");
        const std::vector<SaveFolder> found = {
            {.label = "Found", .path = dir.path() / "found" / "save", .holdsSaves = true}};
        const QString last = u8(dir.path().string());
        QCOMPARE(QtFileChooser::startDirectory("C:\\", dir.path() / "no-prefix", found, last.toStdString()), last);
        QCOMPARE(QtFileChooser::startDirectory("C:\\", dir.path() / "no-prefix", found, (dir.path() / "gone").string()),
                 u8((dir.path() / "found" / "save").string()));
    }
};

QTEST_MAIN(RememberedTest)
#include "RememberedTest.moc"
