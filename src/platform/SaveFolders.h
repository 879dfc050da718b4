#pragma once
// The folders where a player's saves may be: the games' install folders found through the
// registry of every Wine prefix (plain Wine, Steam's Proton, Lutris, Bottles), the documents
// folders where the Enhanced Editions keep their saves inside those prefixes, and the native
// Enhanced Editions' folders; on Windows the install folders of the registry, GOG and Steam, and
// the Enhanced Editions' folders in Documents. Only what exists is listed; nothing is created. The scan is bounded:
// it looks no deeper than these places and opens at most a budget of folders and files, so a
// strange home folder can neither stall nor crash it.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gildmere {

struct SaveFolder {
    std::string label;  // game, kind of saves and place: "BG:EE mpsave - Wine (~/.wine)", "BG2:EE save - native"
    std::filesystem::path path;
    bool holdsSaves = false;                    // one of its folders holds a "BALDUR.GAM" or "ICEWIND.GAM"
    std::filesystem::file_time_type changed{};  // last change: a save made in it changes it
};

// The folder holding saves that changed last: where the player saved most recently. Null when none
// holds saves.
const SaveFolder* mostRecentSaveFolder(const std::vector<SaveFolder>& found);

// Where the Open dialog starts: the folder of the save opened last while it is a folder, else the
// save folder found that changed last. None: the front-end starts in the game's folder.
std::optional<std::filesystem::path> openDialogStart(const std::filesystem::path& lastFolder,
                                                     const std::vector<SaveFolder>& found);

// A game's install folder that a store or the game's own installer names in the registry.
struct InstallFolder {
    std::string game;  // as the registry names it: "Baldur's Gate 2 Complete"; or short: "BG"
    std::filesystem::path folder;
    std::string place;  // "GOG", "registry"
};

// Where to look; every member may be empty.
struct SaveSearchRoots {
    std::filesystem::path home;
    std::filesystem::path winePrefix;  // $WINEPREFIX
    std::filesystem::path dataHome;    // $XDG_DATA_HOME, else ~/.local/share
    // On Windows: the user's Documents folder wherever it is (redirected, OneDrive), the Steam
    // install folders (whose steamapps/libraryfolders.vdf lists the other libraries) and the
    // install folders named in the registry.
    std::filesystem::path documents;
    std::vector<std::filesystem::path> steam;
    std::vector<InstallFolder> installs;
};

// The roots of this user: on Windows from the system (WindowsSaveSources.h), elsewhere from $HOME,
// $WINEPREFIX and $XDG_DATA_HOME.
SaveSearchRoots saveSearchRootsFromEnvironment();

// The library folders a Steam "libraryfolders.vdf" lists (its "path" entries), in file order,
// with the text's escapes ("\\\\") undone.
std::vector<std::filesystem::path> steamLibraries(std::string_view vdf);

// The short name of a game as a store names it: "BG2" for "Baldur's Gate 2 Complete", "BG:EE" for
// "Baldur's Gate: Enhanced Edition"; the name itself when it is none of the games.
std::string shortGameName(std::string_view name);

inline constexpr std::size_t kSaveScanBudget = 400;

// Every save folder found, the registry's install folders first, then the documents folders of
// each prefix, then the native folders; on Windows the install folders, the Steam libraries' games,
// then the Documents folder. Each folder once.
std::vector<SaveFolder> findSaveFolders(const SaveSearchRoots& roots, std::size_t budget = kSaveScanBudget);

}  // namespace gildmere
