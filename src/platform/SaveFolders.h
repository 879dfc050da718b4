#pragma once
// The folders where a player's saves may be: the games' install folders found through the
// registry of every Wine prefix (plain Wine, Steam's Proton, Lutris, Bottles), the documents
// folders where the Enhanced Editions keep their saves inside those prefixes, and the native
// Enhanced Editions' folders. Only what exists is listed; nothing is created. The scan is bounded:
// it looks no deeper than these places and opens at most a budget of folders and files, so a
// strange home folder can neither stall nor crash it.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace gildmere {

struct SaveFolder {
    std::string label;  // game, kind of saves and place: "BG:EE mpsave - Wine (~/.wine)", "BG2:EE save - native"
    std::filesystem::path path;
    bool holdsSaves = false;  // one of its folders holds a "BALDUR.GAM" or "ICEWIND.GAM"
};

// Where to look; every member may be empty.
struct SaveSearchRoots {
    std::filesystem::path home;
    std::filesystem::path winePrefix;  // $WINEPREFIX
    std::filesystem::path dataHome;    // $XDG_DATA_HOME, else ~/.local/share
};

// The roots of this user, from $HOME, $WINEPREFIX and $XDG_DATA_HOME.
SaveSearchRoots saveSearchRootsFromEnvironment();

inline constexpr std::size_t kSaveScanBudget = 400;

// Every save folder found, the registry's install folders first, then the documents folders of
// each prefix, then the native folders; each folder once.
std::vector<SaveFolder> findSaveFolders(const SaveSearchRoots& roots, std::size_t budget = kSaveScanBudget);

}  // namespace gildmere
