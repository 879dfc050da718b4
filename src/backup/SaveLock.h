#pragma once
// One writer at a time: an exclusive lock per save, held by Gildmere processes while they read
// what a write depends on and write it (set, Save, restore, finishing an interrupted save). It is
// a file named "lock" in the save's backup folder, locked with flock (LockFileEx on Windows), so
// the system lets it go when the process ends, however it ends. A second writer waits a little,
// then gives up.

#include <chrono>
#include <string>

#include "backup/BackupStore.h"

namespace gildmere {

class SaveLock {
public:
    enum class State {
        Held,
        Busy,         // another Gildmere held it for the whole wait
        Unavailable,  // no lock file could be made (no backup folder); nothing can be backed up either
    };

    static constexpr std::chrono::milliseconds kWait{2000};

    // Locks the save `savePath`, waiting up to `wait` while another Gildmere holds it.
    static SaveLock acquire(const BackupStore& store, const std::string& savePath,
                            std::chrono::milliseconds wait = kWait);

    SaveLock(SaveLock&& other) noexcept;
    SaveLock& operator=(SaveLock&& other) noexcept;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    ~SaveLock();

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    // Why the lock file could not be made (Unavailable).
    const std::string& reason() const { return reason_; }
    // Lets the lock go before the end of the scope.
    void release();

private:
    SaveLock() = default;

    State state_ = State::Unavailable;
    std::string reason_;
#ifdef _WIN32
    void* handle_ = reinterpret_cast<void*>(-1);
#else
    int fd_ = -1;
#endif
};

// The phrase every refusal for a held lock uses.
inline constexpr const char* kAnotherGildmereIsSaving = "another Gildmere is saving it";

// The lock file of one save: "lock" in its backup folder.
std::string lockFilePath(const BackupStore& store, const std::string& savePath);

}  // namespace gildmere
