#include "cli/SetCommand.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>
#include <string>

#include "backup/SaveLock.h"
#include "cli/GameNames.h"
#include "cli/GrowAssignments.h"
#include "cli/OpenSave.h"
#include "cli/Usage.h"
#include "roster/Convert.h"
#include "roster/Layout.h"
#include "roster/Proficiencies.h"
#include "roster/Saver.h"
#include "startup/GrowCommand.h"
#include "startup/SaveCommand.h"
#include "view/MemoryScreen.h"
#include "view/View.h"

namespace gildmere::cli {

namespace {

struct Assignment {
    std::string target;  // "gold", "2.pcStr"
    std::string text;
    int slot = -1;            // -1: the gold or the reputation
    int row = -1;             // index into kCreFields; kReputationRow or kProficiencyRow
    std::string proficiency;  // the weapon class of SLOT.prof.ID
    std::size_t order = 0;    // its place on the command line
};

constexpr int kReputationRow = kCreFieldCount;
constexpr int kProficiencyRow = kCreFieldCount + 1;
constexpr std::string_view kProficiencyPrefix = "prof.";

// Splits TARGET=TEXT; nullopt when there is no "=" or nothing before it.
std::optional<Assignment> parseAssignment(const std::string& arg) {
    const auto eq = arg.find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    Assignment a;
    a.target = arg.substr(0, eq);
    a.text = arg.substr(eq + 1);
    return a;
}

// Resolves the target of `a` against the field table; the reason it names no editable field
// otherwise.
std::optional<std::string> resolveTarget(Assignment& a) {
    if (a.target == "gold" || a.target == "partyCP") return std::nullopt;
    if (a.target == "reputation") {
        a.row = kReputationRow;
        return std::nullopt;
    }
    const auto dot = a.target.find('.');
    const std::string slotText = a.target.substr(0, dot);
    const std::string name = dot == std::string::npos ? std::string() : a.target.substr(dot + 1);
    int slot = -1;
    const auto [end, ec] = std::from_chars(slotText.data(), slotText.data() + slotText.size(), slot);
    const bool proficiency = name.starts_with(kProficiencyPrefix) && name.size() > kProficiencyPrefix.size();
    const int row = proficiency ? kProficiencyRow : fieldIndex(name);
    const bool wholeList = name == "proficiencies" || name == "prof";
    if (dot == std::string::npos || slotText.empty() || ec != std::errc() || end != slotText.data() + slotText.size() ||
        (!wholeList && (row < 0 || (!proficiency && kCreFields[row].rosterName != name))))
        return "unknown field: " + a.target;
    if (slot < 0 || slot >= kSlots) return a.target + ": slot " + slotText + " is not a member slot (0 to 5)";
    if (wholeList) return a.target + ": the proficiencies are set one by one: SLOT.prof.ID=STARS";
    if (!proficiency && !kCreFields[row].editable()) return a.target + ": " + name + " is read-only";
    a.slot = slot;
    a.row = row;
    if (proficiency) a.proficiency = name.substr(kProficiencyPrefix.size());
    return std::nullopt;
}

// Why the file as read does not let `a` be written, if it does not.
std::optional<std::string> checkReadable(const Roster& r, const Assignment& a) {
    if (r.read.edition == Edition::Unknown)
        return a.target + ": " + notWritableReason(NotWritable::UnknownEdition) + "; nothing is written to it";
    if (a.row == kReputationRow) {
        if (!r.read.reputation) return a.target + ": the reputation was not read from this file";
        return std::nullopt;
    }
    if (a.slot < 0) {
        if (!r.read.partyCP) return a.target + ": the gold was not read from this file";
        return std::nullopt;
    }
    if (!r.read.partyCount || a.slot >= r.partyCount)
        return a.target + ": slot " + std::to_string(a.slot) + " is outside the party of " +
               (r.read.partyCount ? std::to_string(r.partyCount) : std::string("unknown size"));
    if (a.row == kProficiencyRow) {
        const Proficiency* p = findProficiency(r, a.slot, a.proficiency);
        if (!p) return a.target + ": member " + std::to_string(a.slot) + " has no proficiency " + a.proficiency;
        if (p->places.empty()) return a.target + ": the proficiency was not read from this file";
    } else if (!r.read.fields[a.slot].test(static_cast<std::size_t>(a.row))) {
        return a.target + ": the field was not read from this file";
    }
    if (const NotWritable why = whyNotWritable(r, a.slot); why != NotWritable::None)
        return a.target + ": member " + std::to_string(a.slot) + " is not written: " + notWritableReason(why);
    return std::nullopt;
}

// What a user does in the editor: select the member, type the text into the box, leave the box
// (an ability is held to 3 to 25 then). The reason the box's text cannot be stored, if it cannot.
std::optional<std::string> typeInto(Roster& r, MemoryScreen& screen, const Assignment& a) {
    if (a.row == kReputationRow) {
        screen.setText(TextItem::txtReputation, a.text);
        std::int32_t stored = 0;
        if (auto why = reputationFromBox(screen, r.reputation, stored)) return a.target + ": " + *why;
        return std::nullopt;
    }
    if (a.row == kProficiencyRow) {
        const Converted value = textToNumber(a.text, 0, kMaxStars, screen.decimalSeparator());
        if (!value.ok())
            return a.target + ": " +
                   conversionMessage("Proficiency " + a.proficiency + ":", a.text, 0, kMaxStars, value.error);
        findProficiency(r, a.slot, a.proficiency)->stars = static_cast<std::uint8_t>(value.value);
        return std::nullopt;
    }
    if (a.slot < 0) {
        screen.setText(TextItem::txtCash, a.text);
        std::int32_t gold = 0;
        return goldFromBox(screen, r.partyCP, gold);
    }
    ShowPC(r, screen, a.slot);
    screen.setBoxText(a.row, a.slot, a.text);
    abilityBoxLeft(r, screen, a.row, a.slot);
    // The dialog's own check: its other boxes still show the member's values and hold no edit.
    const CreField& f = kCreFields[a.row];
    if (const auto failure = checkDialogBoxes(r, screen, f.dialog, a.slot))
        return a.target + ": " + conversionMessage(f.label, failure->text, f.minValue(), f.maxValue(), failure->error);
    return std::nullopt;
}

// "0x0005a0 2.pcStr 16 -> 18"
std::string changeLine(const FieldChange& c) {
    char hex[16];
    const auto end = std::to_chars(hex, hex + sizeof hex, c.position, 16).ptr;
    std::string digits(hex, end);
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
    // The gold and the dwords the file holds unsigned are printed as such.
    auto shown = [&c](std::int32_t v) -> std::int64_t {
        if (c.field == "gold") return static_cast<std::uint32_t>(v);
        const auto dot = c.field.find('.');
        const int row = dot == std::string::npos ? -1 : fieldIndex(std::string_view(c.field).substr(dot + 1));
        return row >= 0 ? shownValue(kCreFields[row], v) : v;
    };
    return "0x" + digits + " " + c.field + " " + numberToText(shown(c.oldValue)) + " -> " +
           numberToText(shown(c.newValue));
}

// The value assignments and the structural edits in one rewrite of the file.
int saveWithEdits(Roster& roster, MemoryScreen& screen, BackupStore& backups, const std::vector<StructuralEdit>& edits,
                  bool dryRun, bool lockHeld, std::ostream& out, std::ostream& err) {
    const GrowResult saved = saveGrown(roster, screen, nativeFileSystem(), backups, edits, dryRun, lockHeld);
    if (!saved.ok()) {
        err << saved.message << '\n';
        const bool ioFailure = saved.step == GrowStep::WriteFailed || saved.step == GrowStep::BackupFailed ||
                               saved.status == WriteStatus::NotFound;
        return ioFailure ? kExitCannotRead : kExitRefused;
    }
    for (const FieldChange& c : saved.valueChanges) out << changeLine(c) << '\n';
    printChangeMap(saved.edit.changes, out);
    if (out.flush()) return kExitOk;
    if (dryRun) return kExitCannotRead;
    err << "the save was written, but the list of changes could not be printed\n";
    return kExitSavedUnreported;
}

}  // namespace

int runSet(const Args& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> path, game;
    bool dryRun = false;
    std::vector<Assignment> assignments, grows;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--dry-run") {
            dryRun = true;
        } else if (arg == "--game" && i + 1 < args.size() && !game) {
            game = args[++i];
        } else if (arg.starts_with("--")) {
            err << "unknown option: " << arg << '\n';
            return usageError(err);
        } else if (!path) {
            path = arg;
        } else if (auto a = parseAssignment(arg)) {
            a->order = i;
            (isGrowTarget(a->target) ? grows : assignments).push_back(std::move(*a));
        } else {
            err << "not an assignment: " << arg << '\n';
            return usageError(err);
        }
    }
    if (!path || (assignments.empty() && grows.empty())) return usageError(err);

    bool refused = false;
    for (Assignment& a : assignments) {
        if (auto why = resolveTarget(a)) {
            err << *why << '\n';
            refused = true;
        }
    }
    if (refused) return kExitRefused;
    // Two values for one field: which one the user meant is not ours to guess.
    for (std::size_t i = 0; i < assignments.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (assignments[i].slot == assignments[j].slot && assignments[i].row == assignments[j].row &&
                assignments[i].proficiency == assignments[j].proficiency) {
                err << "the same field twice: " << assignments[j].target << " and " << assignments[i].target << '\n';
                return usageError(err);
            }

    // One writer at a time: the lock is held from the read that the write depends on to the end
    // of the write. A dry run writes nothing and takes none.
    // The path is completed once; the lock, the journal, the backups and the file all follow from it.
    if (!namesASave(*path, err)) return kExitNotASave;
    const std::string full = fullSavePath(*path);
    BackupStore backups = BackupStore::fromEnvironment();
    std::optional<SaveLock> lock;
    if (!dryRun) {
        lock.emplace(SaveLock::acquire(backups, full));
        if (lock->state() == SaveLock::State::Busy) {
            err << "cannot save " << *path << ": " << kAnotherGildmereIsSaving << "; nothing was written\n";
            return kExitRefused;
        }
        // Never a write without the lock. Without a backup folder there is no lock to take, and the
        // save stops at its backup, which says so.
        if (!lock->held() && !backups.root().empty()) {
            err << notLockedMessage(*lock, backups, full) << '\n';
            return kExitCannotRead;
        }
    }
    const bool lockHeld = lock && lock->held();

    Roster roster;
    const Interrupted interrupted =
        dryRun ? Interrupted::LookOnly : (lockHeld ? Interrupted::LockHeld : Interrupted::TakeLock);
    if (const int code = openSave(full, roster, err, interrupted); code != kExitOk) return code;
    // What Open shows in the gold box.
    MemoryScreen screen;
    screen.setText(TextItem::txtCash, goldText(roster.partyCP));
    screen.setText(TextItem::txtReputation, roster.read.reputation ? reputationText(roster.reputation) : "");
    screen.setFileMenus(true);

    // A proficiency the member lacks is a new effect in the later editions' records.
    std::vector<std::pair<std::size_t, StructuralEdit>> ordered;
    for (auto a = assignments.begin(); a != assignments.end();) {
        if (a->row != kProficiencyRow || roster.read.edition != Edition::BaldursGate2 ||
            findProficiency(roster, a->slot, a->proficiency) || !inParty(roster, a->slot)) {
            ++a;
            continue;
        }
        StructuralEdit& e = ordered.emplace_back(a->order, StructuralEdit{}).second;
        if (auto why = parseNewProficiency(a->slot, a->proficiency, a->text, e)) {
            err << *why << '\n';
            refused = true;
        }
        a = assignments.erase(a);
    }
    if (!grows.empty()) {
        const auto names = gameDataFor(roster.saveFile, game, err);
        for (const Assignment& a : grows) {
            StructuralEdit& e = ordered.emplace_back(a.order, StructuralEdit{}).second;
            if (auto why = parseGrow(a.target, a.text, names.get(), e)) {
                err << *why << '\n';
                refused = true;
            }
        }
    }

    // The structural edits in the order the command line gives them.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<StructuralEdit> edits;
    for (auto& [order, e] : ordered) edits.push_back(std::move(e));

    // Every assignment is checked before anything is written.
    for (const Assignment& a : assignments) {
        auto why = checkReadable(roster, a);
        if (!why) why = typeInto(roster, screen, a);
        if (why) {
            err << *why << '\n';
            refused = true;
        }
    }
    if (refused) return kExitRefused;
    if (!edits.empty()) return saveWithEdits(roster, screen, backups, edits, dryRun, lockHeld, out, err);

    const SaveCommandResult saved = saveParty(roster, screen, nativeFileSystem(), backups, dryRun, lockHeld);
    if (!saved.ok()) {
        err << commandLineSaveMessage(saved, roster.saveFile) << '\n';
        const bool ioFailure =
            saved.step == SaveCommandStep::WriteFailed || saved.step == SaveCommandStep::BackupFailed ||
            (saved.step == SaveCommandStep::WriteRefused && saved.result.status == WriteStatus::NotFound);
        return ioFailure ? kExitCannotRead : kExitRefused;
    }
    for (const FieldChange& c : saved.result.changes) out << changeLine(c) << '\n';
    if (out.flush()) return kExitOk;
    if (dryRun) return kExitCannotRead;  // nothing was written either way
    err << "the save was written, but the list of changes could not be printed\n";
    return kExitSavedUnreported;
}

}  // namespace gildmere::cli
