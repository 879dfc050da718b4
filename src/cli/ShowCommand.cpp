#include "cli/ShowCommand.h"

#include <optional>
#include <ostream>

#include "cli/GameNames.h"
#include "cli/OpenSave.h"
#include "cli/RosterJson.h"
#include "cli/Usage.h"

namespace gildmere::cli {

int runShow(const Args& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> path, game;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--game" && i + 1 < args.size() && !game) {
            game = args[++i];
        } else if (!path) {
            path = args[i];
        } else {
            return usageError(err);
        }
    }
    if (!path) return usageError(err);
    Roster roster;  // fresh: nothing of another file shows through
    if (const int code = openSave(*path, roster, err); code != kExitOk) return code;
    const GameNames names(gameDataFor(roster.saveFile, game, err), roster);
    out << dumpJson(rosterJson(roster, names)) << '\n';
    return out.flush() ? kExitOk : kExitCannotRead;
}

}  // namespace gildmere::cli
