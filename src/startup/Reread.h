#pragma once
// The way forward when Save refuses because the file changed on disk: read the file again and apply
// the player's edits to it once more, each edit whose bytes the other program left as they were at
// Open; the others are named and the file's values kept. Or keep the edits on screen as they are.

#include <string>
#include <string_view>
#include <vector>

#include "roster/Roster.h"
#include "roster/Saver.h"
#include "startup/Commands.h"
#include "startup/SaveCommand.h"

namespace gildmere {

struct ReapplyPlan {
    std::vector<FieldChange> reapplied;  // applied again to the file as re-read
    std::vector<FieldChange> left;       // the other program changed them too: the file's values stay
};

// Sorts `edits` (changes planned against the file as read at Open) for `now`, the roster just read
// from the file as it is: an edit is applied again when its field is still read and writable at the
// same position and still holds there the bytes it held at Open.
ReapplyPlan planReapply(const std::vector<FieldChange>& edits, const Roster& now);

// Puts the re-applied edits into the roster (member values) and the gold and reputation boxes.
void applyEdits(Roster& r, Screen& s, const std::vector<FieldChange>& edits);

// The question asked when Save refuses because the file changed, and its two answers.
std::string changedFileQuestion(const std::string& saveFile);
inline constexpr std::string_view kRereadAnswer = "Re-read the file and apply my edits";
inline constexpr std::string_view kKeepAnswer = "Keep my edits on screen";

// What the re-read did: how many edits were applied again, and the ones left ("Imoen: Str").
std::string reapplyReport(const Roster& now, const ReapplyPlan& plan);

// Opens the save again, as File > Close and File > Open would, and applies `edits` once more where
// planReapply allows; a message says what was done. False when the file could not be read again
// (a message has said why).
bool rereadAndReapply(Program& p, const std::vector<FieldChange>& edits);

// File > Save's answer to a refusal because the file changed: asks changedFileQuestion and re-reads
// when the player chooses to.
void offerReread(Program& p, const SaveCommandResult& refused);

}  // namespace gildmere
