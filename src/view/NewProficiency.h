#pragma once
// The Proficiencies window's Add...: the weapon classes a member of a later edition's save may be
// given (those it lacks; with the game's data, those its class may take by WEAPPROF.2DA, each with
// the most stars it may take), the small form that picks one and its stars, and the row the new
// proficiency shows as while its edit waits for Save. The first game and Icewind Dale keep a byte
// for every weapon class, so their members lack none and the button is not shown.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "roster/Roster.h"
#include "roster/StructuralEdit.h"
#include "view/GameNames.h"
#include "view/Screen.h"

namespace gildmere {

// The Proficiencies window's Add... button, shown only where a member can be given a proficiency.
inline constexpr std::string_view kAddProficiencyButton = "cmdAddProficiency";

// Whether the save's layout keeps proficiencies as effects, so that one can be added.
bool proficienciesGrow(const Roster& r);

struct ProficiencyChoice {
    std::string id;  // the stats-list number ("90")
    std::string name;
    int most = 0;  // the most stars it may take
};

struct ProficiencyOffer {
    std::string refusal;  // why none can be added; empty when some can
    std::string heading;  // where the list comes from
    std::vector<ProficiencyChoice> rows;
    // One row of cells a row: name, most stars.
    std::vector<std::vector<std::string>> cells() const;
};

// What member `slot` may be given: the stats-list numbers 89 to 115 it lacks (queued ones count as
// had), up to 7 stars; with the game's WEAPPROF.2DA and a column for its class, only those the class
// may take (more than 0 stars), up to what it may take.
ProficiencyOffer proficiencyOffer(const Roster& r, int slot, const GameNames& names);

// The form's answer: the selected row (-1: none) and the stars typed.
struct ProficiencyAnswer {
    int row = -1;
    std::string stars;
};

// Why `answer` cannot be added ("Stars: "9" is not a number of stars from 0 to 3."), as the form
// says it while the player types; empty when it can.
std::string proficiencyProblem(const ProficiencyOffer& offer, const ProficiencyAnswer& answer);
// The edit of `answer` for member `slot`, checked by newProficiency; why not otherwise.
std::optional<std::string> proficiencyEdit(const ProficiencyOffer& offer, const ProficiencyAnswer& answer, int slot,
                                           StructuralEdit& edit);

// A queued proficiency shown as a row of the window: in the member's list as pending (no byte holds
// it; Save takes its stars into its edit), its box filled, shown and enabled. False when the window
// has no row left for it.
bool showPendingProficiency(Roster& r, Screen& s, const StructuralEdit& edit, const GameNames* names);

// The stars of the pending rows into their queued edits, as Save takes them.
std::vector<StructuralEdit> withPendingStars(const Roster& r, std::vector<StructuralEdit> edits);
// The pending rows taken out of the member lists (Close, Discard).
void dropPendingProficiencies(Roster& r);

}  // namespace gildmere
