#include "forms/Pictures.h"

#include <QString>

#include "platform/FileLookup.h"
#include "platform/PathText.h"

namespace gildmere {

std::optional<QPixmap> loadPicture(const std::string& path) {
    if (path.empty()) return QPixmap();
    const auto found = findIgnoringCase(pathFromUtf8(path));
    if (!found) return std::nullopt;
    QPixmap picture;
    if (!picture.load(QString::fromStdString(utf8FromPath(*found)))) return std::nullopt;
    return picture;
}

}  // namespace gildmere
