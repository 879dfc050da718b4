#pragma once
// SHA-256 of a stream of pieces, taken on a thread of its own while the caller goes on with the
// next pieces: a backup is read, checked and written while the pieces before are hashed, so that
// the copy and its flush cost about the longer of the two, not their sum.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "backup/Sha256.h"

namespace gildmere {

class BackgroundHash {
public:
    // Up to `depth` pieces (at least one) wait to be hashed before add() waits for the thread.
    explicit BackgroundHash(std::size_t depth = 1) : depth_(depth < 1 ? 1 : depth) {}
    // Waits for the pieces not yet hashed.
    ~BackgroundHash();
    BackgroundHash(const BackgroundHash&) = delete;
    BackgroundHash& operator=(const BackgroundHash&) = delete;

    // Queues `piece` to be hashed after those added before, once fewer than `depth` are waiting.
    // Its bytes must stay as they are until `depth` more add()s or hex() returned: a caller going
    // round `depth` + 1 buffers may refill each in turn.
    void add(std::span<const std::uint8_t> piece);
    // The digest of every piece added, as 64 lower-case hex digits; empty if the library failed.
    std::string hex();

private:
    void run();

    Sha256 hash_;
    std::size_t depth_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // The pieces not yet hashed, the one being hashed first.
    std::deque<std::span<const std::uint8_t>> pending_;
    bool stop_ = false;
    bool inline_ = false;
    std::thread thread_;
};

}  // namespace gildmere
