#include "BackupStore.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "BackupNames.h"
#include "NewFile.h"
#include "PathText.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace gildmere {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kChunk = 1 << 20;

std::string environment(const char* name) {
#ifdef _WIN32
    const std::wstring wide = wideFromUtf8(name);
    const wchar_t* value = _wgetenv(wide.c_str());
    return value ? utf8FromWide(value) : std::string();
#else
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
#endif
}

std::string join(const std::string& folder, const std::string& name) {
    return utf8FromPath(pathFromUtf8(folder) / pathFromUtf8(name));
}

std::string fileNameOf(const std::string& path) { return utf8FromPath(pathFromUtf8(path).filename()); }

}  // namespace

BackupStore::BackupStore(std::string root) : root_(std::move(root)) {}

BackupStore BackupStore::fromEnvironment() {
    if (std::string dir = environment("GILDMERE_BACKUP_DIR"); !dir.empty()) return BackupStore(dir);
#ifdef _WIN32
    if (std::string local = environment("LOCALAPPDATA"); !local.empty())
        return BackupStore(utf8FromPath(pathFromUtf8(local) / "Gildmere" / "backups"));
#else
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (std::string data = environment("XDG_DATA_HOME"); !data.empty() && data.front() == '/')
        return BackupStore(data + "/gildmere/backups");
    if (std::string home = environment("HOME"); !home.empty())
        return BackupStore(home + "/.local/share/gildmere/backups");
#endif
    return BackupStore(std::string());
}

std::string BackupStore::folderFor(const std::string& savePath) const {
    return root_.empty() ? std::string() : join(root_, backupFolderName(savePath));
}

BackupResult BackupStore::copy(const std::string& savePath, SaveFileHandle& source, std::int64_t size) {
    BackupResult result;
    if (root_.empty()) {
        result.reason = "no folder for backups is set (GILDMERE_BACKUP_DIR, or a home folder)";
        return result;
    }
    const std::string folder = folderFor(savePath);
    std::error_code ec;
    fs::create_directories(pathFromUtf8(folder), ec);
    if (ec || !fs::is_directory(pathFromUtf8(folder))) {
        result.status = BackupStatus::CannotWrite;
        result.path = folder;
        result.reason = ec ? ec.message() : "not a folder";
        return result;
    }

    // Named by the time now; should a backup of this very millisecond exist, the next free one.
    const std::string saveName = fileNameOf(savePath);
    std::int64_t when = utcNowMs();
    while (fs::exists(pathFromUtf8(join(folder, backupId(when) + "-" + saveName)), ec)) ++when;
    const std::string path = join(folder, backupId(when) + "-" + saveName);
    result.path = path;

    NewFile file;
    file.setMode(0444);
    file.setSync(sync_);
    if (!file.create(join(folder, ".writing-" + backupId(when) + "-" + saveName), path)) {
        result.status = BackupStatus::CannotWrite;
        result.reason = file.error();
        return result;
    }
    std::vector<std::uint8_t> buffer;
    for (std::int64_t at = 0; at < size;) {
        buffer.resize(static_cast<std::size_t>(std::min<std::int64_t>(size - at, kChunk)));
        if (!source.readAt(at, buffer)) {
            result.status = BackupStatus::CannotRead;
            result.reason = source.lastError();
            return result;
        }
        if (!file.write(buffer)) {
            result.status = BackupStatus::CannotWrite;
            result.reason = file.error();
            return result;
        }
        at += static_cast<std::int64_t>(buffer.size());
    }
    if (!file.commit()) {
        result.status = BackupStatus::CannotWrite;
        result.reason = file.error();
        return result;
    }
    result.status = BackupStatus::Made;
    result.id = backupId(when);
    // Older backups go only now that the new one is on the disk.
    prune(savePath);
    return result;
}

BackupResult BackupStore::copyFile(const std::string& savePath, FileSystem& files) {
    BackupResult result;
    std::string error;
    auto source = files.open(savePath, OpenMode::Read, error);
    if (!source) {
        result.status = BackupStatus::CannotRead;
        result.path = savePath;
        result.reason = error;
        return result;
    }
    const FileStamp stamp = source->stamp();
    if (stamp.size < 0) {
        result.status = BackupStatus::CannotRead;
        result.path = savePath;
        result.reason = source->lastError();
        return result;
    }
    result = copy(savePath, *source, stamp.size);
    source->close();
    return result;
}

std::vector<BackupInfo> BackupStore::list(const std::string& savePath) const {
    std::vector<BackupInfo> backups;
    const std::string folder = folderFor(savePath);
    if (folder.empty()) return backups;
    const std::string suffix = "-" + fileNameOf(savePath);
    std::error_code ec;
    for (fs::directory_iterator it(pathFromUtf8(folder), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = utf8FromPath(it->path().filename());
        if (name.size() != 19 + suffix.size() || !name.ends_with(suffix)) continue;
        const std::string id = name.substr(0, 19);
        const auto when = timeOfBackupId(id);
        std::error_code sizeError;
        const auto size = it->is_regular_file(sizeError) ? it->file_size(sizeError) : 0;
        if (!when || sizeError || !it->is_regular_file(sizeError)) continue;
        backups.push_back({id, utf8FromPath(it->path()), static_cast<std::int64_t>(size), *when});
    }
    std::sort(backups.begin(), backups.end(), [](const BackupInfo& a, const BackupInfo& b) { return a.id > b.id; });
    return backups;
}

std::optional<BackupInfo> BackupStore::find(const std::string& savePath, const std::string& id) const {
    for (BackupInfo& b : list(savePath))
        if (b.id == id) return std::move(b);
    return std::nullopt;
}

void BackupStore::prune(const std::string& savePath) const {
    const std::vector<BackupInfo> backups = list(savePath);
    for (std::size_t i = kKeep; i < backups.size(); ++i) {
        const fs::path path = pathFromUtf8(backups[i].path);
        std::error_code ec;
#ifdef _WIN32
        // A backup someone marked read-only would refuse to go.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
#endif
        // A backup that will not go stays; the new one is safe either way.
        fs::remove(path, ec);
    }
}

}  // namespace gildmere
