#include "platform/InputFile.h"

#include <algorithm>

namespace gildmere {

InputFile::InputFile(const std::filesystem::path& path) {
#ifdef _WIN32
    file_ = _wfopen(path.c_str(), L"rb");
#elif defined(__GLIBC__)
    file_ = std::fopen(path.c_str(), "rbe");  // not inherited by programs started meanwhile
#else
    file_ = std::fopen(path.c_str(), "rb");
#endif
}

InputFile::~InputFile() {
    if (file_) std::fclose(file_);
}

std::size_t InputFile::read(char* data, std::size_t size) {
    if (!file_ || failed_ || size == 0) return 0;
    const std::size_t got = std::fread(data, 1, size, file_);
    if (got < size && std::ferror(file_)) failed_ = true;
    return got;
}

std::string InputFile::readUpTo(std::size_t maxBytes) {
    std::string text;
    constexpr std::size_t kStep = 64 * 1024;  // grown as it fills: a cap of MiBs costs only what is read
    while (text.size() < maxBytes) {
        const std::size_t at = text.size();
        const std::size_t want = std::min(kStep, maxBytes - at);
        text.resize(at + want);
        const std::size_t got = read(text.data() + at, want);
        text.resize(at + got);
        if (got < want) break;
    }
    return text;
}

}  // namespace gildmere
