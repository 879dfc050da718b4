/*
 * Tries each structural edit on the save's bytes in memory before it joins the queue, so that the
 * queued edits are known to apply together. queueEdit reads the open file, runs the old edits and
 * the new one over it, and has the edited members' tables read back from the result through an
 * in-memory file. pendingTables hands those tables out, while the roster's own tables stay as they
 * were read.
 */
#include "startup/PendingEdits.h"

#include <algorithm>
#include <cstring>

#include "roster/CharacterTables.h"
#include "roster/Layout.h"
#include "roster/Saver.h"
#include "roster/SectionMap.h"
#include "startup/Commands.h"
#include "view/NewProficiency.h"
#include "view/View.h"

namespace gildmere {

namespace {

// The new bytes, read as a file, for the table reader.
class BytesFile final : public SaveFileHandle {
public:
    // Keeps a reference, so `bytes` must outlive this object.
    explicit BytesFile(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    FileStamp stamp() override {
        FileStamp s;
        s.size = static_cast<std::int64_t>(bytes_.size());
        return s;
    }
    bool readAt(std::int64_t pos, std::span<std::uint8_t> out) override {
        // A read that passes the end fails as a whole: 4 bytes at 98 of 100 would end at 102, and
        // nothing is copied.
        if (pos < 0 || pos + static_cast<std::int64_t>(out.size()) > static_cast<std::int64_t>(bytes_.size()))
            return false;
        std::memcpy(out.data(), bytes_.data() + pos, out.size());
        return true;
    }
    bool writeAt(std::int64_t, std::span<const std::uint8_t>) override { return false; }
    bool sync() override { return true; }
    bool close() override { return true; }
    std::string lastError() const override { return "read only"; }

private:
    const std::vector<std::uint8_t>& bytes_;
};

// The open save read whole, when it is still the file that was opened; else `why`.
std::optional<std::vector<std::uint8_t>> readOpenSave(Program& p, std::string& why) {
    const Roster& r = p.roster;
    auto file = p.files.open(r.saveFile, OpenMode::Read, why);
    if (!file) return std::nullopt;
    const FileStamp stamp = file->stamp();
    // A negative size becomes 0, since the cast would make it a huge length.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<std::int64_t>(stamp.size, 0)));
    if (stamp != r.read.stamp || (!bytes.empty() && !file->readAt(0, bytes)) || !piecesMatchRead(r.read, 0, bytes)) {
        why = "the file has changed since it was opened; save or close it and open it again";
        return std::nullopt;
    }
    return bytes;
}

// Member `slot`'s tables read from `bytes`, as Open reads them.
MemberTables tablesIn(const Roster& r, const std::vector<std::uint8_t>& bytes, int slot) {
    Roster scratch;
    scratch.game = r.game;
    scratch.read.edition = r.read.edition;
    scratch.read.stamp.size = static_cast<std::int64_t>(bytes.size());
    scratch.tables[slot].ownName = r.tables[slot].ownName;
    const std::int64_t record = kPartyBlock + slot * layoutOf(r.game).partyRecordSize;
    // The record's place comes from the new bytes, not from the roster, because an edit may have
    // moved it.
    scratch.PCOffset[slot] = static_cast<std::int32_t>(dwordAt(bytes, record + 4));
    scratch.read.PCOffset[slot] = true;
    BytesFile file(bytes);
    readCharacterTables(scratch, file, slot, record);
    return scratch.tables[slot];
}

}  // namespace

bool queueEdit(Program& p, const StructuralEdit& edit) {
    const Roster& r = p.roster;
    if (!r.fileOpen) return false;
    std::string why;
    // The edits are tried on a copy of the queue, from the first one on, because a later edit may
    // rest on what an earlier one did. `p.pending` changes only after they have all applied.
    std::vector<StructuralEdit> edits = p.pending.edits;
    edits.push_back(edit);
    EditResult result;
    if (const auto bytes = readOpenSave(p, why)) {
        result = applyEdits(*bytes, r.read.edition, edits);
        why = result.refusal;
    }
    if (!why.empty()) {
        p.messages.show("This edit cannot be made: " + why + ". Nothing was changed.");
        return false;
    }
    p.pending.edits = std::move(edits);
    p.pending.notes = result.changes.notes;
    for (int slot : result.members)
        if (slot >= 0 && slot < kSlots) p.pending.tables[slot] = tablesIn(r, result.bytes, slot);
    // The status line's "Saved..." is out of date once an edit waits.
    p.screen.setStatus({});
    return true;
}

const MemberTables& pendingTables(const Program& p, int slot) {
    // The reference returned points into `p`, so a later queueEdit or dropPendingEdits can change
    // or end what it refers to.
    const auto& edited = p.pending.tables[slot];
    return edited ? *edited : p.roster.tables[slot];
}

void dropPendingEdits(Program& p) {
    p.pending.clear();
    dropPendingProficiencies(p.roster);
}

bool anyEditPending(const Program& p) {
    return p.roster.fileOpen && (!p.pending.empty() || editPending(p.roster, p.screen));
}

}  // namespace gildmere
