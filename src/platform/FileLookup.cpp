#include "platform/FileLookup.h"

#include <cstdlib>
#include <vector>

#include "platform/CaseFold.h"
#include "platform/PathText.h"
#include "platform/TextCodec.h"

namespace gildmere {

namespace fs = std::filesystem;

namespace {

// The entry of `dir` called `name`, or failing that the first whose name equals it ignoring case.
std::optional<fs::path> matchEntry(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    const fs::path exact = dir / pathFromUtf8(name);
    if (fs::exists(exact, ec)) return exact;
    std::optional<fs::path> best;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path candidate = it->path();
        if (!equalsIgnoringCase(utf8FromPath(candidate.filename()), name)) continue;
        if (!best || candidate.filename() < best->filename()) best = candidate;
    }
    return best;
}

}  // namespace

fs::path winePrefix() {
#ifdef _WIN32
    return {};
#else
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) return prefix;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".wine";
    return {};
#endif
}

std::optional<fs::path> mapWindowsPath(std::string_view windowsPath, const fs::path& prefix) {
    if (prefix.empty()) return std::nullopt;
    const std::string text = ansiToUtf8(windowsPath);
    const char letter = text.size() >= 2 ? text[0] : '\0';
    if (text.size() < 2 || text[1] != ':' || !((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')))
        return std::nullopt;

    auto cur = matchEntry(prefix / "dosdevices", std::string(1, static_cast<char>(letter | 0x20)) + ":");
    std::size_t start = 2;
    while (cur && start <= text.size()) {
        std::size_t stop = text.find_first_of("\\/", start);
        if (stop == std::string::npos) stop = text.size();
        const std::string component = text.substr(start, stop - start);
        start = stop + 1;
        if (component.empty() || component == ".") continue;
        if (component == "..") {
            cur = *cur / "..";
            continue;
        }
        cur = matchEntry(*cur, component);
    }
    std::error_code ec;
    if (!cur || !fs::exists(*cur, ec)) return std::nullopt;
    const fs::path resolved = fs::canonical(*cur, ec);
    return ec ? *cur : resolved;
}

std::optional<fs::path> findIgnoringCase(const fs::path& path) {
    std::error_code ec;
    if (path.empty()) return std::nullopt;
    if (fs::exists(path, ec)) return path;
    fs::path cur = path.root_path();
    for (const fs::path& component : path.relative_path()) {
        if (component.empty() || component == ".") continue;
        if (component == "..") {
            cur /= component;
            continue;
        }
        const auto found = matchEntry(cur.empty() ? fs::path(".") : cur, utf8FromPath(component));
        if (!found) return std::nullopt;
        cur /= found->filename();
    }
    if (!fs::exists(cur, ec)) return std::nullopt;
    return cur;
}

}  // namespace gildmere
