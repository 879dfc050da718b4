#pragma once
// The usage text, built from the list of subcommands.

#include <iosfwd>

namespace gildmere::cli {

void printUsage(std::ostream& out);

// Prints the usage text as an error and gives the usage exit code.
int usageError(std::ostream& err);

}  // namespace gildmere::cli
