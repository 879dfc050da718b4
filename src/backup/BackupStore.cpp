#include "backup/BackupStore.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "backup/BackgroundHash.h"
#include "backup/BackupNames.h"
#include "backup/Folders.h"
#include "backup/LateRemoval.h"
#include "backup/NewFile.h"
#include "backup/Sha256.h"
#include "platform/CaseFold.h"
#include "platform/FullPath.h"
#include "platform/PathText.h"
#include "roster/Layout.h"

namespace gildmere {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kChunk = 1 << 20;
// How many pieces of the copy may wait for the hash.
constexpr std::size_t kHashDepth = 8;
constexpr std::string_view kChecksumSuffix = ".sha256";
// The file in a save's backup folder that names the save whose backups it holds.
constexpr std::string_view kOwnerFile = "save";
// Temporary names of backups made by earlier versions, left by a run that was killed.
const std::vector<std::string> kOlderTemporaries = {".writing-"};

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

// Backup names end with the save's name; Windows spells one file name in any letter case.
bool endsWithName(const std::string& name, const std::string& suffix) {
    if (name.size() < suffix.size()) return false;
#ifdef _WIN32
    return equalsIgnoringCase(std::string_view(name).substr(name.size() - suffix.size()), suffix);
#else
    return name.ends_with(suffix);
#endif
}

bool isHexDigest(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The digest recorded beside a backup ("<64 hex digits>  <name>"), or empty.
std::string recordedDigest(const fs::path& checksumFile) {
    std::error_code ec;
    if (fs::symlink_status(checksumFile, ec).type() != fs::file_type::regular) return {};
    std::ifstream in(checksumFile, std::ios::binary);
    std::array<char, 64> digest{};
    if (!in.read(digest.data(), digest.size())) return {};
    const std::string text(digest.data(), digest.size());
    return isHexDigest(text) ? text : std::string();
}

void removeBackup(LateRemoval& removals, const fs::path& path) {
    for (const fs::path& p : {path, fs::path(path).concat(kChecksumSuffix)}) {
        // A backup that will not go stays; the new one is safe either way.
        std::string ignored;
        removals.remove(utf8FromPath(p), ignored);
    }
}

bool newerFirst(const BackupInfo& a, const BackupInfo& b) {
    if (a.sequence != b.sequence) return a.sequence > b.sequence;
    if (a.utcMs != b.utcMs) return a.utcMs > b.utcMs;
    return a.id > b.id;
}

}  // namespace

void removeLeftoversBeside(const std::string& savePath) {
    const fs::path save = pathFromUtf8(savePath);
    NewFile::removeLeftovers(utf8FromPath(save.parent_path()), {"." + utf8FromPath(save.filename()) + ".restoring"});
}

std::string checksumFileName(const std::string& backupFileName) {
    return backupFileName + std::string(kChecksumSuffix);
}

BackupStore::BackupStore(std::string root) : root_(std::move(root)), removals_(std::make_shared<LateRemoval>()) {
    if (root_.empty()) noFolderReason_ = "no folder for backups is set (GILDMERE_BACKUP_DIR, or a home folder)";
}

BackupStore BackupStore::fromEnvironment() {
    // A relative folder would mean a different place in every working folder: refused, as the
    // data folder's standard refuses a relative XDG_DATA_HOME. On Windows a path from the root of
    // the current drive ("\\backups", as Wine gives a Unix path) names one folder and stays.
    auto refused = [](const char* name, const std::string& value) {
        BackupStore store{std::string()};
        store.noFolderReason_ = std::string(name) + " is not an absolute path (\"" + value + "\")";
        return store;
    };
    if (std::string dir = environment("GILDMERE_BACKUP_DIR"); !dir.empty()) {
        if (!pathFromUtf8(dir).has_root_directory()) return refused("GILDMERE_BACKUP_DIR", dir);
        return BackupStore(dir);
    }
#ifdef _WIN32
    if (std::string local = environment("LOCALAPPDATA"); !local.empty()) {
        if (!pathFromUtf8(local).has_root_directory()) return refused("LOCALAPPDATA", local);
        return BackupStore(utf8FromPath(pathFromUtf8(local) / "Gildmere" / "backups"));
    }
#else
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (std::string data = environment("XDG_DATA_HOME"); !data.empty() && data.front() == '/')
        return BackupStore(data + "/gildmere/backups");
    if (std::string home = environment("HOME"); !home.empty()) {
        if (home.front() != '/') return refused("HOME", home);
        return BackupStore(home + "/.local/share/gildmere/backups");
    }
#endif
    return BackupStore(std::string());
}

std::string BackupStore::folderFor(const std::string& savePath) const {
    return root_.empty() ? std::string() : join(root_, backupFolderName(fullPath(savePath)));
}

std::string BackupStore::oldFolderFor(const std::string& savePath) const {
    return root_.empty() ? std::string() : join(root_, oldBackupFolderName(savePath));
}

std::string BackupStore::recordedSave(const std::string& folder) {
    std::ifstream in(pathFromUtf8(join(folder, std::string(kOwnerFile))), std::ios::binary);
    std::string line;
    std::getline(in, line);
    return line;
}

namespace {
// Whether a save's backup folder may hold its backups: it records no save yet, or this one. A
// folder recording another save is never used for this one.
bool folderIsFor(const std::string& folder, const std::string& identity, std::string& other) {
    other = BackupStore::recordedSave(folder);
    return other.empty() || other == identity;
}

// Records the save whose backups the folder holds, once its first backup is made.
void recordSave(FileSystem& files, const std::string& folder, const std::string& identity) {
    if (!BackupStore::recordedSave(folder).empty()) return;
    NewFile owner(files);
    owner.setMode(0600);
    owner.setReplace(false);
    // Flushed with the backup's folder; a record lost in a crash is made again by the next backup.
    owner.setSync(false);
    const std::string line = identity + "\n";
    // Made once per folder; one made at the same moment by another Gildmere says the same.
    if (owner.create(join(folder, std::string(kOwnerFile))))
        if (owner.write({reinterpret_cast<const std::uint8_t*>(line.data()), line.size()})) owner.commit();
}
}  // namespace

BackupResult BackupStore::copy(const std::string& savePath, SaveFileHandle& source, std::int64_t size,
                               const CopyCheck& check, bool folderSyncLater) {
    BackupResult result;
    if (root_.empty()) {
        result.reason = noFolderReason_;
        return result;
    }
    const std::string folder = folderFor(savePath);
    auto cannotWrite = [&result](std::string path, std::string reason) {
        result.status = BackupStatus::CannotWrite;
        result.path = std::move(path);
        result.reason = std::move(reason);
        return result;
    };
    if (std::string reason; !makePrivateFolder(folder, reason)) return cannotWrite(folder, reason);
    const std::string identity = saveIdentity(fullPath(savePath));
    if (std::string other; !folderIsFor(folder, identity, other)) {
        result.status = BackupStatus::OtherSave;
        result.path = folder;
        result.reason = "the folder holds the backups of another save (\"" + other + "\")";
        return result;
    }
    NewFile::removeLeftovers(folder, kOlderTemporaries);
    removeLeftoversBeside(savePath);

    // Copied under a temporary name, its checksum taken on the way; named only once whole.
    const std::string saveName = fileNameOf(savePath);
    NewFile file(*files_);
    file.setMode(0400);
    file.setSync(sync_);
    file.setReplace(false);
    if (!file.create(join(folder, saveName))) return cannotWrite(folder, file.error());
    // Each piece is hashed on the hash's thread while the copy goes on with the next ones: the
    // hash runs slower than the copy, which need not wait for it within kHashDepth pieces (a save
    // of up to 8 MiB whole), and the backup's flush then overlaps the hashing of what is left.
    // One room for the pieces in turn, left uninitialised: every byte is read before it is used.
    const std::size_t rooms = static_cast<std::size_t>(std::min<std::int64_t>(
        (size + static_cast<std::int64_t>(kChunk) - 1) / static_cast<std::int64_t>(kChunk), kHashDepth + 1));
    const std::unique_ptr<std::uint8_t[]> room(new std::uint8_t[std::max<std::size_t>(rooms, 1) * kChunk]);
    // Bytes read and hashed beforehand (prepare): while every piece equals them, their digest is
    // the copy's and nothing is hashed now. From the first piece that differs, the copy is hashed
    // as it goes, the pieces before it from the snapshot, which they equal.
    const std::shared_ptr<const SaveSnapshot> known = snapshot_->take(savePath, size);
    bool asKnown = known != nullptr;
    BackgroundHash hash(kHashDepth);
    std::size_t piece = 0;
    for (std::int64_t at = 0; at < size; ++piece) {
        const std::span<std::uint8_t> buffer(room.get() + (piece % rooms) * kChunk,
                                             static_cast<std::size_t>(std::min<std::int64_t>(size - at, kChunk)));
        if (!source.readAt(at, buffer)) {
            result.status = BackupStatus::CannotRead;
            result.path = savePath;
            result.reason = source.lastError();
            return result;
        }
        if (check && !check(at, buffer)) {
            result.status = BackupStatus::Changed;
            result.path = savePath;
            return result;
        }
        if (asKnown && !std::equal(buffer.begin(), buffer.end(), known->bytes.begin() + at)) {
            asKnown = false;
            hash.add(std::span<const std::uint8_t>(known->bytes.data(), static_cast<std::size_t>(at)));
        }
        if (!asKnown) hash.add(buffer);
        if (!file.write(buffer)) return cannotWrite(folder, file.error());
        at += static_cast<std::int64_t>(buffer.size());
    }
    // The backups there are, for the new one's number and the newest's checksum, looked at while
    // the hash and the disk catch up with the copy (a number taken meanwhile is met when naming).
    const std::vector<BackupInfo> backups = list(savePath);
    std::uint64_t sequence = 1;
    for (const BackupInfo& b : backups) sequence = std::max(sequence, b.sequence + 1);
    if (sequence > kMaxBackupSequence) return cannotWrite(folder, "no free backup name");
    // On the disk before it is named, as before; its name waits for the checksum.
    if (!file.flush()) return cannotWrite(folder, file.error());
    const std::string digest = asKnown ? known->sha256 : hash.hex();
    result.sha256 = digest;
    if (digest.empty()) return cannotWrite(folder, "its checksum could not be computed");

    // The same bytes as the newest intact backup: that one stands for them.
    if (!backups.empty() && !backups.front().fromOldFolder && backups.front().sha256 == digest &&
        backups.front().size == size) {
        BackupInfo newest = backups.front();
        std::string newestDigest;
        if (verify(newest, savePath, nativeFileSystem(), &newestDigest) && newestDigest == digest) {
            result.status = BackupStatus::Made;
            result.reused = true;
            result.id = newest.id;
            result.path = newest.path;
            return result;
        }
    }

    // The checksum is named first: its name claims the sequence number, so that two copies made
    // at once never take the same one.
    for (int attempt = 0; attempt < 100; ++attempt, ++sequence) {
        const std::string id = backupId(sequence, utcNowMs());
        const std::string name = id + "-" + saveName;
        // The checksum gets no flush of its own: the folder flush below (or the journal's) makes both
        // renames durable, and an interrupted save proves its backup by the digest its journal holds.
        NewFile sum(*files_);
        sum.setMode(0400);
        sum.setSync(false);
        sum.setReplace(false);
        const std::string line = digest + "  " + name + "\n";
        if (!sum.create(join(folder, checksumFileName(name))) ||
            !sum.write({reinterpret_cast<const std::uint8_t*>(line.data()), line.size()}))
            return cannotWrite(join(folder, checksumFileName(name)), sum.error());
        if (!sum.commit()) {
            if (sum.nameTaken()) continue;
            return cannotWrite(join(folder, checksumFileName(name)), sum.error());
        }
        file.setSyncFolder(false);
        if (!file.commitAs(name)) {
            std::error_code ec;
            fs::remove(pathFromUtf8(join(folder, checksumFileName(name))), ec);
            if (file.nameTaken()) continue;
            return cannotWrite(join(folder, name), file.error());
        }
        recordSave(*files_, folder, identity);
        if (sync_ && !folderSyncLater) syncFolder(folder);
        result.status = BackupStatus::Made;
        result.id = id;
        result.path = join(folder, name);
        return result;
    }
    return cannotWrite(folder, "no free backup name");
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

namespace {
// The backups one folder holds of a save named `saveName`.
void listFolder(const std::string& folder, const std::string& saveName, bool old, std::vector<BackupInfo>& backups) {
    const std::string suffix = "-" + saveName;
    std::error_code ec;
    for (fs::directory_iterator it(pathFromUtf8(folder), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = utf8FromPath(it->path().filename());
        if (!endsWithName(name, suffix)) continue;
        const std::string id = name.substr(0, name.size() - suffix.size());
        const auto parts = parseBackupId(id);
        if (!parts) continue;
        BackupInfo b;
        b.id = id;
        b.path = utf8FromPath(it->path());
        b.utcMs = parts->utcMs;
        b.sequence = parts->sequence;
        b.fromOldFolder = old;
        std::error_code typeEc;
        const fs::file_type type = it->symlink_status(typeEc).type();
        if (type == fs::file_type::symlink) {
            b.damaged = "it is a link, not a file";
        } else if (type != fs::file_type::regular) {
            b.damaged = "it is not a regular file";
        } else {
            std::error_code sizeEc;
            b.size = static_cast<std::int64_t>(it->file_size(sizeEc));
            b.sha256 = recordedDigest(fs::path(it->path()).concat(kChecksumSuffix));
            // Every backup made with a sequence number had its checksum recorded first.
            if (b.sha256.empty() && b.sequence != 0) b.damaged = "no checksum was recorded for it";
        }
        backups.push_back(std::move(b));
    }
}
}  // namespace

std::vector<BackupInfo> BackupStore::list(const std::string& savePath) const {
    std::vector<BackupInfo> backups;
    const std::string folder = folderFor(savePath);
    if (folder.empty()) return backups;
    const std::string saveName = fileNameOf(savePath);
    if (std::string other; folderIsFor(folder, saveIdentity(fullPath(savePath)), other))
        listFolder(folder, saveName, false, backups);
    if (const std::string old = oldFolderFor(savePath); old != folder) listFolder(old, saveName, true, backups);
    std::sort(backups.begin(), backups.end(), newerFirst);
    return backups;
}

std::optional<BackupInfo> BackupStore::find(const std::string& savePath, const std::string& id) const {
    for (BackupInfo& b : list(savePath))
        if (b.id == id) return std::move(b);
    return std::nullopt;
}

bool BackupStore::verify(BackupInfo& backup, const std::string& savePath, FileSystem& files, std::string* digest,
                         std::string* readError) const {
    if (!backup.damaged.empty()) return false;
    auto unreadable = [&](const std::string& reason) {
        if (readError)
            *readError = reason;
        else
            backup.damaged = "it cannot be read: " + reason;
        return false;
    };
    std::string error;
    auto file = files.open(backup.path, OpenMode::Read, error);
    if (!file) return unreadable(error);
    const std::int64_t size = file->stamp().size;
    if (size < 0) return unreadable(file->lastError());
    if (size == 0) return backup.damaged = "it is empty", false;
    const auto game = gameFromFileName(fileNameOf(savePath));
    Sha256 hash;
    std::vector<std::uint8_t> buffer;
    for (std::int64_t at = 0; at < size;) {
        buffer.resize(static_cast<std::size_t>(std::min<std::int64_t>(size - at, kChunk)));
        if (!file->readAt(at, buffer)) return unreadable(file->lastError());
        if (at == 0) {
            std::optional<Signature> signature;
            if (buffer.size() >= kSignatureLength) {
                signature.emplace();
                std::copy_n(buffer.begin(), kSignatureLength, signature->begin());
            }
            if (!game || editionOf(*game, signature) == Edition::Unknown)
                return backup.damaged = "it is not a save of an edition Gildmere knows for " + fileNameOf(savePath),
                       false;
        }
        hash.add(buffer);
        at += static_cast<std::int64_t>(buffer.size());
    }
    if (size < kPartyBlock)
        return backup.damaged = "it is too short for a save (" + std::to_string(size) + " bytes)", false;
    const std::string read = hash.hex();
    if (digest) *digest = read;
    if (!backup.sha256.empty() && read != backup.sha256)
        return backup.damaged = "its bytes differ from the checksum recorded when it was made", false;
    return true;
}

void BackupStore::finishRemovals() const { removals_->wait(); }

void BackupStore::prune(const std::string& savePath, const std::string& keepId) const {
    // Those removed last time gave their storage back long since: their threads are joined here.
    removals_->wait();
    const std::vector<BackupInfo> backups = list(savePath);
    int intact = 0;
    std::uint64_t newest = 0;
    for (const BackupInfo& b : backups) {
        // The old folder's backups are left as they are: they may be another save's.
        if (b.fromOldFolder) continue;
        newest = std::max(newest, b.sequence);
        if (b.id == keepId) {
            ++intact;
            continue;
        }
        // Damaged entries count for nothing; those newer than the oldest kept stay to be looked at.
        if (!b.damaged.empty() ? intact >= kKeep : ++intact > kKeep) removeBackup(*removals_, pathFromUtf8(b.path));
    }
    // Checksums whose backup never got its name (a run killed in between), older than the newest.
    const std::string folder = folderFor(savePath);
    const std::string suffix = "-" + fileNameOf(savePath) + std::string(kChecksumSuffix);
    std::error_code ec;
    for (fs::directory_iterator it(pathFromUtf8(folder), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = utf8FromPath(it->path().filename());
        if (!endsWithName(name, suffix)) continue;
        const auto parts = parseBackupId(name.substr(0, name.size() - suffix.size()));
        std::error_code existsEc;
        const fs::path backup = fs::path(it->path()).replace_extension();
        if (parts && parts->sequence < newest && !fs::exists(fs::symlink_status(backup, existsEc)))
            removeBackup(*removals_, backup);
    }
    NewFile::removeLeftovers(folder, kOlderTemporaries);
}

}  // namespace gildmere
