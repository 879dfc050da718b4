#include "backup/LateRemoval.h"

#include <filesystem>
#include <system_error>

#include "platform/PathText.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace gildmere {

LateRemoval::~LateRemoval() { wait(); }

void LateRemoval::wait() {
    std::vector<std::thread> closes;
    {
        std::lock_guard lock(mutex_);
        closes.swap(closes_);
    }
    for (std::thread& t : closes) t.join();
}

bool LateRemoval::remove(const std::string& path, std::string& reason) {
    namespace fs = std::filesystem;
    const fs::path name = pathFromUtf8(path);
#ifdef _WIN32
    // An open file would refuse to go; a read-only one too.
    SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
#else
    // Held open across the removal, the file's storage outlives its name until the handle closes.
    // Never a link's target, never a device or pipe held: those go as plain names.
    int held = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (held >= 0 && (::fstat(held, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(held);
        held = -1;
    }
#endif
    std::error_code ec;
    const bool gone = fs::remove(name, ec) || !ec;
    if (!gone) reason = ec.message();
#ifndef _WIN32
    if (held >= 0) {
        std::lock_guard lock(mutex_);
        try {
            closes_.emplace_back([held] { ::close(held); });
        } catch (const std::system_error&) {
            // Without a thread the storage is given back here.
            ::close(held);
        }
    }
#endif
    return gone;
}

}  // namespace gildmere
