#include "roster/FileIO.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>

#include "platform/PathText.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace gildmere {

namespace {

#ifdef _WIN32

constexpr std::string_view kIsAFolder = "Is a folder, not a file";

class WinFile final : public SaveFileHandle {
public:
    explicit WinFile(HANDLE h) : h_(h) {}
    ~WinFile() override { close(); }
    FileStamp stamp() override {
        BY_HANDLE_FILE_INFORMATION info{};
        if (!GetFileInformationByHandle(h_, &info)) return fail(), FileStamp{};
        FileStamp s;
        s.size = (static_cast<std::int64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
        s.mtimeNs = ((static_cast<std::int64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                     info.ftLastWriteTime.dwLowDateTime) *
                    100;
        s.device = info.dwVolumeSerialNumber;
        s.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        return s;
    }
    bool readAt(std::int64_t pos, std::span<std::uint8_t> out) override {
        OVERLAPPED ov{};
        ov.Offset = static_cast<DWORD>(pos);
        ov.OffsetHigh = static_cast<DWORD>(pos >> 32);
        DWORD got = 0;
        if (!ReadFile(h_, out.data(), static_cast<DWORD>(out.size()), &got, &ov)) return fail();
        if (got != out.size()) return error_ = "short read", false;
        return true;
    }
    bool writeAt(std::int64_t pos, std::span<const std::uint8_t> data) override {
        OVERLAPPED ov{};
        ov.Offset = static_cast<DWORD>(pos);
        ov.OffsetHigh = static_cast<DWORD>(pos >> 32);
        DWORD put = 0;
        if (!WriteFile(h_, data.data(), static_cast<DWORD>(data.size()), &put, &ov)) return fail();
        if (put != data.size()) return error_ = "short write", false;
        return true;
    }
    bool sync() override { return FlushFileBuffers(h_) ? true : fail(); }
    bool close() override {
        if (h_ == INVALID_HANDLE_VALUE) return true;
        const bool ok = CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
        return ok ? true : fail();
    }
    std::string lastError() const override { return error_; }

private:
    bool fail() {
        error_ = systemErrorText(GetLastError());
        return false;
    }
    HANDLE h_;
    std::string error_;
};

class WinFileSystem final : public FileSystem {
public:
    std::unique_ptr<SaveFileHandle> open(const std::string& path, OpenMode mode, std::string& error) override {
        const DWORD access = mode == OpenMode::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
        const std::wstring name = longPathForm(wideFromUtf8(path));
        HANDLE h = CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            const DWORD code = GetLastError();
            // The system refuses to open a folder as a file with "Access denied": say what it is.
            const DWORD attributes = GetFileAttributesW(name.c_str());
            const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
            error = folder ? std::string(kIsAFolder) : systemErrorText(code);
            return nullptr;
        }
        // A device or pipe under a save's name ("\\.\pipe\BALDUR.GAM") is no save file.
        if (GetFileType(h) != FILE_TYPE_DISK) {
            error = "Not a regular file";
            CloseHandle(h);
            return nullptr;
        }
        return std::make_unique<WinFile>(h);
    }
};

#else

class PosixFile final : public SaveFileHandle {
public:
    explicit PosixFile(int fd) : fd_(fd) {}
    ~PosixFile() override { close(); }
    FileStamp stamp() override {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) return fail(), FileStamp{};
        return {static_cast<std::int64_t>(st.st_size),
                static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    }
    bool readAt(std::int64_t pos, std::span<std::uint8_t> out) override {
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(pos + done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return fail();
            if (n == 0) return error_ = "unexpected end of file", false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    bool writeAt(std::int64_t pos, std::span<const std::uint8_t> data) override {
        std::size_t done = 0;
        while (done < data.size()) {
            const ssize_t n = ::pwrite(fd_, data.data() + done, data.size() - done, static_cast<off_t>(pos + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return n == 0 ? (error_ = "nothing written", false) : fail();
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    bool sync() override { return ::fsync(fd_) == 0 ? true : fail(); }
    bool close() override {
        if (fd_ < 0) return true;
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0 ? true : fail();
    }
    std::string lastError() const override { return error_; }

private:
    bool fail() {
        error_ = std::strerror(errno);
        return false;
    }
    int fd_;
    std::string error_;
};

class PosixFileSystem final : public FileSystem {
public:
    std::unique_ptr<SaveFileHandle> open(const std::string& path, OpenMode mode, std::string& error) override {
        // O_NONBLOCK: a FIFO or device under a save's name must not hang the open; regular files
        // ignore it.
        const int flags = (mode == OpenMode::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
        const int fd = ::open(path.c_str(), flags);
        if (fd < 0) {
            error = std::strerror(errno);
            return nullptr;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            error = std::strerror(errno);  // the file's status could not be read: say so, not what it is
            ::close(fd);
            return nullptr;
        }
        if (!S_ISREG(st.st_mode)) {
            error = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "Not a regular file";
            ::close(fd);
            return nullptr;
        }
        return std::make_unique<PosixFile>(fd);
    }
};

#endif

}  // namespace

#ifdef _WIN32
std::wstring longPathForm(const std::wstring& path) {
    // Below the old limits (260 characters for a file, 248 for a folder) every form works as it is.
    if (path.size() < MAX_PATH - 12 || path.starts_with(L"\\\\?\\")) return path;
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return path;
    full.resize(length);
    if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\")) return full;
    // "\\server\share\..." becomes "\\?\UNC\server\share\...", "C:\..." becomes "\\?\C:\...".
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::string systemErrorText(unsigned long code) {
    wchar_t* text = nullptr;
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::string s = n ? utf8FromWide(std::wstring_view(text, n)) : "error " + std::to_string(code);
    if (text) LocalFree(text);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == '.' || s.back() == ' ')) s.pop_back();
    return s;
}
#endif

FileSystem& nativeFileSystem() {
#ifdef _WIN32
    static WinFileSystem fs;
#else
    static PosixFileSystem fs;
#endif
    return fs;
}

}  // namespace gildmere
