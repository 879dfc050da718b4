#pragma once
// The names of the open save's members from its game's own data: the long name of a member whose
// party record has none of its own, and the names of class, kit, race, proficiencies, items and
// spells. Without game data every name is "not looked up" and the windows show what they showed
// before: numbers, resource names and the built-in captions.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "gamedata/GameData.h"
#include "roster/Roster.h"

namespace gildmere {

// The Enhanced Editions take every name from dialogF.tlk when the protagonist (member 0) is female.
bool femaleProtagonist(const Roster& r);

// A name looked up in the game's data: `looked` is false without game data; `text` is empty when
// the installation does not have it.
struct LookedUpName {
    bool looked = false;
    std::optional<std::string> text;
};

class GameNames {
public:
    GameNames() = default;
    // The names of the save in `r` from `data` (null: none).
    GameNames(std::shared_ptr<gamedata::GameData> data, const Roster& r);

    bool any() const { return data_ != nullptr; }
    gamedata::GameData* data() const { return data_.get(); }
    bool female() const { return female_; }
    // The long name from the talk table of a member without a name of its own, or null.
    const std::string* longName(int slot) const;

    LookedUpName className(int classId) const;
    LookedUpName kitName(std::int32_t kit) const;
    LookedUpName raceName(int race) const;
    // Of a proficiency id; the byte layouts' weapon classes ("largesword") have no row to look up.
    LookedUpName proficiencyName(const std::string& id) const;
    LookedUpName itemName(const std::string& resref, bool identified) const;
    LookedUpName spellName(const std::string& resref) const;

    // Where the names come from, for the window's line: "Names from /games/BGEE (en_US)", "Names
    // from /games/BG2" (a classic game), or "No game data found".
    std::string sourceText() const;

private:
    LookedUpName of(const gamedata::Name& name) const;
    std::shared_ptr<gamedata::GameData> data_;
    bool female_ = false;
    std::array<std::optional<std::string>, kSlots> longNames_{};
};

// How a looked-up name is shown: the name; without game data the resource name (or number) as it
// is; a name the installation does not have as "SW1H02 (not in this game)".
inline constexpr std::string_view kNotInGame = " (not in this game)";
std::string shownName(const LookedUpName& name, const std::string& fallback);

}  // namespace gildmere
