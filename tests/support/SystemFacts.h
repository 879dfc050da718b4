#pragma once
// What the system itself says and keeps, for tests that must hold on Linux and on Windows alike:
// its words for the failures tests provoke, a file's modification time at full resolution, and a
// path as the UTF-8 text the program takes.

#include <cstdint>
#include <filesystem>
#include <string>

namespace gildmere::fixture {

enum class SystemFailure {
    NoSuchFile,    // the file is gone, its folder is there
    NoSuchFolder,  // a folder on the way is gone
    IsAFolder,     // the name is a folder's
};

// The reason the file layer gives for opening a path in that state: the system's own words
// ("No such file or directory" on Linux; on Windows whatever its message table says).
std::string systemReason(SystemFailure failure);

// A file's modification time exactly as the system keeps it: std::filesystem::last_write_time keeps
// whole seconds on Windows, so a time put back through it would not be the time read at Open.
struct FileTime {
    std::int64_t ticks = 0;  // nanoseconds on Linux, 100 ns on Windows
    bool operator==(const FileTime&) const = default;
};
FileTime modificationTime(const std::filesystem::path& file);
void setModificationTime(const std::filesystem::path& file, FileTime time);

// The path as the program takes paths: UTF-8 text.
std::string utf8(const std::filesystem::path& path);

}  // namespace gildmere::fixture
