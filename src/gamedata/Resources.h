#pragma once
// Finding a resource the way the game does, highest first: the Enhanced Editions' override folder
// in the game's home, then in the installation lang/<code>/override and override, then the BIF
// the KEY names. Names match without regard to letter case; nothing is read before it is asked for.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/Archive.h"
#include "platform/GameInstallations.h"

namespace gildmere::gamedata {

struct Resource {
    Bytes bytes;
    // Where it was found: "override", or the BIF's name as the KEY writes it ("data\Items.bif").
    std::string source;
};

// How many entries of one override folder are listed at most.
inline constexpr std::size_t kMaxOverrideEntries = 200000;
// How many resources of one type list() gives at most.
inline constexpr std::size_t kMaxListedResources = 100000;

class Resources {
public:
    // Reads the installation's chitin.key. Null, with the reason in `error`, when there is none
    // or it is damaged.
    static std::unique_ptr<Resources> open(const GameInstallation& place, std::string& error);

    std::optional<Resource> find(std::string_view resref, ResourceType type);
    // Every resource of `type` the KEY or an override folder holds, by resref in upper case, sorted,
    // each once; at most kMaxListedResources. Reads no resource.
    std::vector<std::string> list(ResourceType type);

private:
    Resources(const GameInstallation& place, KeyIndex key);
    // Lower-case file name to path, for each override folder in lookup order; listed on first use.
    const std::vector<std::map<std::string, std::filesystem::path>>& overrides();
    Biff* bif(std::uint32_t index);

    GameInstallation place_;
    KeyIndex key_;
    std::optional<std::vector<std::map<std::string, std::filesystem::path>>> overrides_;
    // Each BIF opened once; null when it is missing or damaged.
    std::map<std::uint32_t, std::unique_ptr<Biff>> bifs_;
};

// Where a BIF the KEY names lies under the installation: the name as written ("data\x.bif",
// "\data\x.bif"), its folders and file matched without regard to letter case, else the same name
// with ".cbf". Nothing when neither exists.
std::optional<std::filesystem::path> bifPath(const std::filesystem::path& folder, std::string_view keyName);

}  // namespace gildmere::gamedata
