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
    std::string_view summary = {};  // one line for the help text
    // What `NAME --help` prints after the usage line and the summary; nothing more when null.
    void (*describe)(std::ostream& out) = nullptr;
};

// One exit code and what it means, for the help texts.
struct ExitCodeText {
    int code;
    std::string_view meaning;
};
std::span<const ExitCodeText> exitCodeTexts();

// Every subcommand, in the order the usage text lists them.
std::span<const Subcommand> subcommands();

}  // namespace gildmere::cli
