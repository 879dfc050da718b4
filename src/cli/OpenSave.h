#pragma once
// Loading a save named on the command line, exactly as the editor's Open reads it.

#include <iosfwd>
#include <string>

#include "Roster.h"

namespace gildmere::cli {

// Recognises the game by the file's name, then reads the file into `r` (header, game time, all six
// slots). Returns kExitOk, or the exit code after saying on `err` what went wrong.
int openSave(const std::string& path, Roster& r, std::ostream& err);

}  // namespace gildmere::cli
