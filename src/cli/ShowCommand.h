#pragma once
// gildmere-cli show PATH: prints what the editor reads from a save, as one JSON object.

#include "cli/Cli.h"

namespace gildmere::cli {

int runShow(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace gildmere::cli
