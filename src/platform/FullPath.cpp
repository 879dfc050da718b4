#include "platform/FullPath.h"

#include <filesystem>
#include <system_error>

#include "platform/PathText.h"

namespace gildmere {

// Folding "lnk/.." by hand would name another folder than the one the system reads through the
// link: the folder is resolved by the system.
std::string fullPath(const std::string& path) {
    const std::filesystem::path p = pathFromUtf8(path);
    if (p.is_absolute()) return path;
    std::error_code ec;
    const auto folder = std::filesystem::canonical(p.has_parent_path() ? p.parent_path() : ".", ec);
    if (!ec) return utf8FromPath(folder / p.filename());
    const auto absolute = std::filesystem::absolute(p, ec);
    return ec ? path : utf8FromPath(absolute);
}

}  // namespace gildmere
