#include "backup/NewFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "platform/PathText.h"

#ifdef _WIN32
#include <windows.h>

#include "roster/FileIO.h"
#else
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace gildmere {

namespace {

constexpr std::string_view kTempPrefix = ".gildmere-tmp-";
constexpr std::size_t kRandomDigits = 16;

std::string randomName() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device random;
    std::string name(kTempPrefix);
    for (std::size_t i = 0; i < kRandomDigits; ++i) name += kHex[random() & 15];
    return name;
}

}  // namespace

NewFile::~NewFile() {
    if (!committed_) discard();
#ifndef _WIN32
    if (dir_ >= 0) ::close(dir_);
#endif
}

bool NewFile::commit() { return finish(); }

bool NewFile::commitAs(const std::string& finalName) {
    final_ = finalName;
    return finish();
}

bool NewFile::isTemporaryName(const std::string& name) {
    if (name.size() != kTempPrefix.size() + kRandomDigits || !name.starts_with(kTempPrefix)) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(kTempPrefix.size()), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

int NewFile::removeLeftovers(const std::string& folder, const std::vector<std::string>& olderPrefixes) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(pathFromUtf8(folder), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = utf8FromPath(it->path().filename());
        if (!isTemporaryName(name) && std::none_of(olderPrefixes.begin(), olderPrefixes.end(),
                                                   [&name](const std::string& p) { return name.starts_with(p); }))
            continue;
        // A folder of such a name is nobody's leftover; fs::remove never follows a link.
        std::error_code typeEc;
        if (it->symlink_status(typeEc).type() == fs::file_type::directory) continue;
#ifdef _WIN32
        SetFileAttributesW(it->path().c_str(), FILE_ATTRIBUTE_NORMAL);
#endif
        std::error_code removeEc;
        if (fs::remove(it->path(), removeEc)) ++removed;
    }
    return removed;
}

#ifdef _WIN32

bool NewFile::fail() {
    error_ = systemErrorText(GetLastError());
    return false;
}

bool NewFile::create(const std::string& finalPath) {
    const std::filesystem::path p = pathFromUtf8(finalPath);
    folder_ = utf8FromPath(p.parent_path());
    final_ = utf8FromPath(p.filename());
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string name = randomName();
        // CREATE_NEW fails on any existing name, a link included: nothing planted is opened.
        HANDLE h = CreateFileW((p.parent_path() / pathFromUtf8(name)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            handle_ = h;
            temp_ = name;
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return fail();
    }
    return fail();
}

bool NewFile::write(std::span<const std::uint8_t> data) {
    while (!data.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 30));
        DWORD put = 0;
        if (!WriteFile(static_cast<HANDLE>(handle_), data.data(), chunk, &put, nullptr)) return fail();
        if (put == 0) return error_ = "nothing written", false;
        data = data.subspan(put);
        size_ += put;
    }
    return true;
}

bool NewFile::finish() {
    nameTaken_ = false;
    HANDLE h = static_cast<HANDLE>(handle_);
    if (h != INVALID_HANDLE_VALUE) {
        if (sync_ && !FlushFileBuffers(h)) return fail();
        handle_ = INVALID_HANDLE_VALUE;
        if (!CloseHandle(h)) return fail();
    }
    const std::filesystem::path folder = pathFromUtf8(folder_);
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace_ ? MOVEFILE_REPLACE_EXISTING : 0);
    if (!MoveFileExW((folder / pathFromUtf8(temp_)).c_str(), (folder / pathFromUtf8(final_)).c_str(), flags)) {
        const DWORD code = GetLastError();
        nameTaken_ = !replace_ && (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS);
        return fail();
    }
    committed_ = true;
    return true;
}

void NewFile::discard() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = INVALID_HANDLE_VALUE;
    if (!temp_.empty()) DeleteFileW((pathFromUtf8(folder_) / pathFromUtf8(temp_)).c_str());
}

unsigned fileMode(const std::string&) { return 0; }

#else

namespace {
// Zero blocks of this size are skipped over (left as a hole) instead of written.
constexpr std::size_t kBlock = 64 * 1024;

bool allZero(std::span<const std::uint8_t> data) {
    return std::all_of(data.begin(), data.end(), [](std::uint8_t b) { return b == 0; });
}
}  // namespace

bool NewFile::fail() {
    error_ = std::strerror(errno);
    return false;
}

bool NewFile::create(const std::string& finalPath) {
    const std::filesystem::path p = pathFromUtf8(finalPath);
    folder_ = p.parent_path().empty() ? std::string(".") : utf8FromPath(p.parent_path());
    final_ = utf8FromPath(p.filename());
    dir_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_ < 0) return fail();
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string name = randomName();
        // O_EXCL with O_CREAT fails on any existing name, a dangling link included.
        fd_ = ::openat(dir_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd_ >= 0) {
            temp_ = name;
            return true;
        }
        if (errno != EEXIST) return fail();
    }
    return fail();
}

bool NewFile::write(std::span<const std::uint8_t> data) {
    while (!data.empty()) {
        // Whole zero blocks at block boundaries become a hole: the file's end is set at commit.
        const std::size_t toBoundary = kBlock - static_cast<std::size_t>(size_ % kBlock);
        const auto block = data.first(std::min(data.size(), toBoundary));
        if (block.size() == kBlock && allZero(block)) {
            size_ += static_cast<std::int64_t>(block.size());
            data = data.subspan(block.size());
            continue;
        }
        const ssize_t n = ::pwrite(fd_, block.data(), block.size(), size_);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail();
        if (n == 0) return error_ = "nothing written", false;
        size_ += n;
        written_ = size_;
        data = data.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

bool NewFile::finish() {
    nameTaken_ = false;
    if (fd_ >= 0) {
        if (size_ > written_ && ::ftruncate(fd_, size_) != 0) return fail();
        // The owner first: changing it may clear the set-id bits the mode then sets. A user who
        // may not give the file away keeps it, as the system allows.
        if (uid_ >= 0 || gid_ >= 0) {
            if (::fchown(fd_, static_cast<uid_t>(uid_), static_cast<gid_t>(gid_)) != 0 && gid_ >= 0)
                (void)::fchown(fd_, static_cast<uid_t>(-1), static_cast<gid_t>(gid_));
        }
        if (mode_ != 0 && ::fchmod(fd_, mode_) != 0) return fail();
        if (sync_ && ::fsync(fd_) != 0) return fail();
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) return fail();
    }
    if (replace_) {
        if (::renameat(dir_, temp_.c_str(), dir_, final_.c_str()) != 0) return fail();
    } else {
        // Never over an existing name: renameat2's RENAME_NOREPLACE, or a hard link where the
        // file system lacks it.
        long rc = ::syscall(SYS_renameat2, dir_, temp_.c_str(), dir_, final_.c_str(), 1u /* RENAME_NOREPLACE */);
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
            rc = ::linkat(dir_, temp_.c_str(), dir_, final_.c_str(), 0);
            if (rc == 0) ::unlinkat(dir_, temp_.c_str(), 0);
        }
        if (rc != 0) {
            nameTaken_ = errno == EEXIST;
            return fail();
        }
    }
    committed_ = true;
    // The rename is an entry of the folder: flush the folder too. A file system that cannot is
    // no reason to call the file lost.
    if (sync_) ::fsync(dir_);
    return true;
}

void NewFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty() && dir_ >= 0) ::unlinkat(dir_, temp_.c_str(), 0);
}

unsigned fileMode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return static_cast<unsigned>(st.st_mode & 07777);
}

#endif

}  // namespace gildmere
