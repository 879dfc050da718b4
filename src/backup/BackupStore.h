#pragma once
// Copies of a save file kept before Gildmere writes it, so that every earlier state of the save
// can be restored. They live in the user's data folder, never among the game's files: one private
// folder per save file (BackupNames.h), holding the newest kKeep copies, each named by a sequence
// number, its UTC time and the save's file name ("000042-20261213-101502.123-BALDUR.GAM"),
// read-only to the owner, with its SHA-256 beside it ("...-BALDUR.GAM.sha256", as sha256sum
// writes it), so that a damaged or planted backup is never restored.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "backup/SaveSnapshot.h"
#include "roster/FileIO.h"

namespace gildmere {

class LateRemoval;

struct BackupInfo {
    std::string id;    // "000042-20261213-101502.123"
    std::string path;  // the backup file, UTF-8
    std::int64_t size = 0;
    std::int64_t utcMs = 0;      // when it was made, by the clock of that moment
    std::uint64_t sequence = 0;  // its place in the save's history; 0 for backups made before ids had one
    std::string sha256;          // recorded when it was made; empty if none was
    std::string damaged;         // why it cannot be restored; empty if it passed the checks made
    // Kept in the folder earlier versions named by a 32-bit hash of the path, which saves in
    // folders of the same name may share: it may be another save's.
    bool fromOldFolder = false;
};

enum class BackupStatus {
    Made,
    NoFolder,     // no backup folder is known (no home or data folder in the environment)
    CannotWrite,  // the folder or the file could not be made, written or flushed
    CannotRead,   // the save could not be read
    Changed,      // the save's bytes were not those expected while they were copied; nothing was kept
    OtherSave,    // the backup folder holds another save's backups; nothing was kept
};

struct BackupResult {
    BackupStatus status = BackupStatus::NoFolder;
    std::string id;      // the backup made
    std::string path;    // the backup made, or the file or folder that could not be made
    std::string reason;  // the system's reason for a failure
    std::string sha256;  // the digest of the bytes backed up
    // The save equalled its newest backup, which stands for it: `id` and `path` name that one.
    bool reused = false;
    bool ok() const { return status == BackupStatus::Made; }
};

// Sees each piece of the save as it is copied into its backup: false stops the copy (the bytes are
// not those the caller expected), and no backup is kept.
using CopyCheck = std::function<bool(std::int64_t at, std::span<const std::uint8_t> bytes)>;

class BackupStore {
public:
    static constexpr int kKeep = 20;

    // Backups under `root`, which holds one folder per save.
    explicit BackupStore(std::string root);

    // $GILDMERE_BACKUP_DIR; otherwise $XDG_DATA_HOME/gildmere/backups (~/.local/share/...) or,
    // on Windows, %LOCALAPPDATA%\Gildmere\backups. Without any of these, or with a relative
    // GILDMERE_BACKUP_DIR or HOME, every backup fails and says why.
    static BackupStore fromEnvironment();

    const std::string& root() const { return root_; }
    // The folder of one save's backups, its journal and its lock, found from the save's canonical
    // path (fullPath), whatever spelling `savePath` has.
    std::string folderFor(const std::string& savePath) const;
    // The folder earlier versions kept them in; listed, never written.
    std::string oldFolderFor(const std::string& savePath) const;
    // The save whose backups a folder holds, as recorded in it ("save"); empty when none is.
    static std::string recordedSave(const std::string& folder);

    // Copies `size` bytes of the open save `savePath`, read once through `source` (each piece shown
    // to `check`, hashed and written from the same buffer), into a new backup, unless they equal the
    // newest backup, which then stands for them. The renames are flushed into the folder unless
    // `folderSyncLater` (the caller commits a file into the same folder next and flushes it then).
    // Deletes nothing: the caller runs prune() once the operation the backup was made for succeeded.
    BackupResult copy(const std::string& savePath, SaveFileHandle& source, std::int64_t size,
                      const CopyCheck& check = {}, bool folderSyncLater = false);
    // Opens the save for reading and copies it whole.
    BackupResult copyFile(const std::string& savePath, FileSystem& files);
    // Deletes all but the newest kKeep intact backups, never `keepId`, and the leftovers of
    // backups that were never finished.
    void prune(const std::string& savePath, const std::string& keepId) const;

    // The save's backups, newest first (by sequence, whatever the clock said). Each carries the
    // checks that need no reading: a link, no regular file, no checksum recorded.
    std::vector<BackupInfo> list(const std::string& savePath) const;
    std::optional<BackupInfo> find(const std::string& savePath, const std::string& id) const;
    // Reads a listed backup whole: it must be a save of a layout and signature Gildmere knows for
    // the save's name and equal its recorded checksum. False and `damaged` set when it is not;
    // `digest` gets the SHA-256 read. When the file cannot be opened or read, `damaged` says so,
    // unless `readError` is given: it then gets the system's reason and `damaged` stays empty.
    bool verify(BackupInfo& backup, const std::string& savePath, FileSystem& files, std::string* digest = nullptr,
                std::string* readError = nullptr) const;

    // Whether a backup is flushed to the disk before it is named (on unless a throwaway store turns it off).
    void setSync(bool on) { sync_ = on; }
    bool syncs() const { return sync_; }
    // The file layer the backups, their checksums and the journal are written through (the
    // system's unless a test watches them); the save itself is read through the caller's.
    void setFiles(FileSystem& files) { files_ = &files; }
    FileSystem& files() const { return *files_; }
    // Reads the open save whole and hashes it on a thread, so that the next backup of these bytes
    // takes their digest instead of hashing them while the player waits for Save (the editor
    // prepares after Open and after each Save). A copy of other bytes hashes them as ever.
    void prepare(const std::string& savePath) { snapshot_->start(savePath); }
    void forgetPrepared() { snapshot_->clear(); }
    // Waits until the bytes prepare() reads are hashed (the time a player's editing gives it).
    void finishPreparing() const { snapshot_->wait(); }
    // Waits until the storage of the backups prune() removed is given back to the system (it is
    // on a thread of its own; the names are gone when prune() returns).
    void finishRemovals() const;

private:
    std::string root_;
    std::string noFolderReason_;
    bool sync_ = true;
    FileSystem* files_ = &nativeFileSystem();
    // Shared by the store's copies; the last one waits for the removals under way.
    std::shared_ptr<LateRemoval> removals_;
    std::shared_ptr<SnapshotTask> snapshot_ = std::make_shared<SnapshotTask>();
};

// Removes the temporary files that restores killed part-way left beside the save.
void removeLeftoversBeside(const std::string& savePath);

// The name of the file beside a backup that holds its SHA-256.
std::string checksumFileName(const std::string& backupFileName);

}  // namespace gildmere
