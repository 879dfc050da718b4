// The Qt side of the platform layer: the file dialog and its seam, pictures, message boxes and the
// URL opener's seam.

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <filesystem>

#include "forms/Pictures.h"
#include "forms/QtFileChooser.h"
#include "forms/QtMessages.h"
#include "forms/QtUrlOpener.h"
#include "support/SaveBuilder.h"

namespace fs = std::filesystem;
using namespace gildmere;

namespace {
// Checks the Qt adapters against real widgets, folders and bitmap files, with scripted answers
// where a person would have to act. The tests share no members: those that need files build them
// in their own temporary folder, and this helper turns paths into the strings Qt reports. The
// dialog tests call configure on a QFileDialog before showing it, then poll with the QTRY macros,
// because Qt's file model fills in from a background thread. Folder choice is tested without a
// dialog, through functions that take the prefix and the found folders as arguments.
QString q(const fs::path& p) { return QString::fromStdString(p.string()); }
}  // namespace

class QtAdaptersTest : public QObject {
    Q_OBJECT
private slots:
    void chooserSeamAnswersOnceAndRemembersTheStartFolder() {
        QtFileChooser chooser;
        // The answer is set before the call, so chooseSaveFile returns it without waiting for a
        // person; the title comes out as the last part of the path.
        chooser.setNextAnswer(QtFileChooser::chosen(QStringLiteral("/saves/My Save/BALDUR.GAM")));
        const FileChoice choice = chooser.chooseSaveFile("C:\\Games\\BG\\save");
        QVERIFY(choice.accepted);
        QCOMPARE(QString::fromStdString(choice.path), QStringLiteral("/saves/My Save/BALDUR.GAM"));
        QCOMPARE(QString::fromStdString(choice.title), QStringLiteral("BALDUR.GAM"));
        QCOMPARE(QString::fromStdString(chooser.lastStartFolder().value()), QStringLiteral("C:\\Games\\BG\\save"));

        chooser.setNextAnswer(QtFileChooser::cancelled());
        const FileChoice cancel = chooser.chooseSaveFile("C:\\");
        QVERIFY(!cancel.accepted);
        QVERIFY(cancel.path.empty() && cancel.title.empty());
    }

    void dialogStartsInTheMappedFolderOrHome() {
        fixture::TempDir dir;
        const fs::path prefix = dir.path() / "prefix";
        fs::create_directories(prefix / "drive_c" / "BG" / "save");
        fs::create_directories(prefix / "dosdevices");
        // The link target is relative to dosdevices, so c: leads to prefix/drive_c. C:\bg\SAVE
        // must then be found as BG/save despite its letter case, and the expected path is
        // canonical because the answer has its links resolved.
        fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
        QCOMPARE(QtFileChooser::dialogFolder("C:\\bg\\SAVE", prefix), q(fs::canonical(prefix / "drive_c/BG/save")));
        QCOMPARE(QtFileChooser::dialogFolder("C:\\Missing\\save", prefix), QDir::homePath());
        QCOMPARE(QtFileChooser::dialogFolder(std::string(256, ' ') + "save", prefix), QDir::homePath());
    }

    // The first found folder that holds saves wins over the registry's folder.
    void dialogStartsInTheFirstFoundFolderWithSaves() {
        fixture::TempDir dir;
        // The flag says whether the folder holds saves. None of these paths is created, so the
        // choice rests on the flags and the order: a is passed over, b is taken, and c loses by
        // coming later.
        const std::vector<SaveFolder> found = {{"A - native", dir.path() / "a", false},
                                               {"B - native", dir.path() / "b", true},
                                               {"C - native", dir.path() / "c", true}};
        QCOMPARE(QtFileChooser::startDirectory("C:\\", dir.path() / "prefix", found), q(dir.path() / "b"));
        QCOMPARE(QtFileChooser::startDirectory("C:\\", dir.path() / "prefix", {found[0]}), QDir::homePath());
    }

