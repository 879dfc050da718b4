#pragma once
// Copies of a save file kept before Gildmere writes it, so that every earlier state of the save
// can be restored. They live in the user's data folder, never among the game's files: one folder
// per save file (BackupNames.h), holding the newest kKeep copies, each named by its UTC time and
// the save's file name ("20261213-101502.123-BALDUR.GAM") and read-only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FileIO.h"

namespace gildmere {

struct BackupInfo {
    std::string id;    // "20261213-101502.123"
    std::string path;  // the backup file, UTF-8
    std::int64_t size = 0;
    std::int64_t utcMs = 0;  // when it was made
};

enum class BackupStatus {
    Made,
    NoFolder,     // no backup folder is known (no home or data folder in the environment)
    CannotWrite,  // the folder or the file could not be made, written or flushed
    CannotRead,   // the save could not be read
};

struct BackupResult {
    BackupStatus status = BackupStatus::NoFolder;
    std::string id;      // the backup made
    std::string path;    // the backup made, or the file or folder that could not be made
    std::string reason;  // the system's reason for a failure
    bool ok() const { return status == BackupStatus::Made; }
};

class BackupStore {
public:
    static constexpr int kKeep = 20;

    // Backups under `root`, which holds one folder per save.
    explicit BackupStore(std::string root);

    // $GILDMERE_BACKUP_DIR; otherwise $XDG_DATA_HOME/gildmere/backups (~/.local/share/...) or,
    // on Windows, %LOCALAPPDATA%\Gildmere\backups. Without any of these, every backup fails.
    static BackupStore fromEnvironment();

    const std::string& root() const { return root_; }
    // The folder of one save's backups.
    std::string folderFor(const std::string& savePath) const;

    // Copies `size` bytes of the open save `savePath`, read through `source`, into a new backup,
    // then deletes all but the newest kKeep.
    BackupResult copy(const std::string& savePath, SaveFileHandle& source, std::int64_t size);
    // Opens the save for reading and copies it whole.
    BackupResult copyFile(const std::string& savePath, FileSystem& files);

    // The save's backups, newest first.
    std::vector<BackupInfo> list(const std::string& savePath) const;
    std::optional<BackupInfo> find(const std::string& savePath, const std::string& id) const;

    // Whether a backup is flushed to the disk before it is named (on unless a throwaway store turns it off).
    void setSync(bool on) { sync_ = on; }
    bool syncs() const { return sync_; }

private:
    void prune(const std::string& savePath) const;

    std::string root_;
    bool sync_ = true;
};

}  // namespace gildmere
