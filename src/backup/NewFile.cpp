#include "backup/NewFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/PathText.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace gildmere {

bool NewFile::create(const std::string& finalPath) {
    final_ = utf8FromPath(pathFromUtf8(finalPath).filename());
    closed_ = false;
    file_ = files_.create(finalPath, attributes_, error_);
    return file_ != nullptr;
}

bool NewFile::write(std::span<const std::uint8_t> data) {
    if (!file_) return error_ = "no file was created", false;
    return file_->write(data) || fail();
}

bool NewFile::commit() { return finish(); }

bool NewFile::commitAs(const std::string& finalName) {
    final_ = finalName;
    return finish();
}

bool NewFile::flush() {
    if (!file_) return error_ = "no file was created", false;
    if (closed_) return true;
    if (sync_ && !file_->sync()) return fail();
    if (!file_->close()) return fail();
    closed_ = true;
    return true;
}

// Flushed and closed once; the rename may be tried again under another name.
bool NewFile::finish() {
    nameTaken_ = false;
    if (!flush()) return false;
    switch (file_->rename(final_, replace_)) {
        case RenameResult::Done:
            break;
        case RenameResult::NameTaken:
            nameTaken_ = true;
            return fail();
        case RenameResult::Failed:
            return fail();
    }
    if (sync_ && syncFolder_) file_->syncFolder();
    return true;
}

bool NewFile::fail() {
    error_ = file_->lastError();
    return false;
}

bool NewFile::isTemporaryName(const std::string& name) { return isTemporaryFileName(name); }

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

}  // namespace gildmere
