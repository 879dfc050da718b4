#pragma once
// What every subcommand of gildmere-cli shares: its exit codes and its entry point.

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gildmere::cli {

enum ExitCode : int {
    kExitOk = 0,
    kExitNotASave = 1,  // the file's name is neither save name
    kExitUsage = 2,
    kExitCannotRead = 3,  // the file cannot be opened or read
    kExitSavedUnreported = 4,  // set wrote the file, but its list of changes could not be printed
};

// Arguments after the subcommand's name.
using Args = std::vector<std::string>;

struct Subcommand {
    std::string_view name;       // "show"
    std::string_view arguments;  // "PATH", for the usage text
    int (*run)(const Args& args, std::ostream& out, std::ostream& err);
};

// Every subcommand, in the order the usage text lists them.
std::span<const Subcommand> subcommands();

}  // namespace gildmere::cli
