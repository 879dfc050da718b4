/*
 * Works out which proficiencies a member can still gain, turns the player's answer into a
 * StructuralEdit, and keeps the roster and the window in step while that edit waits. An offer is
 * built first, and an answer's row number only has meaning against that same offer. The waiting
 * proficiency sits in the member's own list with its pending flag set, so later offers count it as
 * already had. When the edits are taken, the stars are copied from those pending entries back into
 * them, matched by member and proficiency number; dropping the pending entries leaves the others
 * in their order.
 */
#include "view/NewProficiency.h"

#include <algorithm>
#include <map>

#include "roster/Convert.h"
#include "roster/Layout.h"
#include "roster/Proficiencies.h"
#include "view/BoxRows.h"
#include "view/View.h"

namespace gildmere {

namespace {
// The later editions' weapon classes, by stats-list number.
constexpr int kFirstWeaponClass = 89, kLastWeaponClass = 115;
}  // namespace

// Looks at the edition alone and not at whether a save is open, which is why proficiencyOffer
// tests fileOpen first.
bool proficienciesGrow(const Roster& r) { return r.read.edition == Edition::BaldursGate2; }

std::vector<std::vector<std::string>> ProficiencyOffer::cells() const {
    std::vector<std::vector<std::string>> out;
    for (const ProficiencyChoice& c : rows) out.push_back({c.name, numberToText(c.most)});
    return out;
}

// A non-empty refusal means nothing can be added. The early returns leave heading and rows empty,
// while the last refusal, for an empty list, keeps its heading.
ProficiencyOffer proficiencyOffer(const Roster& r, int slot, const GameNames& names) {
    ProficiencyOffer offer;
    if (!r.fileOpen || slot < 0 || slot >= kSlots) {
        offer.refusal = "No save is open.";
        return offer;
    }
    if (!proficienciesGrow(r)) {
        offer.refusal = "This save keeps a byte for every weapon class: all of them are listed already.";
        return offer;
    }
    // The slot was range-checked above, so the index is valid. Pending entries are in this list
    // too and use up window rows.
    const auto& had = r.proficiencies[static_cast<std::size_t>(slot)];
    if (had.size() >= static_cast<std::size_t>(kProficiencyRows)) {
        offer.refusal = "The window has no row left for another proficiency (it shows " +
                        numberToText(kProficiencyRows) + "); use gildmere-cli set's SLOT.prof.ID=STARS.";
        return offer;
    }
    // Ids are compared as text, so the numbers below go through std::to_string first: 90 matches
    // an entry whose id is "90".
    auto lacks = [&](const std::string& id) {
        return std::none_of(had.begin(), had.end(), [&](const Proficiency& p) { return p.id == id; });
    };
    auto shownName = [&](const std::string& id) {
        const LookedUpName name = names.proficiencyName(id);
        return name.text ? *name.text : proficiencyName(id);
    };
    // Stays empty both without game data and when the class has no limits to give; either way the
    // full range of weapon classes is offered instead.
    std::optional<std::map<int, int>> limits;
    if (gamedata::GameData* data = names.data()) {
        const std::int32_t cls = fieldValue(r, kCreFields[fieldIndex("pcClass")], slot);
        const std::int32_t kit = fieldValue(r, kCreFields[fieldIndex("pcKit")], slot);
        limits = data->proficiencyLimits(cls, kit);
    }
    if (limits) {
        offer.heading = "What this class may take, by the game's WEAPPROF.2DA:";
        // A limit of 0 hides the class. With limits {90: 2, 91: 0} and a member who already has
        // 90, no row is left and the refusal below is set.
        for (const auto& [id, most] : *limits)
            if (most > 0 && lacks(std::to_string(id)))
                offer.rows.push_back({std::to_string(id), shownName(std::to_string(id)), most});
    } else {
        offer.heading = names.any() ? "Every weapon class (WEAPPROF.2DA has no column for this class):"
                                    : "Every weapon class (without game data the class is not checked):";
        for (int id = kFirstWeaponClass; id <= kLastWeaponClass; ++id)
            if (lacks(std::to_string(id)))
                offer.rows.push_back({std::to_string(id), shownName(std::to_string(id)), kMaxStars});
    }
    if (offer.rows.empty()) offer.refusal = "The member has every proficiency its class may take.";
    return offer;
}

// Runs the same checks as the real edit, so the form's message cannot differ from the final
// answer. Slot 0 merely fills the parameter, and the edit built here is thrown away.
std::string proficiencyProblem(const ProficiencyOffer& offer, const ProficiencyAnswer& answer) {
    StructuralEdit edit;
    if (auto why = proficiencyEdit(offer, answer, 0, edit)) return *why;
    return {};
}

std::optional<std::string> proficiencyEdit(const ProficiencyOffer& offer, const ProficiencyAnswer& answer, int slot,
                                           StructuralEdit& edit) {
    // The negative test comes before the cast, since -1 (no selection) would turn into a huge
    // unsigned number.
    if (answer.row < 0 || static_cast<std::size_t>(answer.row) >= offer.rows.size())
        return std::string("Choose a weapon class in the list.");
    const ProficiencyChoice& c = offer.rows[static_cast<std::size_t>(answer.row)];
    if (auto why = newProficiency(slot, c.id, answer.stars, c.most, edit)) return "Stars: " + *why + ".";
    return std::nullopt;
}

bool showPendingProficiency(Roster& r, Screen& s, const StructuralEdit& edit, const GameNames* names) {
    const int slot = edit.member;
    if (slot < 0 || slot >= kSlots) return false;
    auto& list = r.proficiencies[static_cast<std::size_t>(slot)];
    if (list.size() >= static_cast<std::size_t>(kProficiencyRows)) return false;
    // The entry is added before the row is worked out, because the row comes from the new size: a
    // fourth entry has index 3.
    list.push_back({std::to_string(edit.proficiency), edit.stars, {}, true});
    const int row = proficiencyRow(static_cast<int>(list.size()) - 1);
    s.setBoxText(row, slot, numberToText(edit.stars));
    // The edit may belong to a member who is not on view; that member's box is filled but stays
    // hidden.
    s.setBoxVisible(row, slot, slot == r.curPC);
    s.setBoxReadOnly(row, slot, false);
    s.setBoxEnabled(row, slot, boxEnabled(r, row, slot));
    showProficiencyRows(r, s, r.curPC, names);
    return true;
}

std::vector<StructuralEdit> withPendingStars(const Roster& r, std::vector<StructuralEdit> edits) {
    for (StructuralEdit& e : edits) {
        if (e.kind != StructuralEdit::Kind::AddProficiency || e.member < 0 || e.member >= kSlots) continue;
        // Only a pending entry may overwrite the edit's stars; an edit with no such entry keeps
        // the stars it was queued with.
        if (const Proficiency* p = findProficiency(r, e.member, std::to_string(e.proficiency)); p && p->pending)
            e.stars = p->stars;
    }
    return edits;
}

void dropPendingProficiencies(Roster& r) {
    for (auto& list : r.proficiencies)
        list.erase(std::remove_if(list.begin(), list.end(), [](const Proficiency& p) { return p.pending; }),
                   list.end());
}

}  // namespace gildmere