    // Each found folder is in the sidebar under its label, whole, with its path as its tooltip, and
    // stays so once the dialog has looked at the folders.
    void sidebarNamesTheFoundFoldersByGameAndPlace() {
        fixture::TempDir dir;
        fs::create_directories(dir.path() / "one" / "save");
        fs::create_directories(dir.path() / "two" / "save" / "000000001-Quick");
        const std::vector<SaveFolder> found = {
            {"BG:EE ImportBPSave - Proton (228280)", dir.path() / "one" / "save", false},
            {"IWD:EE save - native", dir.path() / "two" / "save", true}};
        QFileDialog dialog;
        QtFileChooser::configure(dialog, q(dir.path() / "two" / "save"));
        QtFileChooser::showSaveFolders(dialog, found);
        // The two found folders take rows 0 and 1, which puts home at row 2. value() gives an
        // empty URL when a row is absent, so a short list fails the comparison instead of stopping
        // the run.
        QCOMPARE(dialog.sidebarUrls().value(0), QUrl::fromLocalFile(q(dir.path() / "one" / "save")));
        QCOMPARE(dialog.sidebarUrls().value(2), QUrl::fromLocalFile(QDir::homePath()));
        dialog.show();
        // This object name belongs to Qt's own widget dialog; a native dialog would have no such
        // child to find.
        auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
        QVERIFY(sidebar);
        auto rowText = [sidebar](int row) { return sidebar->model()->index(row, 0).data().toString(); };
        QTRY_COMPARE(rowText(0), QStringLiteral("BG:EE ImportBPSave - Proton (228280)"));
        QCOMPARE(rowText(1), QStringLiteral("IWD:EE save - native"));
        QCOMPARE(sidebar->model()->index(1, 0).data(Qt::ToolTipRole).toString(), q(dir.path() / "two" / "save"));
        // The sidebar is wide enough for the labels to show whole.
        const int text = sidebar->fontMetrics().horizontalAdvance(rowText(0));
        QVERIFY2(sidebar->visualRect(sidebar->model()->index(0, 0)).width() >= text + sidebar->iconSize().width(),
                 qPrintable(QString::number(sidebar->viewport()->width())));
        // Lets the event loop run on for late results from the file model, which could put plain
        // folder names back over the labels.
        QTest::qWait(300);
        QCOMPARE(rowText(0), QStringLiteral("BG:EE ImportBPSave - Proton (228280)"));
        QCOMPARE(rowText(1), QStringLiteral("IWD:EE save - native"));
    }

