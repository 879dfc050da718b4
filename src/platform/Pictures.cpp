#include "Pictures.h"

#include <QFile>

#include "FileLookup.h"

namespace gildmere {

std::optional<QPixmap> loadPicture(const std::string& path) {
    if (path.empty()) return QPixmap();
    const auto found = findIgnoringCase(std::filesystem::path(path));
    if (!found) return std::nullopt;
    QPixmap picture;
    if (!picture.load(QFile::decodeName(QByteArray::fromStdString(found->string())))) return std::nullopt;
    return picture;
}

}  // namespace gildmere
