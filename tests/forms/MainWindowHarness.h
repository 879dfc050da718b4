#pragma once
// The real main window with every seam set: messages, the file dialog and the URL opener record
// instead of showing, and ending the program is counted instead of done.

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "forms/MainWindow.h"
#include "forms/PictureBox.h"
#include "forms/QtFileChooser.h"
#include "forms/QtMessages.h"
#include "forms/QtUrlOpener.h"
#include "roster/FileIO.h"

namespace gildmere::test {

// A window's control or menu item by its objectName; a missing one ends the test run at once.
template <class T>
T* named(const QObject& root, const char* name) {
    T* found = root.findChild<T*>(QLatin1String(name));
    if (!found) {
        std::fprintf(stderr, "no control named %s in %s\n", name, qPrintable(root.objectName()));
        std::abort();
    }
    return found;
}

inline PictureBox* portrait(const QObject& window, int slot) {
    return named<PictureBox>(window, kPortraitNames.at(slot).data());
}

inline std::array<PictureBox*, kSlots> portraits(const QObject& window) {
    std::array<PictureBox*, kSlots> boxes{};
    for (int slot = 0; slot < kSlots; ++slot) boxes[slot] = portrait(window, slot);
    return boxes;
}

struct MainWindowHarness {
    MainWindowHarness() {
        messages.setRecordOnly(true);
        urls.setRecordOnly(true);
        roster.BGPath = "C:\\";
        roster.IWDPath = "C:\\";
        window = std::make_unique<frmMain>(roster, messages, chooser, nativeFileSystem(), urls);
        window->setEndProgram([this] { ++ended; });
        window->savePrompt().setRecordOnly(true);
    }

    // Shows the window and makes it the active one, so its shortcuts work.
    bool showActive() {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    void open(const std::filesystem::path& file) {
        chooser.setNextAnswer(QtFileChooser::chosen(QString::fromStdString(file.string())));
        named<QAction>(*window, "mnuOpen")->trigger();
    }

    Roster roster;
    QtMessages messages;
    QtFileChooser chooser;
    QtUrlOpener urls;
    std::unique_ptr<frmMain> window;
    int ended = 0;
};

// What a tooltip shows: rich text rendered, plain text as it is.
inline QString shownToolTip(const QString& tip) {
    if (!Qt::mightBeRichText(tip)) return tip;
    QTextDocument doc;
    doc.setHtml(tip);
    return doc.toPlainText();
}

}  // namespace gildmere::test
