#pragma once
// gildmere-cli set PATH [--dry-run] ASSIGNMENT...: edits a save the way a user of the editor would
// (open, show the member, type into the box, leave it, Save) and prints every field whose bytes
// change. An ASSIGNMENT is gold=TEXT (or partyCP=TEXT) or SLOT.FIELD=TEXT, FIELD a roster name such
// as pcStr. Numbers take "." as their decimal point, whatever the locale. Naming one field twice is
// a usage error.

#include "Cli.h"

namespace gildmere::cli {

// An assignment, or the save itself, was refused (bad value, unknown or read-only field, slot
// outside the party, the file changed since it was read). Nothing was written.
inline constexpr int kExitRefused = 1;

int runSet(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace gildmere::cli