    // Saves are "BALDUR.GAM" on disk; the "*.gam" filter must list every spelling.
    void dialogListsSaveGamesWhateverTheirLetterCase() {
        fixture::TempDir dir;
        // The first two names differ in case alone, so the test needs a file system that keeps
        // them as two files.
        for (const char* name : {"BALDUR.GAM", "baldur.gam", "Icewind.Gam", "notes.txt", "portrt0.bmp"})
            fixture::writeFile(dir.path() / name, {0});
        QFileDialog dialog;
        QtFileChooser::configure(dialog, q(dir.path()));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("LOAD Save Game"));
        QCOMPARE(dialog.nameFilters(), QStringList{QStringLiteral("Save Game (*.gam)")});
        QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
        dialog.show();
        auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
        QVERIFY(list);
        auto listed = [list] {
            QStringList names;
            const QModelIndex root = list->rootIndex();
            for (int i = 0; i < list->model()->rowCount(root); ++i)
                names << list->model()->index(i, 0, root).data().toString();
            // Sorting makes the comparison independent of the dialog's order; it is
            // case-sensitive, so capitals come before baldur.gam.
            names.sort();
            return names;
        };
        QTRY_COMPARE(listed(), (QStringList{QStringLiteral("BALDUR.GAM"), QStringLiteral("Icewind.Gam"),
                                            QStringLiteral("baldur.gam")}));
    }

    // In the detail view every column but the name is as wide as its heading and its cells: sizes,
    // types and dates show whole.
    void detailColumnsShowTheirTextWhole() {
        fixture::TempDir dir;
        fixture::writeFile(dir.path() / "BALDUR.GAM", std::vector<std::uint8_t>(123456, 0));
        QFileDialog dialog;
        auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(details);
        // As narrow as a dialog may keep them from its last use (its state holds the widths and
        // how the columns resize).
        details->header()->setSectionResizeMode(QHeaderView::Interactive);
        // Starts at 1 to leave the name column out. The widths are set before configure, so the
        // columns have to be widened by what configure sets up.
        for (int column = 1; column < details->header()->count(); ++column)
            details->header()->resizeSection(column, 12);
        QtFileChooser::configure(dialog, q(dir.path()));
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show();
        QTRY_COMPARE(details->model()->rowCount(details->rootIndex()), 1);
        const QModelIndex row = details->model()->index(0, 0, details->rootIndex());
        // The row can appear before its details are known; measuring an empty size cell would
        // prove nothing.
        QTRY_VERIFY(!row.siblingAtColumn(1).data().toString().isEmpty());
        QHeaderView* header = details->header();
        QTRY_VERIFY(header->sectionSize(1) > 0);
        for (int column = 1; column < header->count(); ++column) {
            if (header->isSectionHidden(column)) continue;
            const QString heading = details->model()->headerData(column, Qt::Horizontal).toString();
            const QString cell = row.siblingAtColumn(column).data().toString();
            const int needed = std::max(header->fontMetrics().horizontalAdvance(heading),
                                        details->fontMetrics().horizontalAdvance(cell));
            QVERIFY2(header->sectionSize(column) >= needed,
                     qPrintable(heading + ": " + cell + " in " + QString::number(header->sectionSize(column))));
        }
    }

    void picturesFollowTheLoaderRules() {
        fixture::TempDir dir;
        fixture::writeFile(dir.path() / "PORTRT0.BMP", fixture::makeBitmap(40, 60, 0x336699));
        fixture::writeFile(dir.path() / "broken.bmp", {'B', 'M', 0, 0});

        // An empty name succeeds with a null picture, while a missing or unreadable file gives no
        // value at all, so a caller can tell the two apart.
        const auto cleared = loadPicture("");
        QVERIFY(cleared.has_value());
        QVERIFY(cleared->isNull());

        // The file on disk is PORTRT0.BMP, so the load has to match names without regard to case.
        const auto found = loadPicture((dir.path() / "portrt0.bmp").string());
        QVERIFY(found.has_value());
        QCOMPARE(found->size(), QSize(40, 60));
        // 0x336699 splits into red 0x33, green 0x66 and blue 0x99; three different values expose
        // swapped channels.
        QCOMPARE(found->toImage().pixelColor(5, 5), QColor(0x33, 0x66, 0x99));

        QVERIFY(!loadPicture((dir.path() / "portrt1.bmp").string()).has_value());
        QVERIFY(!loadPicture((dir.path() / "broken.bmp").string()).has_value());
    }

    void messageBoxIsPlainTextTitledGildmereWithOk() {
        QtMessages messages;
        messages.setRecordOnly(true);
        messages.show("Error closing key.");
        QCOMPARE(messages.recorded(), std::vector<std::string>{"Error closing key."});

        // The real box, closed as soon as it shows.
        messages.setRecordOnly(false);
        // Filled inside the timer because the box may be gone once show returns; of the button
        // pointers just the count is used afterwards.
        QString title, text;
        Qt::TextFormat format = Qt::AutoText;
        QList<QAbstractButton*> buttons;
        // Queued before show, which blocks until the box is closed; accept at the end is what lets
        // it return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            format = box->textFormat();
            buttons = box->buttons();
            box->accept();
        });
        // Under AutoText Qt would take these tags as rich text and draw the name bold; PlainText
        // keeps them visible.
        messages.show("<b>Imoen</b> is shown as typed.");
        QCOMPARE(title, QStringLiteral("Gildmere"));
        QCOMPARE(text, QStringLiteral("<b>Imoen</b> is shown as typed."));
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(buttons.size(), 1);
    }

    void urlOpenerSeamRecords() {
        QtUrlOpener urls;
        urls.setRecordOnly(false);
        QVERIFY(!urls.openUrl("https://example.org/"));
        QCOMPARE(urls.recorded(), std::vector<std::string>{"https://example.org/"});
    }
};

QTEST_MAIN(QtAdaptersTest)
#include "QtAdaptersTest.moc"
