// gildmere-cli: the editor's file logic on the command line, without windows.

#include <array>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "BackupCommands.h"
#include "Cli.h"
#include "PathText.h"
#include "SetCommand.h"
#include "ShowCommand.h"
#include "Usage.h"

namespace gildmere::cli {

namespace {
constexpr std::array kSubcommands = {
    Subcommand{"show", "PATH", runShow},
    Subcommand{"set", "PATH [--dry-run] ASSIGNMENT...", runSet},
    Subcommand{"backups", "PATH", runBackups},
    Subcommand{"restore", "PATH ID", runRestore},
};
}  // namespace

std::span<const Subcommand> subcommands() { return kSubcommands; }

}  // namespace gildmere::cli

namespace {

// `args` without the program's name, all UTF-8.
int run(const std::vector<std::string>& args) {
    using namespace gildmere::cli;
    if (args.empty()) return usageError(std::cerr);
    const std::string_view name = args[0];
    if (name == "-h" || name == "--help" || name == "help") {
        printUsage(std::cout);
        return kExitOk;
    }
    for (const Subcommand& c : subcommands())
        if (c.name == name) return c.run(Args(args.begin() + 1, args.end()), std::cout, std::cerr);
    std::cerr << "unknown command: " << name << '\n';
    return usageError(std::cerr);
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
    return run(args);
}
#else
int main(int argc, char** argv) { return run(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc)); }
#endif
