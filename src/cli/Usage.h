#pragma once
// The usage text, built from the list of subcommands.

#include <iosfwd>

#include "cli/Cli.h"

namespace gildmere::cli {

void printUsage(std::ostream& out);

// --help: what the tool does, every command, the exit codes.
void printHelp(std::ostream& out);
// COMMAND --help: its usage, what it does, its own details, the exit codes.
void printHelp(std::ostream& out, const Subcommand& command);
// --version: "gildmere-cli 0.9.0".
void printVersion(std::ostream& out);

// The details of show --help and set --help: the slots and every field with its range.
void describeShow(std::ostream& out);
void describeSet(std::ostream& out);
void describeBackups(std::ostream& out);
void describeRestore(std::ostream& out);

// Prints the usage text as an error and gives the usage exit code.
int usageError(std::ostream& err);

}  // namespace gildmere::cli
