#include "backup/BackgroundHash.h"

#include <system_error>

namespace gildmere {

BackgroundHash::~BackgroundHash() {
    if (!thread_.joinable()) return;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return pending_.empty(); });
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BackgroundHash::add(std::span<const std::uint8_t> piece) {
    if (!thread_.joinable() && !inline_) {
        // Without a thread (the system refused one) the pieces are hashed as they come.
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            inline_ = true;
        }
    }
    if (inline_) return hash_.add(piece);
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return pending_.size() < depth_; });
        pending_.push_back(piece);
    }
    changed_.notify_all();
}

std::string BackgroundHash::hex() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return pending_.empty(); });
    return hash_.hex();
}

void BackgroundHash::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !pending_.empty() || stop_; });
        if (pending_.empty()) return;
        // The piece stays queued while it is hashed: its buffer is not free before.
        const std::span<const std::uint8_t> piece = pending_.front();
        lock.unlock();
        hash_.add(piece);
        lock.lock();
        pending_.pop_front();
        changed_.notify_all();
    }
}

}  // namespace gildmere
