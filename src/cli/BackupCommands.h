#pragma once
// gildmere-cli backups PATH: the save's backups as JSON, newest first.
// gildmere-cli restore PATH ID: puts a backup back over the save, after backing up the save as it is.

#include "cli/Cli.h"

namespace gildmere::cli {

int runBackups(const Args& args, std::ostream& out, std::ostream& err);
int runRestore(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace gildmere::cli
