// The Proficiencies window's Add...: the form over what the member may be given, the edit queued as
// gildmere-cli set's SLOT.prof.ID=STARS queues it, and the new row shown until Save.

#include "startup/Editor.h"
#include "startup/PendingEdits.h"

namespace gildmere {

void Editor::addProficiency() {
    Roster& r = program_.roster;
    const ProficiencyOffer offer = proficiencyOffer(r, r.curPC, program_.names);
    if (!offer.refusal.empty()) return program_.messages.show(offer.refusal);
    const std::optional<ProficiencyAnswer> answer = askProficiency_ ? askProficiency_(offer) : std::nullopt;
    if (!answer) return;
    StructuralEdit edit;
    if (auto why = proficiencyEdit(offer, *answer, r.curPC, edit)) return program_.messages.show(*why);
    if (!queueEdit(program_, edit)) return;
    showPendingProficiency(r, program_.screen, edit, &program_.names);
}

}  // namespace gildmere
