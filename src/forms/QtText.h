#pragma once
// The program's UTF-8 texts as Qt strings: the one conversion the Qt windows use.

#include <QString>
#include <string_view>

namespace gildmere {

inline QString qs(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace gildmere
