#include "Restore.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "NewFile.h"
#include "PathText.h"

namespace gildmere {

namespace {

// The whole of a file, or false with the reason.
bool readWhole(FileSystem& files, const std::string& path, std::vector<std::uint8_t>& bytes, std::string& reason) {
    auto file = files.open(path, OpenMode::Read, reason);
    if (!file) return false;
    const FileStamp stamp = file->stamp();
    if (stamp.size < 0) return reason = file->lastError(), false;
    bytes.resize(static_cast<std::size_t>(stamp.size));
    if (!bytes.empty() && !file->readAt(0, bytes)) return reason = file->lastError(), false;
    file->close();
    return true;
}

}  // namespace

RestoreResult restoreBackup(BackupStore& store, const std::string& savePath, const std::string& id, FileSystem& files) {
    RestoreResult result;
    const auto backup = store.find(savePath, id);
    result.from.id = id;
    if (!backup) return result;
    result.from = *backup;

    std::vector<std::uint8_t> bytes;
    if (!readWhole(files, backup->path, bytes, result.reason)) {
        result.status = RestoreStatus::CannotRead;
        result.path = backup->path;
        return result;
    }

    // The save as it is now. A save that is gone has nothing to keep and is made again; one that
    // cannot be opened for writing is refused, as Save would refuse it.
    std::error_code ec;
    const bool exists = std::filesystem::exists(pathFromUtf8(savePath), ec);
    if (exists) {
        std::string reason;
        if (auto probe = files.open(savePath, OpenMode::ReadWriteExisting, reason); !probe) {
            result.status = RestoreStatus::CannotWrite;
            result.path = savePath;
            result.reason = reason;
            return result;
        }
        result.before = store.copyFile(savePath, files);
        if (!result.before.ok()) {
            result.status = RestoreStatus::NotBackedUp;
            result.path = result.before.path;
            result.reason = result.before.reason;
            return result;
        }
    }

    const std::filesystem::path save = pathFromUtf8(savePath);
    const std::string temp =
        utf8FromPath(save.parent_path() / pathFromUtf8("." + utf8FromPath(save.filename()) + ".restoring"));
    const unsigned mode = fileMode(savePath);
    NewFile file;
    file.setMode(mode ? mode : 0644);
    if (!file.create(temp, savePath) || !file.write(bytes) || !file.commit()) {
        result.status = RestoreStatus::CannotWrite;
        result.path = savePath;
        result.reason = file.error();
        return result;
    }
    result.status = RestoreStatus::Restored;
    return result;
}

}  // namespace gildmere
