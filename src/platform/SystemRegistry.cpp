#include "FileLookup.h"
#include "Registry.h"

namespace gildmere {

std::unique_ptr<Registry> systemRegistry() {
#ifdef _WIN32
    return windowsRegistry();
#else
    const std::filesystem::path prefix = winePrefix();
    return wineRegistry(prefix.empty() ? std::string() : (prefix / "system.reg").string());
#endif
}

}  // namespace gildmere
