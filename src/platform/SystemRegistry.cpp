#include "platform/FileLookup.h"
#include "platform/PathText.h"
#include "platform/Registry.h"

namespace gildmere {

std::unique_ptr<Registry> systemRegistry() {
#ifdef _WIN32
    return windowsRegistry();
#else
    const std::filesystem::path prefix = winePrefix();
    return wineRegistry(prefix.empty() ? std::string() : utf8FromPath(prefix / "system.reg"), appPathsKeys());
#endif
}

}  // namespace gildmere
