#include "backup/Restore.h"

#include <vector>

#include "backup/NewFile.h"
#include "backup/Replace.h"
#include "backup/Sha256.h"
#include "platform/PathText.h"
#include "roster/Saver.h"

namespace gildmere {

namespace {

constexpr std::size_t kChunk = 1 << 20;

// Whether the file's `size` bytes have the SHA-256 `digest`; false with `reason` set when a read fails.
bool sameDigest(SaveFileHandle& file, std::int64_t size, const std::string& digest, std::string& reason) {
    Sha256 hash;
    std::vector<std::uint8_t> buffer;
    for (std::int64_t at = 0; at < size;) {
        buffer.resize(static_cast<std::size_t>(std::min<std::int64_t>(size - at, kChunk)));
        if (!file.readAt(at, buffer)) return reason = file.lastError(), false;
        hash.add(buffer);
        at += static_cast<std::int64_t>(buffer.size());
    }
    return hash.hex() == digest;
}

}  // namespace

RestoreResult restoreBackup(BackupStore& store, const std::string& savePath, const std::string& id, FileSystem& files) {
    RestoreResult result;
    auto backup = store.find(savePath, id);
    result.from.id = id;
    if (!backup) return result;
    result.from = *backup;

    std::string target;
    if (!resolveSave(savePath, target, result.reason)) {
        result.status = RestoreStatus::CannotWrite;
        result.path = savePath;
        return result;
    }
    const SaveFacts facts = factsOf(target);
    if (std::string refusal = hardLinkRefusal(facts); !refusal.empty()) {
        result.status = RestoreStatus::HardLinked;
        result.path = target;
        result.reason = std::move(refusal);
        return result;
    }

    // The backup is read whole once before anything is written.
    std::string digest, readError;
    if (!store.verify(*backup, savePath, files, &digest, &readError)) {
        result.from = *backup;
        if (backup->damaged.empty()) {
            result.status = RestoreStatus::CannotRead;
            result.path = backup->path;
            result.reason = readError;
            return result;
        }
        result.status = RestoreStatus::Damaged;
        result.path = backup->path;
        result.reason = backup->damaged;
        return result;
    }

    // The save as it is now. A save that is gone has nothing to keep and is made again; one that
    // cannot be opened for writing is refused, as Save would refuse it. It stays open: just before
    // it is replaced it must still be the file backed up, byte for byte.
    std::unique_ptr<SaveFileHandle> current;
    FileStamp backedUp;
    if (facts.exists) {
        std::string reason;
        current = files.open(target, OpenMode::ReadWriteExisting, reason);
        if (!current) {
            result.status = RestoreStatus::CannotWrite;
            result.path = target;
            result.reason = reason;
            return result;
        }
        backedUp = current->stamp();
        if (backedUp.size < 0) {
            result.status = RestoreStatus::NotBackedUp;
            result.path = target;
            result.reason = current->lastError();
            return result;
        }
        result.before = store.copy(savePath, *current, backedUp.size);
        if (!result.before.ok()) {
            result.status = RestoreStatus::NotBackedUp;
            result.path = result.before.path;
            result.reason = result.before.reason;
            return result;
        }
    }

    // Leftovers of restores that were killed, by this version's names or the older one.
    removeLeftoversBeside(target);

    // Streamed in chunks and checked again on the way: what is renamed into place is what was
    // verified, even if the backup changed since.
    auto cannotRead = [&](const std::string& reason) {
        result.status = RestoreStatus::CannotRead;
        result.path = backup->path;
        result.reason = reason;
        return result;
    };
    std::string reason;
    auto source = files.open(backup->path, OpenMode::Read, reason);
    if (!source) return cannotRead(reason);
    const std::int64_t size = source->stamp().size;
    if (size != backup->size) return cannotRead("it changed while it was being restored");
    NewFile file(files);
    keepFacts(file, facts);
    if (!file.create(target)) {
        result.status = RestoreStatus::CannotWrite;
        result.path = target;
        result.reason = file.error();
        return result;
    }
    Sha256 hash;
    std::vector<std::uint8_t> buffer;
    for (std::int64_t at = 0; at < size;) {
        buffer.resize(static_cast<std::size_t>(std::min<std::int64_t>(size - at, kChunk)));
        if (!source->readAt(at, buffer)) return cannotRead(source->lastError());
        hash.add(buffer);
        if (!file.write(buffer)) {
            result.status = RestoreStatus::CannotWrite;
            result.path = target;
            result.reason = file.error();
            return result;
        }
        at += static_cast<std::int64_t>(buffer.size());
    }
    source->close();
    if (hash.hex() != digest) return cannotRead("it changed while it was being restored");
    // The game may have saved while the backup was made or the copy written: the file put aside
    // must be exactly the one in the backup just made, else it would be lost.
    const SameBytes asBackedUp = [&](SaveFileHandle& f, std::string& why) {
        return sameDigest(f, backedUp.size, result.before.sha256, why);
    };
    if (const WriteStatus put = putInPlace(file, files, target, current.get(), backedUp, asBackedUp, result.reason);
        put != WriteStatus::Saved) {
        result.status = put == WriteStatus::Changed ? RestoreStatus::Changed : RestoreStatus::CannotWrite;
        result.path = target;
        return result;
    }
    result.status = RestoreStatus::Restored;
    // Only now may older backups go; the one of the save as it was stays whatever its place.
    store.prune(savePath, result.before.id);
    return result;
}

}  // namespace gildmere
