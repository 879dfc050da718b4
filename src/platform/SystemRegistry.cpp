#include "platform/FileLookup.h"
#include "platform/PathText.h"
#include "platform/Registry.h"

namespace gildmere {

std::function<std::unique_ptr<Registry>()> systemRegistryReader() {
#ifdef _WIN32
    return [] { return windowsRegistry(); };
#else
    const std::filesystem::path prefix = winePrefix();
    return [path = prefix.empty() ? std::string() : utf8FromPath(prefix / "system.reg")] {
        return wineRegistry(path, appPathsKeys());
    };
#endif
}

std::unique_ptr<Registry> systemRegistry() { return systemRegistryReader()(); }

}  // namespace gildmere
