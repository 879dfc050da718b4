#pragma once
// Loading a save named on the command line, exactly as the editor's Open reads it.

#include <iosfwd>
#include <string>

#include "roster/Roster.h"

namespace gildmere::cli {

// Recognises the game by the file's name, then reads the file into `r` (header, game time, all six
// slots). Returns kExitOk, or the exit code after saying on `err` what went wrong. An interrupted
// save of the file is finished or set aside first, under the save's lock (taken here unless
// `lockHeld`), and a line on `err` says which.
int openSave(const std::string& path, Roster& r, std::ostream& err, bool lockHeld = false);

// The save's full path, as the editor's file dialog gives it: a relative one is completed from the
// working folder, as the editor completes one (fullPath).
std::string fullSavePath(const std::string& path);

// Whether the file's name is a save name; otherwise says so on `err`.
bool namesASave(const std::string& path, std::ostream& err);

}  // namespace gildmere::cli
