#pragma once
// The registry operations that installation discovery uses, shaped like the ANSI Win32 calls:
// every call returns 0 on success or a Win32 error code.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gildmere {

using RegKey = std::uintptr_t;

inline constexpr long kRegOk = 0;
inline constexpr long kRegNotFound = 2;    // ERROR_FILE_NOT_FOUND
inline constexpr long kRegMoreData = 234;  // ERROR_MORE_DATA

class Registry {
public:
    virtual ~Registry() = default;
    // Opens a key under HKEY_LOCAL_MACHINE for reading.
    virtual long openKey(std::string_view subKey, RegKey& key) = 0;
    // Copies the value, whatever its type, with its terminating zero into buffer; size is in/out bytes.
    virtual long queryValue(RegKey key, std::string_view valueName, char* buffer, std::uint32_t& size) = 0;
    virtual long closeKey(RegKey key) = 0;
};

// The registry of this system: the Windows registry on Windows; elsewhere the registry file of
// the Wine prefix the games run in ($WINEPREFIX or ~/.wine), of which only the App Paths keys are kept.
std::unique_ptr<Registry> systemRegistry();
// The same in two steps: the environment is read now, and the function returned reads the
// registry it names, on any thread (the editor reads it while the toolkit starts).
std::function<std::unique_ptr<Registry>()> systemRegistryReader();

// A Wine prefix's system.reg (HKEY_LOCAL_MACHINE) at a UTF-8 path, read once. A missing or
// unparsable file has no keys. With `keep`, only the keys whose paths begin with one of these
// (letter case aside) are kept, which saves the memory of the thousands of others.
std::unique_ptr<Registry> wineRegistry(const std::string& systemRegPath, const std::vector<std::string>& keep = {});

// What installation discovery reads: the App Paths keys, in both views of a 64-bit prefix.
inline const std::vector<std::string>& appPathsKeys() {
    static const std::vector<std::string> keys = {
        "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\",
        "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\App Paths\\"};
    return keys;
}

inline constexpr long kRegInvalidHandle = 6;  // ERROR_INVALID_HANDLE

#ifdef _WIN32
// The access a key is opened with, in each view it is looked for in: reading only (a standard user
// is refused anything more under HKEY_LOCAL_MACHINE); first the 32-bit view, where the installers
// of the classic games, 32-bit programs, write, then the 64-bit one.
inline constexpr unsigned long kRegReadAccess = 0x20019;        // KEY_READ
inline constexpr unsigned long kRegViews[] = {0x0200, 0x0100};  // KEY_WOW64_32KEY, KEY_WOW64_64KEY

// RegOpenKeyExA's shape, with the root key as an integer: the Windows registry's one call that
// asks for access, which tests replace.
using RegOpenFunction = long (*)(std::uintptr_t root, const char* subKey, unsigned long options, unsigned long access,
                                 std::uintptr_t* key);

// The Windows registry through RegOpenKeyExA (or `open`), RegQueryValueExA and RegCloseKey.
std::unique_ptr<Registry> windowsRegistry(RegOpenFunction open = nullptr);
#endif

}  // namespace gildmere
