#include "forms/QtUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace gildmere {

bool QtUrlOpener::openUrl(const std::string& url) {
    if (recordResult_) {
        recorded_.push_back(url);
        return *recordResult_;
    }
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

}  // namespace gildmere
