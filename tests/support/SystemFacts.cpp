#include "support/SystemFacts.h"

#include <stdexcept>

#include "platform/PathText.h"
#include "roster/FileIO.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace gildmere::fixture {

std::string systemReason(SystemFailure failure) {
#ifdef _WIN32
    // Opening a folder as a file is refused as access denied.
    switch (failure) {
        case SystemFailure::NoSuchFile:
            return systemErrorText(ERROR_FILE_NOT_FOUND);
        case SystemFailure::NoSuchFolder:
            return systemErrorText(ERROR_PATH_NOT_FOUND);
        case SystemFailure::IsAFolder:
            return "Is a folder, not a file";
    }
#else
    switch (failure) {
        case SystemFailure::NoSuchFile:
        case SystemFailure::NoSuchFolder:
            return "No such file or directory";
        case SystemFailure::IsAFolder:
            return "Is a directory";
    }
#endif
    return {};
}

#ifdef _WIN32

namespace {

HANDLE openForTimes(const std::filesystem::path& file, DWORD access) {
    HANDLE h = CreateFileW(file.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + utf8(file) + " for its times");
    return h;
}

}  // namespace

FileTime modificationTime(const std::filesystem::path& file) {
    HANDLE h = openForTimes(file, FILE_READ_ATTRIBUTES);
    FILETIME written{};
    const bool ok = GetFileTime(h, nullptr, nullptr, &written);
    CloseHandle(h);
    if (!ok) throw std::runtime_error("cannot read the time of " + utf8(file));
    return {
        static_cast<std::int64_t>((static_cast<std::uint64_t>(written.dwHighDateTime) << 32) | written.dwLowDateTime)};
}

void setModificationTime(const std::filesystem::path& file, FileTime time) {
    HANDLE h = openForTimes(file, FILE_WRITE_ATTRIBUTES);
    FILETIME written{};
    written.dwLowDateTime = static_cast<DWORD>(time.ticks);
    written.dwHighDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(time.ticks) >> 32);
    const bool ok = SetFileTime(h, nullptr, nullptr, &written);
    CloseHandle(h);
    if (!ok) throw std::runtime_error("cannot set the time of " + utf8(file));
}

#else

FileTime modificationTime(const std::filesystem::path& file) {
    return {std::filesystem::last_write_time(file).time_since_epoch().count()};
}

void setModificationTime(const std::filesystem::path& file, FileTime time) {
    std::filesystem::last_write_time(
        file, std::filesystem::file_time_type(std::filesystem::file_time_type::duration(time.ticks)));
}

#endif

std::string utf8(const std::filesystem::path& path) { return utf8FromPath(path); }

}  // namespace gildmere::fixture
