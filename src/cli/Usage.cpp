#include "Usage.h"

#include <ostream>

#include "Cli.h"

namespace gildmere::cli {

void printUsage(std::ostream& out) {
    bool first = true;
    for (const Subcommand& c : subcommands()) {
        out << (first ? "usage: " : "       ") << "gildmere-cli " << c.name << ' ' << c.arguments << '\n';
        first = false;
    }
}

int usageError(std::ostream& err) {
    printUsage(err);
    return kExitUsage;
}

}  // namespace gildmere::cli
