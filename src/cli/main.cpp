// gildmere-cli: the editor's file logic on the command line, without windows.

#include <array>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "cli/BackupCommands.h"
#include "cli/Cli.h"
#include "cli/SetCommand.h"
#include "cli/ShowCommand.h"
#include "cli/Usage.h"
#include "platform/PathText.h"

namespace gildmere::cli {

namespace {
constexpr std::array kSubcommands = {
    Subcommand{"show", "PATH [--game DIR]", runShow, "print what the editor sees in a save, as one JSON object",
               describeShow},
    Subcommand{"set", "PATH [--dry-run] [--game DIR] ASSIGNMENT...", runSet,
               "edit a save as the editor would, and print every field whose bytes change", describeSet},
    Subcommand{"backups", "PATH", runBackups, "list the backups of a save, newest first, as JSON", describeBackups},
    Subcommand{"restore", "PATH ID", runRestore, "put a backup back in place of the save, backing up the save first",
               describeRestore},
};

constexpr std::array kExitCodeTexts = {
    ExitCodeText{kExitOk, "done"},
    ExitCodeText{kExitRefused,
                 "refused: set refused an assignment or the save, or restore was given an ID\n"
                 "     the save has no backup of, a damaged backup or a save with hard links, or\n"
                 "     another Gildmere was saving the same file;\n"
                 "     nothing was written"},
    ExitCodeText{kExitUsage, "the command line is wrong"},
    ExitCodeText{kExitCannotRead,
                 "the file cannot be opened, read or written, or no backup could be made; or an\n"
                 "     unexpected failure (no memory left)"},
    ExitCodeText{kExitSavedUnreported, "set or restore wrote the file, but could not print what it did"},
    ExitCodeText{kExitNotASave, "the file is not named BALDUR.GAM or ICEWIND.GAM (any letter case)"},
};
}  // namespace

std::span<const Subcommand> subcommands() { return kSubcommands; }
std::span<const ExitCodeText> exitCodeTexts() { return kExitCodeTexts; }

}  // namespace gildmere::cli

namespace {

// `args` without the program's name, all UTF-8.
int run(const std::vector<std::string>& args) {
    using namespace gildmere::cli;
    if (args.empty()) return usageError(std::cerr);
    const std::string_view name = args[0];
    if (name == "-h" || name == "--help" || name == "help") {
        printHelp(std::cout);
        return kExitOk;
    }
    if (name == "--version") {
        printVersion(std::cout);
        return kExitOk;
    }
    for (const Subcommand& c : subcommands()) {
        if (c.name != name) continue;
        if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
            printHelp(std::cout, c);
            return kExitOk;
        }
        return c.run(Args(args.begin() + 1, args.end()), std::cout, std::cerr);
    }
    std::cerr << "unknown command: " << name << '\n';
    return usageError(std::cerr);
}

// Nothing a command does should throw; should it all the same (no memory left), it says so and
// ends with exit code 3 instead of aborting.
int runGuarded(const std::vector<std::string>& args) {
    try {
        return run(args);
    } catch (const std::exception& e) {
        std::cerr << "gildmere-cli: stopped by an unexpected failure: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "gildmere-cli: stopped by an unexpected failure\n";
    }
    return gildmere::cli::kExitCannotRead;
}

}  // namespace

#ifdef _WIN32
// The arguments come as UTF-16 and go on as UTF-8: main's would be in the ANSI code page, which
// cannot hold every file name. The output is UTF-8 with the same bytes as on other systems ("\n"
// line ends, not the text mode's "\r\n").
int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(gildmere::utf8FromWide(argv[i]));
    return runGuarded(args);
}
#else
int main(int argc, char** argv) {
    try {
        return runGuarded(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    } catch (...) {
        return gildmere::cli::kExitCannotRead;  // the arguments themselves could not be copied
    }
}
#endif
