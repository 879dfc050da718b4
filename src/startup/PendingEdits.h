#pragma once
// The structural edits of the open save that wait for File > Save, kept beside the value edits:
// each is tried on the file's bytes when it is made (a refusal says why and queues nothing), the
// list windows show the tables as they will be after Save, and Save applies them all in one
// rewrite. Close and Discard drop them.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "roster/Roster.h"
#include "roster/StructuralEdit.h"

namespace gildmere {

struct PendingEdits {
    std::vector<StructuralEdit> edits;  // in the order they were made
    // The edited members' tables as the edits leave them.
    std::array<std::optional<MemberTables>, kSlots> tables{};
    // What the player should know of them (a row memorised past its slots).
    std::vector<std::string> notes;
    bool empty() const { return edits.empty(); }
    void clear() { *this = PendingEdits(); }
};

struct Program;

// Queues `edit` after the pending ones once all of them apply to the open save as it is on disk;
// otherwise a message gives the reason and nothing is queued. True when queued.
bool queueEdit(Program& p, const StructuralEdit& edit);

// Member `slot`'s tables as Save will leave them: the pending edits applied, else as read.
const MemberTables& pendingTables(const Program& p, int slot);

// Whether any edit waits for Save: a box's text, the gold or reputation, or a structural edit.
bool anyEditPending(const Program& p);

// The structural edits dropped (Close, Discard), and the proficiency rows they added.
void dropPendingEdits(Program& p);

}  // namespace gildmere
