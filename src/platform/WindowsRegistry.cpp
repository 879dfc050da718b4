// The Windows registry through the ANSI functions of advapi32. Compiled on Windows only.

#include <windows.h>

#include <string>

#include "platform/Registry.h"

namespace gildmere {

namespace {

// KEY_ALL_ACCESS, the access the key is opened with.
constexpr REGSAM kAllAccess = 0xF003F;

HKEY handleOf(RegKey key) { return reinterpret_cast<HKEY>(key); }

class WindowsRegistry final : public Registry {
public:
    long openKey(std::string_view subKey, RegKey& key) override {
        const std::string name(subKey);
        HKEY handle = nullptr;
        const LONG rc = RegOpenKeyExA(HKEY_LOCAL_MACHINE, name.c_str(), 0, kAllAccess, &handle);
        if (rc == ERROR_SUCCESS) key = reinterpret_cast<RegKey>(handle);
        return rc;
    }

    long queryValue(RegKey key, std::string_view valueName, char* buffer, std::uint32_t& size) override {
        const std::string name(valueName);
        DWORD type = 0;  // received, never examined: whatever the value holds is taken as text
        DWORD bytes = size;
        const LONG rc =
            RegQueryValueExA(handleOf(key), name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &bytes);
        size = bytes;
        return rc;
    }

    long closeKey(RegKey key) override { return RegCloseKey(handleOf(key)); }
};

}  // namespace

std::unique_ptr<Registry> windowsRegistry() { return std::make_unique<WindowsRegistry>(); }

}  // namespace gildmere
