// frmMain: a save dropped on the window, or named on the command line, opens as File > Open would.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "forms/MainWindow.h"

namespace gildmere {

namespace {

// The one local file a drag carries; empty for several files, none, or anything else.
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    return urls.front().toLocalFile();
}

}  // namespace

void frmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop has ended: a message box must not hold up the program the file came from.
    QMetaObject::invokeMethod(
        this, [this, file = path.toStdString()] { openFile(file); }, Qt::QueuedConnection);
}

}  // namespace gildmere
