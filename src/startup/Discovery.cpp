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

std::string GetRegString(Registry& registry, RegKey key, std::string_view valueName, Messages& messages) {
    std::array<char, kBufferSize> buffer;
    buffer.fill(' ');
    std::uint32_t size = kBufferSize;
    if (registry.queryValue(key, valueName, buffer.data(), size) != kRegOk) {
        messages.show("Error getting subkey value.");
        return std::string(buffer.data(), buffer.size());
    }
    // size counts the terminating zero. A value of no bytes at all has no text.
    if (size == 0) return {};
    return std::string(buffer.data(), std::min(size, kBufferSize) - 1);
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
        r.*game.folder = GetRegString(registry, key, "Path", messages);
        if (registry.closeKey(key) != kRegOk) {
            messages.show("Error closing key.");
            return false;
        }
    }
    return true;
}

}  // namespace gildmere
