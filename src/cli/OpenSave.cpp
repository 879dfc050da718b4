#include "cli/OpenSave.h"

#include <ostream>

#include "cli/Cli.h"
#include "platform/FullPath.h"
#include "platform/PathText.h"
#include "roster/FileIO.h"
#include "roster/Layout.h"
#include "roster/Loader.h"
#include "startup/Recovery.h"

namespace gildmere::cli {

std::string fullSavePath(const std::string& path) { return fullPath(path); }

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
