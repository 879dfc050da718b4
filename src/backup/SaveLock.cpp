#include "backup/SaveLock.h"

#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include "backup/Folders.h"
#include "platform/PathText.h"

#ifdef _WIN32
#include <windows.h>

#include "roster/FileIO.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace gildmere {

namespace {
constexpr std::chrono::milliseconds kPoll{25};
}  // namespace

std::string lockFilePath(const BackupStore& store, const std::string& savePath) {
    const std::string folder = store.folderFor(savePath);
    return folder.empty() ? std::string() : utf8FromPath(pathFromUtf8(folder) / "lock");
}

SaveLock::SaveLock(SaveLock&& other) noexcept { *this = std::move(other); }

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
    if (this == &other) return *this;
    release();
    state_ = other.state_;
    reason_ = std::move(other.reason_);
#ifdef _WIN32
    handle_ = std::exchange(other.handle_, reinterpret_cast<void*>(-1));
#else
    fd_ = std::exchange(other.fd_, -1);
#endif
    other.state_ = State::Unavailable;
    return *this;
}

SaveLock::~SaveLock() { release(); }

SaveLock SaveLock::acquire(const BackupStore& store, const std::string& savePath, std::chrono::milliseconds wait) {
    SaveLock lock;
    const std::string path = lockFilePath(store, savePath);
    if (path.empty()) {
        lock.reason_ = "no folder for backups is set";
        return lock;
    }
    // The lock is usually the first thing made in a save's backup folder: made here, the folder is
    // private and durable, as the backups it will hold. A folder that cannot be made shows in the
    // lock file's own failure below.
    std::string folderError;
    makePrivateFolder(utf8FromPath(pathFromUtf8(path).parent_path()), folderError);
    const auto deadline = std::chrono::steady_clock::now() + wait;
#ifdef _WIN32
    HANDLE h = CreateFileW(wideFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        lock.reason_ = systemErrorText(GetLastError());
        return lock;
    }
    lock.handle_ = h;
    for (;;) {
        OVERLAPPED ov{};
        if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov)) break;
        const DWORD code = GetLastError();
        if (code != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= deadline) {
            lock.release();
            lock.state_ = code == ERROR_LOCK_VIOLATION ? State::Busy : State::Unavailable;
            if (code != ERROR_LOCK_VIOLATION) lock.reason_ = systemErrorText(code);
            return lock;
        }
        std::this_thread::sleep_for(kPoll);
    }
#else
    // O_NOFOLLOW: a link planted under the lock's name is not followed to some other file.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0600);
    if (fd < 0) {
        lock.reason_ = std::strerror(errno);
        return lock;
    }
    lock.fd_ = fd;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            const bool busy = errno == EWOULDBLOCK;
            const std::string why = std::strerror(errno);
            lock.release();
            lock.state_ = busy ? State::Busy : State::Unavailable;
            if (!busy) lock.reason_ = why;
            return lock;
        }
        std::this_thread::sleep_for(kPoll);
    }
#endif
    lock.state_ = State::Held;
    return lock;
}

void SaveLock::release() {
#ifdef _WIN32
    if (handle_ != reinterpret_cast<void*>(-1)) {
        // Closing the handle lets the lock go.
        CloseHandle(static_cast<HANDLE>(handle_));
        handle_ = reinterpret_cast<void*>(-1);
    }
#else
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
#endif
    if (state_ == State::Held) state_ = State::Unavailable;
}

}  // namespace gildmere
