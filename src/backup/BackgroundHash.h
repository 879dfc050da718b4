#pragma once
// SHA-256 of a stream of pieces, taken on a thread of its own while the caller goes on with the
// next piece: a backup is read, checked and written while the piece before is hashed, so that
// the copy costs about the longer of the two, not their sum.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "backup/Sha256.h"

namespace gildmere {

class BackgroundHash {
public:
    BackgroundHash() = default;
    // Waits for the piece being hashed.
    ~BackgroundHash();
    BackgroundHash(const BackgroundHash&) = delete;
    BackgroundHash& operator=(const BackgroundHash&) = delete;

    // Waits until the piece added before is hashed, then hashes `piece` after it. Its bytes must
    // stay as they are until the next add() or hex() returns; the one before may then be reused.
    void add(std::span<const std::uint8_t> piece);
    // The digest of every piece added, as 64 lower-case hex digits; empty if the library failed.
    std::string hex();

private:
    void wait();
    void run();

    Sha256 hash_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::span<const std::uint8_t> piece_;
    bool pending_ = false;
    bool stop_ = false;
    bool inline_ = false;
    std::thread thread_;
};

}  // namespace gildmere
