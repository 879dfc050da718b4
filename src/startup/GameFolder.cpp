/*
 * Finds the game data that gives a save its names, and keeps the player's choice of folder in the
 * settings. The lookup checks the folder it is given or searches for one, then loads the data.
 * Reading and writing a remembered choice both match entries by the same prefix, so the two must
 * build it alike. The lookup does not consult the settings itself: its caller passes the
 * remembered folder in.
 */
#include "startup/GameFolder.h"

#include <algorithm>

#include "platform/GameInstallations.h"
#include "platform/PathText.h"

namespace gildmere {

namespace {
// Each entry is a game home and its chosen folder, a tab between them.
constexpr std::string_view kGameFoldersKey = "gameFolders";
constexpr char kSeparator = '\t';

std::string homeKey(const std::string& savePath) { return utf8FromPath(gameHomeOf(pathFromUtf8(savePath))); }
}  // namespace

GameDataFound gameDataForSave(const std::string& savePath, const std::optional<std::string>& chosen) {
    GameDataFound found;
    std::optional<GameInstallation> place;
    if (chosen) {
        std::string reason;
        place = chosenInstallation(pathFromUtf8(*chosen), pathFromUtf8(savePath), reason);
        if (!place) {
            found.message = "game folder " + *chosen + " not used: " + reason;
            return found;
        }
    } else {
        place = findInstallation(pathFromUtf8(savePath), saveSearchRootsFromEnvironment());
        // Finding no installation is no error: data and message both stay empty.
        if (!place) return found;
    }
    std::string error;
    found.data = gamedata::sharedGameData(*place, error);
    if (!found.data)
        found.message = "game data in " + utf8FromPath(place->folder) + " not used: " + error;
    else
        found.message = found.data->note();
    return found;
}

std::optional<std::string> gameFolderProblem(const std::string& folder, const std::string& savePath) {
    std::string reason;
    if (chosenInstallation(pathFromUtf8(folder), pathFromUtf8(savePath), reason)) return std::nullopt;
    return reason;
}

std::optional<std::string> rememberedGameFolder(const Settings& settings, const std::string& savePath) {
    // The tab is part of the prefix, so the home "/g/BG" does not match an entry for "/g/BG2".
    const std::string home = homeKey(savePath) + kSeparator;
    for (const std::string& entry : settings.list(kGameFoldersKey))
        if (entry.starts_with(home) && entry.size() > home.size()) return entry.substr(home.size());
    return std::nullopt;
}

void rememberGameFolder(Settings& settings, const std::string& savePath, const std::string& folder) {
    const std::string home = homeKey(savePath) + kSeparator;
    std::vector<std::string> entries = settings.list(kGameFoldersKey);
    // Older entries of this home go first, so that it ends with one entry, at the front.
    std::erase_if(entries, [&home](const std::string& e) { return e.starts_with(home); });
    entries.insert(entries.begin(), home + folder);
    settings.setList(kGameFoldersKey, entries);
}

}  // namespace gildmere
