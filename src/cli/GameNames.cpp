#include "cli/GameNames.h"

#include <cstdlib>
#include <ostream>

#include "startup/GameFolder.h"

namespace gildmere::cli {

std::shared_ptr<gamedata::GameData> gameDataFor(const std::string& savePath, const std::optional<std::string>& chosen,
                                                std::ostream& err) {
    std::optional<std::string> folder = chosen;
    if (!folder)
        if (const char* env = std::getenv("GILDMERE_GAME_DIR"); env && *env) folder = std::string(env);
    GameDataFound found = gameDataForSave(savePath, folder);
    if (!found.message.empty()) err << found.message << '\n';
    return std::move(found.data);
}

}  // namespace gildmere::cli
