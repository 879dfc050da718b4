#pragma once
// A file written from scratch and put in place only once it is whole: written under a temporary
// name, flushed to the disk, then renamed over its final name, so that no reader ever sees it half
// written. Used for the backups, their checksums and the restore of a save.
//
// The steps go through the FileSystem seam (FileSystem::create), which makes the temporary file in
// the final name's own folder: created exclusively, never through a link, under an unpredictable
// name (".gildmere-tmp-" and 16 random hex digits), so that nothing planted in the folder is
// written through. Leftovers of a run that was killed carry that name; removeLeftovers() clears them.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "roster/FileIO.h"

namespace gildmere {

class NewFile {
public:
    explicit NewFile(FileSystem& files = nativeFileSystem()) : files_(files) {}
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    // Closes and removes the temporary file unless commit() succeeded.
    ~NewFile() = default;

    // Creates the temporary file in the folder of `finalPath`, which it will become. The mode and
    // owner are set before.
    bool create(const std::string& finalPath);
    // Appends bytes. Blocks of zeros are skipped over rather than written where the system allows,
    // so a sparse file stays sparse.
    bool write(std::span<const std::uint8_t> data);
    // Sets the permission bits the file gets (POSIX only; ignored on Windows). 0400: read-only to the owner.
    void setMode(unsigned mode) { attributes_.mode = mode; }
    // The owner and group the file gets, as far as the system allows (POSIX only).
    void setOwner(long uid, long gid) { attributes_.uid = uid, attributes_.gid = gid; }
    // Whether commit() may replace an existing file of the final name (the default). When it may
    // not and the name is taken, commit() fails and nameTaken() says so; the file can then be
    // committed under another name of the same folder.
    void setReplace(bool on) { replace_ = on; }
    // Whether commit() flushes to the disk (always, but for throwaway copies).
    void setSync(bool on) { sync_ = on; }
    // Whether commit() also flushes the folder (with the data, unless turned off): off where another
    // file is committed into the same folder right after, whose folder flush covers both renames.
    void setSyncFolder(bool on) { syncFolder_ = on; }
    // Flushes the data to the disk (unless turned off) and closes the file, still under its
    // temporary name; commit() then only names it. Lets the flush wait beside other work.
    bool flush();
    // Flushes the data to the disk, closes, renames the temporary file over the final name and
    // flushes the folder, so that the rename too survives a crash.
    bool commit();
    // As commit(), under another name in the same folder.
    bool commitAs(const std::string& finalName);
    bool nameTaken() const { return nameTaken_; }

    // The system's reason for the last failure.
    const std::string& error() const { return error_; }

    // Whether `name` is one that create() gives its temporary files.
    static bool isTemporaryName(const std::string& name);
    // Removes from `folder` the temporary files of runs that did not finish: those named as
    // create() names them and those whose names begin with one of `olderPrefixes` (the names
    // earlier versions used). Links are removed, never followed. Returns how many went.
    static int removeLeftovers(const std::string& folder, const std::vector<std::string>& olderPrefixes = {});

private:
    bool fail();
    bool finish();

    FileSystem& files_;
    std::unique_ptr<NewFileHandle> file_;
    std::string final_;  // name inside the file's folder
    NewFileAttributes attributes_;
    bool replace_ = true;
    bool sync_ = true;
    bool syncFolder_ = true;
    bool closed_ = false;
    bool nameTaken_ = false;
    std::string error_;
};

}  // namespace gildmere
