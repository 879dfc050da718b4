#pragma once
// The assignments of gildmere-cli set that grow or shrink a member's record, or edit an item in
// place:
//   N.item.add=RESREF[@SLOT]   N.item.remove=SLOT   N.item.SLOT.identified=0|1
//   N.item.SLOT.charges=C1[,C2[,C3]]   N.spell.learn=RESREF[:TYPE:LEVEL]
//   N.spell.forget=RESREF   N.spell.memorise=RESREF   N.spell.unmemorise=RESREF
// and the printed map of what such a rewrite changes.

#include <iosfwd>
#include <optional>
#include <string>

#include "gamedata/GameData.h"
#include "roster/StructuralEdit.h"

namespace gildmere::cli {

// Whether the target is one of the forms above ("2.item.add", "0.spell.learn").
bool isGrowTarget(const std::string& target);

// Makes `edit` of TARGET=TEXT; the reason it cannot otherwise. `names` (may be null) gives a spell's
// type and level and a new item's charges.
std::optional<std::string> parseGrow(const std::string& target, const std::string& text, gamedata::GameData* names,
                                     StructuralEdit& edit);

// A new proficiency effect for SLOT.prof.ID=TEXT: ID the stats-list number, TEXT the stars.
std::optional<std::string> parseNewProficiency(int slot, const std::string& id, const std::string& text,
                                               StructuralEdit& edit);

// One line per table that grew or shrank, per moved offset (old -> new), per in-place item edit,
// and the new size.
void printChangeMap(const ChangeMap& changes, std::ostream& out);

}  // namespace gildmere::cli
