#pragma once
// The file layer: positioned reads and writes on one open save file. Behind an interface so that
// tests can count operations and inject failures (disk full, I/O errors, a write failing half-way).

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "roster/Roster.h"

namespace gildmere {

class SaveFileHandle {
public:
    virtual ~SaveFileHandle() = default;
    // The file's size and modification time now.
    virtual FileStamp stamp() = 0;
    // Reads exactly out.size() bytes at pos; false (and nothing read) on any failure or short read.
    virtual bool readAt(std::int64_t pos, std::span<std::uint8_t> out) = 0;
    virtual bool writeAt(std::int64_t pos, std::span<const std::uint8_t> data) = 0;
    // Flushes written data to the device.
    virtual bool sync() = 0;
    virtual bool close() = 0;
    // The system's reason for the last failure.
    virtual std::string lastError() const = 0;
};

enum class OpenMode { Read, ReadWriteExisting };

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Opens an existing regular file; never creates one. On failure returns null and puts the
    // system's reason into `error`.
    virtual std::unique_ptr<SaveFileHandle> open(const std::string& path, OpenMode mode, std::string& error) = 0;
};

// The operating system's files. Paths are UTF-8 on every system.
FileSystem& nativeFileSystem();

#ifdef _WIN32
// The system's text for a Win32 error code, in UTF-8, without the closing period and line end.
std::string systemErrorText(unsigned long code);
// A path in the form the system's file functions take beyond 260 characters: a long one made
// absolute and given the "\\?\" prefix ("\\?\UNC\" for a network path); a short one as it is.
std::wstring longPathForm(const std::wstring& path);
#endif

}  // namespace gildmere
