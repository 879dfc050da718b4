#include "backup/Replace.h"

#include <filesystem>
#include <system_error>

#include "platform/PathText.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace gildmere {

namespace fs = std::filesystem;

bool resolveSave(const std::string& savePath, std::string& target, std::string& reason) {
    std::error_code ec;
    const fs::path p = pathFromUtf8(savePath);
    if (fs::symlink_status(p, ec).type() != fs::file_type::symlink) {
        target = savePath;
        return true;
    }
    const fs::path real = fs::canonical(p, ec);
    if (ec) return reason = "it is a link whose target cannot be reached: " + ec.message(), false;
    target = utf8FromPath(real);
    return true;
}

SaveFacts factsOf(const std::string& path) {
    SaveFacts facts;
#ifdef _WIN32
    std::error_code ec;
    facts.exists = fs::exists(pathFromUtf8(path), ec);
#else
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return facts;
    facts.exists = true;
    facts.mode = static_cast<unsigned>(st.st_mode & 07777);
    facts.uid = static_cast<long>(st.st_uid);
    facts.gid = static_cast<long>(st.st_gid);
    facts.links = static_cast<unsigned long>(st.st_nlink);
#endif
    return facts;
}

std::string hardLinkRefusal(const SaveFacts& facts) {
    if (facts.links <= 1) return {};
    return "the file has " + std::to_string(facts.links) +
           " names (hard links); a new file would be given this name and leave the others with the old one";
}

void keepFacts(NewFile& file, const SaveFacts& facts) {
    file.setMode(facts.mode);
    file.setOwner(facts.uid, facts.gid);
}

WriteStatus putInPlace(NewFile& file, FileSystem& files, const std::string& target, SaveFileHandle* current,
                       const FileStamp& expected, const SameBytes& sameBytes, std::string& reason) {
    // The game may have saved meanwhile: the file put aside must be exactly the one relied on.
    if (current) {
        if (const WriteStatus still = checkStillSame(files, target, *current, expected, sameBytes, reason);
            still != WriteStatus::Saved)
            return still;
        current->close();
    }
    if (!file.commit()) return reason = file.error(), WriteStatus::IoFailure;
    return WriteStatus::Saved;
}

}  // namespace gildmere
