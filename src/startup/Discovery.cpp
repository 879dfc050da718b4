// Installation discovery: where the two games are installed, from their "App Paths" keys.

#include <algorithm>
#include <array>

#include "startup/Commands.h"

namespace gildmere {

namespace {

constexpr std::string_view kBGKey = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\BGMain.exe";
constexpr std::string_view kIWDKey = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IDMain.exe";
constexpr std::uint32_t kBufferSize = 256;

}  // namespace

std::string GetRegString(Registry& registry, RegKey key, std::string_view valueName, Messages&) {
    std::array<char, kBufferSize> buffer{};
    std::uint32_t size = kBufferSize;
    // A value that is missing or does not fit the buffer has no text: the game counts as not installed.
    if (registry.queryValue(key, valueName, buffer.data(), size) != kRegOk) return {};
    // size counts the terminating zero; the text ends at the first zero whatever size says.
    const std::size_t bytes = std::min(size, kBufferSize);
    return std::string(buffer.data(), std::find(buffer.data(), buffer.data() + bytes, '\0'));
}

bool FindGamePaths(Roster& r, Registry& registry, Messages& messages) {
    struct Lookup {
        std::string_view subKey;
        std::string Roster::*folder;
    };
    for (const Lookup& game : {Lookup{kBGKey, &Roster::BGPath}, Lookup{kIWDKey, &Roster::IWDPath}}) {
        RegKey key = 0;
        if (registry.openKey(game.subKey, key) != kRegOk) {
            r.*game.folder = std::string(kNoGameFolder);
            continue;
        }
        // A key without a usable "Path" (none, empty, too long) stands for a game not installed.
        const std::string folder = GetRegString(registry, key, "Path", messages);
        r.*game.folder = folder.empty() ? std::string(kNoGameFolder) : folder;
        if (registry.closeKey(key) != kRegOk) {
            messages.show("Error closing key.");
            return false;
        }
    }
    return true;
}

}  // namespace gildmere
