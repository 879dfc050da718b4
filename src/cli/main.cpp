// gildmere-cli: the editor's file logic on the command line, without windows.

#include <array>
#include <iostream>
#include <string_view>

#include "Cli.h"
#include "SetCommand.h"
#include "ShowCommand.h"
#include "Usage.h"

namespace gildmere::cli {

namespace {
constexpr std::array kSubcommands = {
    Subcommand{"show", "PATH", runShow},
    Subcommand{"set", "PATH [--dry-run] ASSIGNMENT...", runSet},
};
}  // namespace

std::span<const Subcommand> subcommands() { return kSubcommands; }

}  // namespace gildmere::cli

int main(int argc, char** argv) {
    using namespace gildmere::cli;
    if (argc < 2) return usageError(std::cerr);
    const std::string_view name = argv[1];
    if (name == "-h" || name == "--help" || name == "help") {
        printUsage(std::cout);
        return kExitOk;
    }
    for (const Subcommand& c : subcommands())
        if (c.name == name) return c.run(Args(argv + 2, argv + argc), std::cout, std::cerr);
    std::cerr << "unknown command: " << name << '\n';
    return usageError(std::cerr);
}
