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
    out << "Numbers use \".\" as the decimal point, whatever the locale.\n";
}

int usageError(std::ostream& err) {
    printUsage(err);
    return kExitUsage;
}

}  // namespace gildmere::cli
