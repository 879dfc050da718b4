#pragma once
// Names from the player's own game: items, spells, classes, kits, races and weapon proficiencies,
// looked up in its resources and talk table. Mods add kits, items and proficiencies only through
// the game's tables, so every name comes from them. A name carries where it came from, and "not
// found" is a value: the text is empty then.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gamedata/Resources.h"
#include "gamedata/TalkTable.h"
#include "gamedata/TextTable.h"

namespace gildmere::gamedata {

struct Name {
    std::optional<std::string> text;  // none: not in this installation
    std::string source;               // "override" or the BIF's name; empty when not found
};

class GameData {
public:
    // Opens the KEY and the talk tables (headers only). Null, with the reason in `error`, when the
    // installation lacks either or they are damaged.
    static std::unique_ptr<GameData> open(const GameInstallation& place, std::string& error);

    const GameInstallation& place() const { return place_; }
    bool enhanced() const { return !place_.language.empty(); }
    // What this installation's names cannot include, once: "the DLC archives ... are not read".
    const std::string& note() const { return note_; }

    // `female`: the Enhanced Editions' dialogF.tlk, for a save whose protagonist is female.
    Name text(std::uint32_t strref, bool female);
    // ITM 0x08 (unidentified) or 0x0C (identified); SPL 0x08.
    Name itemName(std::string_view resref, bool identified, bool female);
    Name spellName(std::string_view resref, bool female);
    // CLASTEXT.2DA's MIXED for the class without a kit (Enhanced Editions), else CLASS.IDS.
    Name className(int classId, bool female);
    // KITLIST.2DA's MIXED for the kit number (CRE 0x244 with its halves swapped).
    Name kitName(std::int32_t kit, bool female);
    // RACETEXT.2DA (Enhanced Editions), else RACE.IDS.
    Name raceName(int race, bool female);
    // WEAPPROF.2DA's NAME_REF for the stats-list number.
    Name proficiencyName(int id, bool female);
    // The most stars a class may take in each weapon class, by stats-list number, from WEAPPROF.2DA:
    // the column of the kit (its KITLIST row name; `kit` as kitName takes it), else of the class
    // (its CLASS.IDS symbol), else, for a multi-class symbol such as FIGHTER_MAGE, the most of its
    // classes' columns. None when the installation has no such table or column.
    std::optional<std::map<int, int>> proficiencyLimits(int classId, std::int32_t kit);

    // A spell's kind as a character's tables keep it: from SPL 0x1C (1 wizard, 2 priest, 4 innate)
    // and 0x34 (the level). None when the spell is not in this installation or of another kind.
    struct SpellKind {
        int type = 0;  // 0 priest, 1 wizard, 2 innate, as the known-spells table stores it
        int level = 1;
    };
    std::optional<SpellKind> spellKind(std::string_view resref);
    // The charges of an item's first three abilities (ITM 0x64 and 0x68; +0x22 in each 0x38-byte
    // ability), 0 for each it lacks; none when the item is not in this installation.
    std::optional<std::array<std::uint16_t, 3>> itemCharges(std::string_view resref);
    // The installation's items or spells by resref (Resources::list), listed on first use and kept.
    const std::vector<std::string>& resrefs(ResourceType type);

private:
    GameData(const GameInstallation& place, std::unique_ptr<Resources> resources);
    struct LoadedTable {
        Table2da table;
        std::string source;
    };
    struct LoadedIds {
        std::map<std::int64_t, std::string> ids;
        std::string source;
    };
    const LoadedTable* table(std::string_view resref);
    const LoadedIds* ids(std::string_view resref);
    // KITLIST.2DA's row of the kit number, or none.
    std::optional<std::size_t> kitRow(const Table2da& kits, std::int32_t kit) const;
    Name strrefName(std::string_view strref, const std::string& source, bool female);
    Name fromIds(std::string_view resref, std::int64_t number);
    Name resourceName(std::string_view resref, ResourceType type, std::size_t field, bool female);

    GameInstallation place_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<TalkTable> talk_, femaleTalk_;
    std::string note_;
    // Each table read once; none when the installation has no such table.
    std::map<std::string, std::optional<LoadedTable>> tables_;
    std::map<std::string, std::optional<LoadedIds>> idsFiles_;
    std::map<std::string, Name> names_;
    std::map<ResourceType, std::vector<std::string>> listed_;
};

// One GameData per installation, opened on first use and kept for the program's run.
std::shared_ptr<GameData> sharedGameData(const GameInstallation& place, std::string& error);

}  // namespace gildmere::gamedata
