#pragma once
// What every subcommand of gildmere-cli shares: its exit codes and its entry point.

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gildmere::cli {

// Every exit code of every subcommand, each with its own value.
enum ExitCode : int {
    kExitOk = 0,
    // Refused, nothing written: a bad value, an unknown or read-only field, a slot outside the
    // party, a file that changed since it was read, a backup id the save does not have.
    kExitRefused = 1,
    kExitUsage = 2,
    // The system failed us: the file cannot be opened, read or written, or no backup could be made.
    kExitCannotRead = 3,
    kExitSavedUnreported = 4,  // set wrote the file, but its list of changes could not be printed
    kExitNotASave = 5,         // the file's name is neither save name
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
