#include "NewFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "PathText.h"

#ifdef _WIN32
#include <windows.h>

#include "FileIO.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace gildmere {

NewFile::~NewFile() {
    if (!committed_) discard();
}

#ifdef _WIN32

bool NewFile::fail() {
    error_ = systemErrorText(GetLastError());
    return false;
}

bool NewFile::create(const std::string& tempPath, const std::string& finalPath) {
    temp_ = tempPath;
    final_ = finalPath;
    HANDLE h = CreateFileW(wideFromUtf8(tempPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return fail();
    handle_ = h;
    return true;
}

bool NewFile::write(std::span<const std::uint8_t> data) {
    while (!data.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 30));
        DWORD put = 0;
        if (!WriteFile(static_cast<HANDLE>(handle_), data.data(), chunk, &put, nullptr)) return fail();
        if (put == 0) return error_ = "nothing written", false;
        data = data.subspan(put);
    }
    return true;
}

bool NewFile::commit() {
    HANDLE h = static_cast<HANDLE>(handle_);
    if (sync_ && !FlushFileBuffers(h)) return fail();
    handle_ = INVALID_HANDLE_VALUE;
    if (!CloseHandle(h)) return fail();
    if (!MoveFileExW(wideFromUtf8(temp_).c_str(), wideFromUtf8(final_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return fail();
    committed_ = true;
    return true;
}

void NewFile::discard() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = INVALID_HANDLE_VALUE;
    if (!temp_.empty()) DeleteFileW(wideFromUtf8(temp_).c_str());
}

unsigned fileMode(const std::string&) { return 0; }

#else

bool NewFile::fail() {
    error_ = std::strerror(errno);
    return false;
}

bool NewFile::create(const std::string& tempPath, const std::string& finalPath) {
    temp_ = tempPath;
    final_ = finalPath;
    fd_ = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0600);
    return fd_ >= 0 ? true : fail();
}

bool NewFile::write(std::span<const std::uint8_t> data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd_, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail();
        if (n == 0) return error_ = "nothing written", false;
        data = data.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

bool NewFile::commit() {
    if (mode_ != 0 && ::fchmod(fd_, mode_) != 0) return fail();
    if (sync_ && ::fsync(fd_) != 0) return fail();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fail();
    if (::rename(temp_.c_str(), final_.c_str()) != 0) return fail();
    committed_ = true;
    if (!sync_) return true;
    // The rename is an entry of the folder: flush the folder too. A file system that cannot is
    // no reason to call the file lost.
    const std::string folder = utf8FromPath(pathFromUtf8(final_).parent_path());
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void NewFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

unsigned fileMode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return static_cast<unsigned>(st.st_mode & 07777);
}

#endif

}  // namespace gildmere
