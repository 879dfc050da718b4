#pragma once
// A file read from the start through the C library. The readers of other programs' files at start
// (Wine registries, Steam's library list, Lutris's game files) use it instead of std::ifstream:
// the first stream a program opens sets up the C++ locale and its facets, about 0.3 MB of library
// code mapped at every start for files that are only ever read as bytes.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

namespace gildmere {

class InputFile {
public:
    explicit InputFile(const std::filesystem::path& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // False when the file could not be opened (missing, not readable).
    bool isOpen() const { return file_ != nullptr; }
    // Up to `size` bytes into `data`; fewer only at the end of the file or on a read error, which
    // failed() then tells. Nothing from a file that is not open.
    std::size_t read(char* data, std::size_t size);
    // The file's first `maxBytes` bytes at most (all of a shorter file).
    std::string readUpTo(std::size_t maxBytes);
    bool failed() const { return failed_; }

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace gildmere
