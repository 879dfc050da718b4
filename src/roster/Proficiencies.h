#pragma once
// Weapon proficiencies: where each layout keeps them, and reading them.
//
// The first game and Icewind Dale keep one byte per weapon class from +0x6E of the character
// record. The later editions keep each proficiency as an effect in the record's effect list
// (opcode 233): param2 names the weapon class by its stats-list number, param1 holds the stars.
// Either way the stars are bits 0 to 2; bits 3 to 5 hold a dual-classed character's stars of the
// other class and are kept as they are.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "roster/FileIO.h"
#include "roster/Roster.h"
#include "roster/StructuralEdit.h"

namespace gildmere {

inline constexpr std::int32_t kProficiencyBytesOffset = 0x6E;
inline constexpr std::array<std::string_view, 8> kFirstGameProficiencies = {
    "largesword", "smallsword", "bow", "spear", "blunt", "spiked", "axe", "missile"};
inline constexpr std::array<std::string_view, 15> kIcewindDaleProficiencies = {
    "largesword", "smallsword", "bow",   "spear",  "axe",  "missile",      "greatsword", "dagger",
    "halberd",    "mace",       "flail", "hammer", "club", "quarterstaff", "crossbow"};
inline constexpr std::uint8_t kStarBits = 0x07;
inline constexpr std::int32_t kMaxStars = 7;

// The weapon classes the edition keeps as bytes, in byte order; empty for the later editions (which
// keep effects) and for an unknown edition.
std::span<const std::string_view> proficiencyBytes(Edition e);

// Reads the member's proficiencies at this Open, logging every byte read. `partyRecord` is where
// the member's party record starts (it holds the character record's size). Nothing is read in a
// save of an unknown edition. An effect counts only when the whole entry lies inside the file and
// inside the record, after the record's fixed part; only permanent ones (timing 1 or 9) naming a
// weapon class below 0x10000 are proficiencies, as the later editions also use the opcode for
// temporary markers and keep a mode in param2's high word.
void readProficiencies(Roster& r, SaveFileHandle& file, int slot, std::int64_t partyRecord);

// A weapon class's name as the windows show it: "Large Sword" for "largesword", "Long Sword" for
// the later editions' "90"; an id without a name is shown as "Proficiency 120".
std::string proficiencyName(std::string_view id);

// The member's proficiency with this id, or null.
const Proficiency* findProficiency(const Roster& r, int slot, std::string_view id);
Proficiency* findProficiency(Roster& r, int slot, std::string_view id);

// The edit that gives member `slot` the proficiency `id` it lacks with `stars`, checked as the
// command line's SLOT.prof.ID=S and the editors' Add... both check it: `id` a stats-list number
// (0 to 65535), `stars` a whole number from 0 to `most` (kMaxStars, or what the class may take).
// Why not otherwise ("member 1 has no proficiency x", "\"9\" is not a number of stars from 0 to 7").
std::optional<std::string> newProficiency(int slot, std::string_view id, std::string_view stars, int most,
                                          StructuralEdit& edit);

}  // namespace gildmere
