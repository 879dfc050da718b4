/*
 * Writes a save whose records change length, then tells the player what grew. saveGrown keeps the
 * bytes it read from disk unchanged in one buffer, as the yardstick for later checks, and makes
 * the edits in a copy. A failure returns early with a step and a message, so a caller tests ok()
 * and shows the message. SaveGrownGame adds the editor's side: it words the status with
 * grownStatus and opens the file again, because the roster's offsets no longer fit it.
 */
#include "startup/GrowCommand.h"

#include <algorithm>
#include <map>
#include <optional>

#include "backup/NewFile.h"
#include "backup/Replace.h"
#include "backup/SaveLock.h"
#include "startup/Commands.h"
#include "startup/Recovery.h"
#include "startup/RestoreCommand.h"
#include "startup/SaveCommand.h"
#include "view/NewProficiency.h"
#include "view/View.h"

namespace gildmere {

namespace {

GrowResult refused(GrowResult out, GrowStep step, std::string message) {
    out.step = step;
    out.message = std::move(message);
    return out;
}

// The write's failure in Save's words.
GrowResult failedWrite(GrowResult out, WriteStatus status, const std::string& reason, const std::string& saveFile) {
    WriteResult w;
    w.status = status;
    w.reason = reason;
    out.status = status;
    const bool refusal =
        status == WriteStatus::Changed || status == WriteStatus::NotFound || status == WriteStatus::Busy;
    return refused(std::move(out), refusal ? GrowStep::WriteRefused : GrowStep::WriteFailed,
                   saveFailureMessage(w, saveFile));
}

// `size` must not be negative, since the cast would turn it into a huge length; saveGrown checks
// that before it calls. An empty file succeeds without a read.
bool readWhole(SaveFileHandle& file, std::int64_t size, std::vector<std::uint8_t>& bytes) {
    bytes.resize(static_cast<std::size_t>(size));
    return size == 0 || file.readAt(0, bytes);
}

}  // namespace

GrowResult saveGrown(Roster& r, Screen& s, FileSystem& files, BackupStore& backups,
                     const std::vector<StructuralEdit>& edits, bool dryRun, bool lockHeld) {
    GrowResult out;
    // The value edits as Save plans them: boxes stored back, the gold and reputation converted.
    const SaveCommandResult values = saveParty(r, s, files, backups, true);
    if (!values.ok()) return refused(std::move(out), GrowStep::EditRefused, values.message);
    out.valueChanges = values.result.changes;

    // Declared outside the block so that the lock object lives until the function returns, past
    // the last check and the rename. With `lockHeld` the caller has the lock already, so none is
    // acquired here.
    std::optional<SaveLock> lock;
    if (!dryRun && !lockHeld) {
        lock.emplace(SaveLock::acquire(backups, r.saveFile));
        if (lock->state() == SaveLock::State::Busy)
            return failedWrite(std::move(out), WriteStatus::Busy, {}, r.saveFile);
        // A lock that could not be had stops the save only where there is a backup root; with an
        // empty root the save goes on without one.
        if (!lock->held() && !backups.root().empty())
            return refused(std::move(out), GrowStep::WriteFailed, notLockedMessage(*lock, backups, r.saveFile));
    }
    // Recovery may finish an earlier save and so alter the file; it has to run before the file is
    // opened and compared below.
    if (!dryRun) {
        out.recovery = recoverSave(backups, r.saveFile, files);
        if (out.recovery.status == RecoveryStatus::Failed)
            return refused(std::move(out), GrowStep::WriteFailed,
                           recoveryMessage(out.recovery, r.saveFile) + " Nothing was written.");
    }

    const std::string head = "Cannot save \"" + r.saveFile + "\": ";
    std::string target, reason;
    if (!resolveSave(r.saveFile, target, reason))
        return failedWrite(std::move(out), WriteStatus::NotFound, reason, r.saveFile);
    const SaveFacts facts = factsOf(target);
    if (std::string links = hardLinkRefusal(facts); !links.empty())
        return refused(std::move(out), GrowStep::WriteRefused, head + links + ". Nothing was written.");

    // The file as it is now must be the one read, byte for byte where it was read.
    auto current = files.open(target, dryRun ? OpenMode::Read : OpenMode::ReadWriteExisting, reason);
    if (!current) return failedWrite(std::move(out), WriteStatus::NotFound, reason, r.saveFile);
    const FileStamp stamp = current->stamp();
    if (stamp.size < 0) return failedWrite(std::move(out), WriteStatus::IoFailure, current->lastError(), r.saveFile);
    std::vector<std::uint8_t> read;
    if (stamp != r.read.stamp) return failedWrite(std::move(out), WriteStatus::Changed, {}, r.saveFile);
    if (!readWhole(*current, stamp.size, read))
        return failedWrite(std::move(out), WriteStatus::IoFailure, current->lastError(), r.saveFile);
    if (!piecesMatchRead(r.read, 0, read)) return failedWrite(std::move(out), WriteStatus::Changed, {}, r.saveFile);

    // The value edits first, in place, then the structural ones on the result.
    std::vector<std::uint8_t> base = read;
    // Positions count from the start of the old file, so these bytes must go in before an
    // insertion shifts them: after 20 bytes inserted at 500, a value at 1000 would lie at 1020.
    for (const FieldChange& c : out.valueChanges)
        std::copy(c.newBytes.begin(), c.newBytes.end(), base.begin() + c.position);
    // A proficiency added in the window takes the stars its box holds now.
    out.edit = applyEdits(base, r.read.edition, withPendingStars(r, edits));
    if (!out.edit.ok())
        return refused(std::move(out), GrowStep::Refused, head + out.edit.refusal + ". Nothing was written.");
    if (dryRun) return out;

    ++r.fileNum;
    // Lets the copy be compared with `read` piece by piece, so that the backup holds the bytes the
    // edits were based on. A piece must lie within `read`, as std::equal checks no bounds there.
    const CopyCheck asRead = [&read](std::int64_t at, std::span<const std::uint8_t> piece) {
        return std::equal(piece.begin(), piece.end(), read.begin() + at);
    };
    out.backup = backups.copy(r.saveFile, *current, stamp.size, asRead);
    if (!out.backup.ok()) {
        if (out.backup.status == BackupStatus::Changed)
            return failedWrite(std::move(out), WriteStatus::Changed, {}, r.saveFile);
        return refused(std::move(out), GrowStep::BackupFailed, backupFailureMessage(out.backup, r.saveFile));
    }

    removeLeftoversBeside(target);
    NewFile file(files);
    keepFacts(file, facts);
    if (!file.create(target) || !file.write(out.edit.bytes))
        return failedWrite(std::move(out), WriteStatus::IoFailure, file.error(), r.saveFile);
    // Reads the save again and compares the whole of it with `read`. A failed read fills `why`; a
    // mere difference returns false and leaves `why` as it was.
    const SameBytes asRelied = [&read, &stamp](SaveFileHandle& f, std::string& why) {
        std::vector<std::uint8_t> now;
        if (!readWhole(f, stamp.size, now)) return why = f.lastError(), false;
        return now == read;
    };
    if (const WriteStatus put = putInPlace(file, files, target, current.get(), stamp, asRelied, reason);
        put != WriteStatus::Saved)
        return failedWrite(std::move(out), put, reason, r.saveFile);
    // Pruning waits until the new file is in place, so a save that fails earlier prunes nothing.
    backups.prune(r.saveFile, out.backup.id);
    return out;
}

std::string grownStatus(const GrowResult& saved, const Roster& r, const GameNames* names) {
    // "2 items added to Imoen", one phrase per member and table.
    std::map<std::pair<std::string, int>, std::int64_t> growth;
    for (const TableChange& t : saved.edit.changes.tables)
        growth[{t.owner, static_cast<int>(t.kind)}] += t.newCount - t.oldCount;
    std::vector<std::string> phrases;
    for (const auto& [key, n] : growth) {
        if (n == 0) continue;
        std::string who = key.first;
        constexpr std::string_view kParty = "party member ";
        if (who.starts_with(kParty)) {
            // The member as the windows name it; one without a name by its place, counted from 1.
            const int slot = std::stoi(who.substr(kParty.size()));
            const std::string name = slot >= 0 && slot < kSlots ? memberName(r, slot, names) : "";
            who = name.empty() ? "member " + std::to_string(slot + 1) : name;
        }
        // The effects that grow are the proficiencies Add... and SLOT.prof.ID=S give.
        const auto kind = static_cast<TableKind>(key.second);
        std::string what = kind == TableKind::Effects ? "proficiency effects" : std::string(tableName(kind));
        const std::int64_t count = n < 0 ? -n : n;
        // A count of one drops the plural s: "1 items" becomes "1 item".
        if (count == 1 && what.ends_with('s')) what.pop_back();
        phrases.push_back(std::to_string(count) + " " + what + (n > 0 ? " added to " : " taken from ") + who);
    }
    for (const std::string& line : saved.edit.changes.inPlace) phrases.push_back(line);
    for (const std::string& line : saved.edit.changes.notes) phrases.push_back("note: " + line);
    std::string text = "Saved";
    for (std::size_t i = 0; i < phrases.size(); ++i) text += (i ? "; " : ": ") + phrases[i];
    const std::int64_t delta = saved.edit.changes.newSize - saved.edit.changes.oldSize;
    if (delta != 0)
        text += std::string("; the file ") + (delta > 0 ? "grew" : "shrank") + " by " +
                std::to_string(delta > 0 ? delta : -delta) + " bytes";
    if (!saved.valueChanges.empty())
        text +=
            "; " + std::to_string(saved.valueChanges.size()) + (saved.valueChanges.size() == 1 ? " value" : " values");
    if (saved.backup.ok()) text += "; the file as it was is backup " + backupNumber(saved.backup.id);
    return text + ".";
}

bool SaveGrownGame(Program& p, const std::vector<StructuralEdit>& edits) {
    if (!p.roster.fileOpen) return false;
    const GrowResult saved = saveGrown(p.roster, p.screen, p.files, p.backups, edits);
    if (!saved.ok()) {
        p.messages.show(saved.message);
        return false;
    }
    // Every offset after the edited records moved: what was read at Open is read again.
    const std::string status = grownStatus(saved, p.roster, &p.names);
    // Path and member are copied before the roster is closed and loaded anew. OpenSaveGameFile
    // refuses while a file is open, so CloseGame must come first.
    const std::string path = p.roster.saveFile;
    const int shown = p.roster.curPC;
    CloseGame(p);
    if (!OpenSaveGameFile(p, path)) return true;  // saved; Open has said why it cannot show it
    // Opening already shows member 0, so only a later one needs showing again, and only if the
    // party still reaches that far. The status is set last because opening clears the status line.
    if (shown > 0 && shown < p.roster.partyCount) ShowPC(p.roster, p.screen, shown);
    p.screen.setStatus(status);
    return true;
}

}  // namespace gildmere
