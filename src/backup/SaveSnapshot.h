#pragma once
// The bytes of an open save and their SHA-256, read and hashed on a thread of their own while the
// player edits, so that the backup made at Save, copying the same bytes, need not hash them again.
// Nothing is trusted from it: a copy takes the digest only when every byte it copied equals the
// snapshot's (BackupStore::copy compares them), else it hashes what it copied, as without one.

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace gildmere {

struct SaveSnapshot {
    std::string path;
    std::vector<std::uint8_t> bytes;
    // The digest of `bytes` as 64 lower-case hex digits.
    std::string sha256;
};

class SnapshotTask {
public:
    // Larger saves are hashed when copied, not held in memory while the player edits.
    static constexpr std::int64_t kMaxBytes = std::int64_t{64} << 20;

    // Reads the save at `path` whole and hashes it on a thread, in place of the one before. A file
    // that cannot be read, or is larger than kMaxBytes, leaves no snapshot.
    void start(const std::string& path);
    // The snapshot of `path` if it holds `size` bytes, waiting for it to be taken; none otherwise.
    std::shared_ptr<const SaveSnapshot> take(const std::string& path, std::int64_t size);
    // The snapshot is dropped (the save was closed).
    void clear();
    // Waits until the snapshot under way is taken.
    void wait() const;

private:
    std::shared_future<std::shared_ptr<const SaveSnapshot>> pending_;
};

}  // namespace gildmere
