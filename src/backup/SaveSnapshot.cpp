#include "backup/SaveSnapshot.h"

#include <system_error>

#include "backup/Sha256.h"
#include "roster/FileIO.h"

namespace gildmere {

namespace {

std::shared_ptr<const SaveSnapshot> readWhole(const std::string& path) {
    // The system's files, whatever layer the caller reads the save through: the snapshot is only
    // a guess at the bytes, proved by the copy that uses it, and a test's layer sees no second reader.
    std::string error;
    const auto file = nativeFileSystem().open(path, OpenMode::Read, error);
    if (!file) return nullptr;
    const std::int64_t size = file->stamp().size;
    if (size < 0 || size > SnapshotTask::kMaxBytes) return nullptr;
    auto snapshot = std::make_shared<SaveSnapshot>();
    snapshot->path = path;
    snapshot->bytes.resize(static_cast<std::size_t>(size));
    const bool read = file->readAt(0, snapshot->bytes);
    file->close();
    if (!read) return nullptr;
    Sha256 hash;
    hash.add(snapshot->bytes);
    snapshot->sha256 = hash.hex();
    if (snapshot->sha256.empty()) return nullptr;
    return snapshot;
}

}  // namespace

void SnapshotTask::start(const std::string& path) {
    try {
        pending_ = std::async(std::launch::async, readWhole, path).share();
    } catch (const std::system_error&) {
        // No thread: the backup hashes what it copies.
        pending_ = {};
    }
}

std::shared_ptr<const SaveSnapshot> SnapshotTask::take(const std::string& path, std::int64_t size) {
    if (!pending_.valid()) return nullptr;
    std::shared_ptr<const SaveSnapshot> snapshot = pending_.get();
    if (!snapshot || snapshot->path != path || static_cast<std::int64_t>(snapshot->bytes.size()) != size)
        return nullptr;
    return snapshot;
}

void SnapshotTask::clear() { pending_ = {}; }

void SnapshotTask::wait() const {
    if (pending_.valid()) pending_.wait();
}

}  // namespace gildmere
