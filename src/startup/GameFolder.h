#pragma once
// Which installation of the game a save's names come from: a folder the player named, else the
// one found for the save (GameInstallations.h). The editors remember a chosen folder per game home
// (the folder two above the save's own), so that every save of that game uses it.

#include <memory>
#include <optional>
#include <string>

#include "gamedata/GameData.h"
#include "platform/Settings.h"

namespace gildmere {

struct GameDataFound {
    std::shared_ptr<gamedata::GameData> data;  // null: no names from the game
    // What to tell the player, one line or empty: a named folder that is no installation, game data
    // that is damaged, or what the data cannot include ("the game's DLC archives ... are not read").
    std::string message;
};

// The game data for the save at `savePath` (UTF-8): `chosen`'s when given, else the installation
// found for the save. Read once per installation and kept (sharedGameData).
GameDataFound gameDataForSave(const std::string& savePath, const std::optional<std::string>& chosen);

// Why `folder` cannot give the names of the save at `savePath` ("it has no chitin.key"), or
// nothing when it can.
std::optional<std::string> gameFolderProblem(const std::string& folder, const std::string& savePath);

// The folder the player chose for the saves of this save's game home; nothing when none was.
std::optional<std::string> rememberedGameFolder(const Settings& settings, const std::string& savePath);
void rememberGameFolder(Settings& settings, const std::string& savePath, const std::string& folder);

}  // namespace gildmere
