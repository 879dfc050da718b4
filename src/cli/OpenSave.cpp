#include "cli/OpenSave.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "cli/Cli.h"
#include "platform/PathText.h"
#include "roster/FileIO.h"
#include "roster/Layout.h"
#include "roster/Loader.h"
#include "startup/Recovery.h"

namespace gildmere::cli {

// The editor always gets a full path from its file dialog; a relative one is completed the same
// way. Its folder is resolved by the system, links included: folding "lnk/.." by hand would name
// another folder than the one the system reads through the link.
std::string fullSavePath(const std::string& path) {
    const std::filesystem::path p = pathFromUtf8(path);
    if (p.is_absolute()) return path;
    std::error_code ec;
    const auto folder = std::filesystem::canonical(p.has_parent_path() ? p.parent_path() : ".", ec);
    if (!ec) return utf8FromPath(folder / p.filename());
    const auto absolute = std::filesystem::absolute(p, ec);
    return ec ? path : utf8FromPath(absolute);
}

bool namesASave(const std::string& path, std::ostream& err) {
    const std::string name = utf8FromPath(pathFromUtf8(path).filename());
    if (gameFromFileName(name)) return true;
    err << "not a save-game file: " << name << '\n';
    return false;
}

int openSave(const std::string& path, Roster& r, std::ostream& err, bool lockHeld) {
    const std::string name = utf8FromPath(pathFromUtf8(path).filename());
    const auto game = gameFromFileName(name);
    if (!game) {
        err << "not a save-game file: " << name << '\n';
        return kExitNotASave;
    }
    const RecoveryOutcome found =
        recoverBeforeUse(BackupStore::fromEnvironment(), fullSavePath(path), nativeFileSystem(), lockHeld);
    if (!found.message.empty()) err << found.message << '\n';
    const LoadResult result = loadSave(r, nativeFileSystem(), fullSavePath(path), *game);
    if (!result.ok) {
        err << "cannot read " << path << ": " << result.error << '\n';
        return kExitCannotRead;
    }
    if (!result.damage.empty()) err << damagedSaveMessage(result.damage) << '\n';
    return kExitOk;
}

}  // namespace gildmere::cli
