#pragma once
// A file written from scratch and put in place only once it is whole: written under a temporary
// name, flushed to the disk, then renamed over its final name, so that no reader ever sees it half
// written. Used for the backups and for the restore of a save.

#include <cstdint>
#include <span>
#include <string>

namespace gildmere {

class NewFile {
public:
    NewFile() = default;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    // Closes and removes the temporary file unless commit() succeeded.
    ~NewFile();

    // Creates (or empties) the temporary file `tempPath`; it will become `finalPath`.
    bool create(const std::string& tempPath, const std::string& finalPath);
    bool write(std::span<const std::uint8_t> data);
    // Sets the permission bits the file gets (POSIX only; ignored on Windows). 0444: read-only.
    void setMode(unsigned mode) { mode_ = mode; }
    // Whether commit() flushes to the disk (always, but for throwaway copies).
    void setSync(bool on) { sync_ = on; }
    // Flushes the data to the disk, closes, renames the temporary file over the final name and
    // flushes the folder, so that the rename too survives a crash.
    bool commit();

    // The system's reason for the last failure.
    const std::string& error() const { return error_; }

private:
    bool fail();
    void discard();

#ifdef _WIN32
    void* handle_ = reinterpret_cast<void*>(-1);
#else
    int fd_ = -1;
#endif
    std::string temp_;
    std::string final_;
    unsigned mode_ = 0;
    bool sync_ = true;
    bool committed_ = false;
    std::string error_;
};

// The permission bits of an existing file (POSIX), or 0 when they cannot be read.
unsigned fileMode(const std::string& path);

}  // namespace gildmere
