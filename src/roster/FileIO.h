#pragma once
// The file layer: positioned reads and writes on one open save file. Behind an interface so that
// tests can count operations and inject failures (disk full, I/O errors, a write failing half-way).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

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

// What a new file gets when it is closed. mode 0: the private 0600 it is made with. The owner
// and group are given as far as the system allows (POSIX only; Windows ignores all three).
struct NewFileAttributes {
    unsigned mode = 0;
    long uid = -1;
    long gid = -1;
};

enum class RenameResult { Done, NameTaken, Failed };

// A file written from scratch under a temporary name in the folder of the name it will take, and
// renamed over that name only once whole. Destroyed before a rename succeeded, it removes the
// temporary file. The steps come in this order: write..., sync (optional), close, rename.
class NewFileHandle {
public:
    virtual ~NewFileHandle() = default;
    // Appends bytes.
    virtual bool write(std::span<const std::uint8_t> data) = 0;
    // Gives the file its final size and attributes and flushes it to the device.
    virtual bool sync() = 0;
    // Gives the file its final size and attributes (unless sync did) and closes it.
    virtual bool close() = 0;
    // Renames the closed file to `name` in its folder; over an existing file only when `replace`.
    virtual RenameResult rename(const std::string& name, bool replace) = 0;
    // Flushes the folder, so that the rename too survives a crash; best effort.
    virtual void syncFolder() = 0;
    // The system's reason for the last failure.
    virtual std::string lastError() const = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Opens an existing regular file; never creates one. On failure returns null and puts the
    // system's reason into `error`.
    virtual std::unique_ptr<SaveFileHandle> open(const std::string& path, OpenMode mode, std::string& error) = 0;
    // Creates a new file that will become `finalPath`: exclusively, never through a link, under
    // an unpredictable name in the same folder (isTemporaryFileName), readable by the owner only
    // until it is closed. On failure returns null and puts the system's reason into `error`.
    virtual std::unique_ptr<NewFileHandle> create(const std::string& finalPath, const NewFileAttributes& attributes,
                                                  std::string& error) = 0;
};

// Whether `name` is one that create() gives its temporary files: ".gildmere-tmp-" and 16 hex digits.
bool isTemporaryFileName(std::string_view name);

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
