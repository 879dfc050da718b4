#pragma once
// Removing files whose storage takes a while to give back. A removed backup of a large save leaves
// its name at once, but the system frees its blocks (and, on some file systems, tells the disk they
// are unused) when the last handle to it closes, which can take a millisecond or more: that last
// close is made on a thread of its own, so a Save need not wait for it.

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gildmere {

class LateRemoval {
public:
    LateRemoval() = default;
    // Waits for every close still under way.
    ~LateRemoval();
    LateRemoval(const LateRemoval&) = delete;
    LateRemoval& operator=(const LateRemoval&) = delete;

    // Removes the file `path` names (never through a link). The name is gone when this returns; a
    // regular file's storage is given back on the thread. False with the system's reason when the
    // name could not be removed; a name that no longer exists counts as removed.
    bool remove(const std::string& path, std::string& reason);
    // Waits until the storage of every file removed so far is given back.
    void wait();

private:
    std::mutex mutex_;
    std::vector<std::thread> closes_;
};

}  // namespace gildmere
