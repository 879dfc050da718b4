#include "backup/BackgroundHash.h"

#include <system_error>

namespace gildmere {

BackgroundHash::~BackgroundHash() {
    if (!thread_.joinable()) return;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !pending_; });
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
        changed_.wait(lock, [this] { return !pending_; });
        piece_ = piece;
        pending_ = true;
    }
    changed_.notify_all();
}

void BackgroundHash::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !pending_; });
}

std::string BackgroundHash::hex() {
    wait();
    return hash_.hex();
}

void BackgroundHash::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || stop_; });
        if (!pending_) return;
        const std::span<const std::uint8_t> piece = piece_;
        lock.unlock();
        hash_.add(piece);
        lock.lock();
        pending_ = false;
        changed_.notify_all();
    }
}

}  // namespace gildmere
