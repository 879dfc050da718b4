#pragma once
// gildmere-cli set PATH [--dry-run] [--game DIR] ASSIGNMENT...: edits a save the way a user of the editor would
// (open, show the member, type into the box, leave it, Save) and prints every field whose bytes
// change; the file is backed up before it is written. An ASSIGNMENT is gold=TEXT (or partyCP=TEXT)
// or SLOT.FIELD=TEXT, FIELD a roster name such as pcStr. Numbers take "." as their decimal point,
// whatever the locale. Naming one field twice is a usage error.

#include "cli/Cli.h"

namespace gildmere::cli {

int runSet(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace gildmere::cli
