// frmMain offscreen: a save dropped on the window, or given on the command line, opens as File >
// Open would; while a save is open it is refused with a message; what is not one local file is
// not taken.

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <QtTest>
#include <filesystem>

#include "forms/MainWindowHarness.h"
#include "support/SaveBuilder.h"

namespace fs = std::filesystem;
using namespace gildmere;
using gildmere::test::MainWindowHarness;

namespace {

QString u8(const std::string& s) { return QString::fromStdString(s); }

bool openEnabled(const MainWindowHarness& h) {
    return h.window->findChild<QAction*>(QStringLiteral("mnuOpen"))->isEnabled();
}

std::unique_ptr<QMimeData> filesData(const std::vector<fs::path>& files) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const fs::path& f : files) urls << QUrl::fromLocalFile(u8(f.string()));
    data->setUrls(urls);
    return data;
}

// Drags `data` over the window; true when the window takes it.
bool dragEnter(QWidget& window, const QMimeData& data) {
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    return enter.isAccepted();
}

// A drop, which always follows the drag's entering the window.
void drop(QWidget& window, const QMimeData& data) {
    dragEnter(window, data);
    QDropEvent event(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

}  // namespace

class FileDropTest : public QObject {
    Q_OBJECT
private slots:
    void aDroppedSaveOpensAsOpenWould() {
        fixture::TempDir dir;
        const fs::path file =
            fixture::writeSaveFolder(dir.path() / "Dropped Save", fixture::defaultSave(Game::IcewindDale, 4));
        MainWindowHarness h;
        QVERIFY(h.window->acceptDrops());
        const auto data = filesData({file});
        QVERIFY(dragEnter(*h.window, *data));
        drop(*h.window, *data);
        QTRY_COMPARE(h.window->windowTitle(), QStringLiteral("Gildmere - Dropped Save"));
        QCOMPARE(h.window->findChild<QLabel*>(QStringLiteral("lblNumPc"))->text(), QStringLiteral("You have 4 NPCs"));
        QVERIFY(!openEnabled(h));
        QVERIFY(h.messages.recorded().empty());
        QVERIFY(!h.chooser.lastStartFolder());  // no dialog
    }

    void aDropWhileASaveIsOpenIsRefused() {
        fixture::TempDir dir;
        const fs::path first = fixture::writeSaveFolder(dir.path() / "First", fixture::defaultSave(Game::BaldursGate));
        const fs::path second =
            fixture::writeSaveFolder(dir.path() / "Second", fixture::defaultSave(Game::BaldursGate));
        MainWindowHarness h;
        h.open(first);
        QCOMPARE(h.window->windowTitle(), QStringLiteral("Gildmere - First"));
        drop(*h.window, *filesData({second}));
        QTRY_COMPARE(h.messages.recorded().size(), std::size_t{1});
        QCOMPARE(u8(h.messages.recorded()[0]),
                 u8("A save is open already. Close it (File > Close) before opening " + second.string() + "."));
        QCOMPARE(h.window->windowTitle(), QStringLiteral("Gildmere - First"));
    }

    // Several files, a web address, text: the drag is not taken, and a drop of them does nothing.
    void onlyOneLocalFileIsTaken() {
        fixture::TempDir dir;
        const fs::path a = fixture::writeSaveFolder(dir.path() / "A", fixture::defaultSave(Game::BaldursGate));
        const fs::path b = fixture::writeSaveFolder(dir.path() / "B", fixture::defaultSave(Game::BaldursGate));
        MainWindowHarness h;
        auto web = std::make_unique<QMimeData>();
        web->setUrls({QUrl(QStringLiteral("https://example.org/BALDUR.GAM"))});
        auto text = std::make_unique<QMimeData>();
        text->setText(u8(a.string()));
        for (const QMimeData* data : {filesData({a, b}).release(), web.release(), text.release()}) {
            std::unique_ptr<const QMimeData> owned(data);
            QVERIFY(!dragEnter(*h.window, *data));
            drop(*h.window, *data);
        }
        QTest::qWait(50);
        QCOMPARE(h.window->windowTitle(), QStringLiteral("Gildmere"));
        QVERIFY(h.messages.recorded().empty());
    }

    // The path given on the command line; a missing file is reported as Open reports it.
    void openFileOpensOrSaysWhy() {
        fixture::TempDir dir;
        const fs::path file =
            fixture::writeSaveFolder(dir.path() / "Argument", fixture::defaultSave(Game::BaldursGate));
        MainWindowHarness h;
        h.window->openFile((dir.path() / "Missing" / "BALDUR.GAM").string());
        QCOMPARE(h.messages.recorded().size(), std::size_t{1});
        QVERIFY(u8(h.messages.recorded()[0])
                    .startsWith(u8("Cannot open " + (dir.path() / "Missing" / "BALDUR.GAM").string())));
        QVERIFY(openEnabled(h));
        h.window->openFile(file.string());
        QCOMPARE(h.window->windowTitle(), QStringLiteral("Gildmere - Argument"));
    }
};

QTEST_MAIN(FileDropTest)
#include "FileDropTest.moc"
