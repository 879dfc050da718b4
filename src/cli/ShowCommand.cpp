#include "cli/ShowCommand.h"

#include <ostream>

#include "cli/OpenSave.h"
#include "cli/RosterJson.h"
#include "cli/Usage.h"

namespace gildmere::cli {

int runShow(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) return usageError(err);
    Roster roster;  // fresh: nothing of another file shows through
    if (const int code = openSave(args[0], roster, err); code != kExitOk) return code;
    out << dumpJson(rosterJson(roster)) << '\n';
    return out.flush() ? kExitOk : kExitCannotRead;
}

}  // namespace gildmere::cli
