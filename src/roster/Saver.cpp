#include "roster/Saver.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <span>

#include "platform/PathText.h"
#include "roster/ByteOrder.h"
#include "roster/Convert.h"
#include "roster/Layout.h"
#include "roster/Proficiencies.h"
#include "roster/ReadAhead.h"

namespace gildmere {

namespace {

// The bytes read at Open from exactly this position and width, if any.
const ReadRecord* findRead(const ReadState& read, std::int64_t position, int width) {
    for (auto it = read.log.rbegin(); it != read.log.rend(); ++it)
        if (it->position == position && it->bytes.size() == static_cast<std::size_t>(width)) return &*it;
    return nullptr;
}

std::int32_t valueOf(std::span<const std::uint8_t> bytes, ValueType type) {
    return type == ValueType::U8 ? bytes[0] : loadSignedLE(bytes);
}

// Adds a change for `width` bytes at `position` when they were read at Open, lie inside the file
// as it was then, and would change; true when it did.
bool addChange(const Roster& r, std::vector<FieldChange>& plan, std::int64_t position, ValueType type,
               std::int32_t value, std::string field) {
    const int width = widthOf(type);
    if (position < 0 || position + width > r.read.stamp.size) return false;
    const ReadRecord* read = findRead(r.read, position, width);
    if (!read) return false;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width));
    storeLE(value, bytes);
    if (bytes == read->bytes) return false;
    plan.push_back(
        {position, std::move(field), valueOf(read->bytes, type), valueOf(bytes, type), read->bytes, std::move(bytes)});
    return true;
}

// The stars of every proficiency the player edited, into each of its bytes: bits 0 to 2 change,
// the rest of each byte is kept. A proficiency counts as edited when its stars differ from those
// of its last byte, the one shown; its other bytes are then written too, and left alone otherwise.
void addProficiencyChanges(const Roster& r, int slot, std::vector<FieldChange>& plan) {
    const std::string prefix = numberToText(slot) + ".prof.";
    for (const Proficiency& p : r.proficiencies[slot]) {
        if (p.places.empty()) continue;
        const ReadRecord* shown = findRead(r.read, p.places.back(), 1);
        if (!shown || (shown->bytes[0] & kStarBits) == p.stars) continue;
        for (const std::int64_t place : p.places) {
            const ReadRecord* read = findRead(r.read, place, 1);
            if (!read || place + 1 > r.read.stamp.size) continue;
            const std::uint8_t old = read->bytes[0];
            const auto now = static_cast<std::uint8_t>((old & ~kStarBits) | (p.stars & kStarBits));
            if (now == old) continue;
            plan.push_back({place, prefix + p.id, old & kStarBits, now & kStarBits, {old}, {now}});
        }
    }
}

// Classifies a failed open: a path that is gone or is no longer a regular file (a folder now) is
// NotFound; anything else (no permission, a locked file, a removed medium) an I/O failure.
WriteStatus openFailure(const std::string& path) {
    std::error_code ec;
    const auto type = std::filesystem::status(pathFromUtf8(path), ec).type();
    if (type == std::filesystem::file_type::not_found) return WriteStatus::NotFound;
    if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::none &&
        type != std::filesystem::file_type::unknown)
        return WriteStatus::NotFound;
    return WriteStatus::IoFailure;
}

// Puts back the original bytes of the first `attempted` changes, last first, wherever the file no
// longer holds them (a write that failed may have written part of its field). True when the file
// holds them all again, synced.
bool restore(const std::vector<FieldChange>& plan, std::size_t attempted, SaveFileHandle& file, std::string& reason,
             bool& written) {
    bool ok = true;
    bool wrote = false;
    std::vector<std::uint8_t> now;
    for (std::size_t i = attempted; i-- > 0;) {
        const FieldChange& c = plan[i];
        now.resize(c.oldBytes.size());
        if (file.readAt(c.position, now) && now == c.oldBytes) continue;
        wrote = true;
        if (!file.writeAt(c.position, c.oldBytes)) {
            ok = false;
            reason = file.lastError();
        }
    }
    if (!ok) return false;
    written = true;
    if (wrote && !file.sync()) {
        reason = file.lastError();
        return false;
    }
    for (std::size_t i = 0; i < attempted; ++i) {
        const FieldChange& c = plan[i];
        now.resize(c.oldBytes.size());
        if (!file.readAt(c.position, now)) {
            reason = file.lastError();
            return false;
        }
        if (now != c.oldBytes) {
            reason = "the bytes read back differ";
            return false;
        }
    }
    return true;
}

// The check repeated after the backup, just before the first write: the open file is still the
// one read at Open (its identity, size and time), every byte read still holds what it held, and,
// last, the path still names that very file.
WriteStatus checkAgain(const Roster& r, FileSystem& fs, SaveFileHandle& file, std::string& reason) {
    return checkStillSame(
        fs, r.saveFile, file, r.read.stamp,
        [&r](SaveFileHandle& f, std::string& why) { return matchesRead(r.read, f, why); }, reason);
}

}  // namespace

bool matchesRead(const ReadState& read, SaveFileHandle& file, std::string& reason) {
    // The fields lie close together: read in windows of many, as the loader read them.
    ReadAhead windows(file, read.stamp.size);
    std::vector<std::uint8_t> now;
    for (const ReadRecord& rec : read.log) {
        now.resize(rec.bytes.size());
        if (!windows.readAt(rec.position, now)) {
            reason = windows.lastError();
            return false;
        }
        if (now != rec.bytes) return false;
    }
    return true;
}

WriteStatus checkStillSame(FileSystem& fs, const std::string& path, SaveFileHandle& file, const FileStamp& expected,
                           const SameBytes& sameBytes, std::string& reason) {
    const FileStamp now = file.stamp();
    if (now.size < 0) return reason = file.lastError(), WriteStatus::IoFailure;
    if (now != expected) return WriteStatus::Changed;
    if (!sameBytes(file, reason)) return reason.empty() ? WriteStatus::Changed : WriteStatus::IoFailure;
    // Last: the path still names this very file, not one put in its place by a rename, which would
    // leave the writes to a file no one reads.
    std::string error;
    auto named = fs.open(path, OpenMode::Read, error);
    if (!named) {
        reason = error;
        return openFailure(path);
    }
    const FileStamp there = named->stamp();
    named->close();
    if (there.size < 0) return reason = named->lastError(), WriteStatus::IoFailure;
    if (!there.sameFile(now)) return WriteStatus::Changed;
    return WriteStatus::Saved;
}

bool piecesMatchRead(const ReadState& read, std::int64_t at, std::span<const std::uint8_t> piece) {
    const std::int64_t end = at + static_cast<std::int64_t>(piece.size());
    for (const ReadRecord& rec : read.log) {
        const std::int64_t from = std::max(at, rec.position);
        const std::int64_t to = std::min(end, rec.position + static_cast<std::int64_t>(rec.bytes.size()));
        for (std::int64_t i = from; i < to; ++i)
            if (piece[static_cast<std::size_t>(i - at)] != rec.bytes[static_cast<std::size_t>(i - rec.position)])
                return false;
    }
    return true;
}

bool inParty(const Roster& r, int slot) {
    return slot >= 0 && slot < kSlots && r.read.partyCount && slot < std::min<int>(r.partyCount, kSlots);
}

NotWritable whyNotWritable(const Roster& r, int slot) {
    if (r.read.edition == Edition::Unknown) return NotWritable::UnknownEdition;
    if (!inParty(r, slot)) return NotWritable::OutsideParty;
    if (!r.read.PCOffset[slot] || !r.read.creSignature[slot]) return NotWritable::NoRecord;
    if (r.read.overlaps[slot]) return NotWritable::Overlaps;
    return NotWritable::None;
}

void WritePCs(const Roster& r, std::vector<FieldChange>& plan) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!memberWritable(r, slot)) continue;
        for (int row : kWriteOrder) {
            if (!r.read.fields[slot].test(row)) continue;
            const CreField& f = kCreFields[row];
            if (!f.written()) continue;
            const auto offset = f.offsetIn(r.read.edition);
            if (!offset) continue;
            const std::string name = numberToText(slot) + "." + std::string(f.rosterName);
            // Positions are PCOffset + offset in signed 32-bit arithmetic; an overflow was never read.
            const std::int64_t position = static_cast<std::int64_t>(r.PCOffset[slot]) + *offset;
            if (position > std::numeric_limits<std::int32_t>::max()) continue;
            if (!addChange(r, plan, position, f.type, fieldValue(r, f, slot), name) || f.copyOffset < 0) continue;
            // The copy (the gender's) follows the value when it changes, and only then: a copy
            // that differs from its value is the file's own business until the value is edited.
            const std::int64_t copy = static_cast<std::int64_t>(r.PCOffset[slot]) + f.copyOffset;
            if (copy <= std::numeric_limits<std::int32_t>::max())
                addChange(r, plan, copy, f.type, fieldValue(r, f, slot), name);
        }
        addProficiencyChanges(r, slot, plan);
    }
}

std::vector<FieldChange> planSave(const Roster& r, std::int32_t Savecp) {
    std::vector<FieldChange> plan;
    if (r.read.edition == Edition::Unknown) return plan;
    if (r.read.partyCP) addChange(r, plan, kGoldOffset, ValueType::I32, Savecp, "gold");
    if (r.read.reputation) addChange(r, plan, kReputationOffset, ValueType::I32, r.reputation, "reputation");
    WritePCs(r, plan);
    return plan;
}

WriteResult writeSave(const Roster& r, FileSystem& fs, std::int32_t Savecp, const BeforeWrite& beforeWrite) {
    WriteResult result;
    if (!r.fileOpen) return result;
    if (r.read.edition == Edition::Unknown) {
        result.status = WriteStatus::UnknownEdition;
        return result;
    }
    result.changes = planSave(r, Savecp);

    std::string error;
    auto file = fs.open(r.saveFile, OpenMode::ReadWriteExisting, error);
    if (!file) {
        result.status = openFailure(r.saveFile);
        result.reason = error;
        return result;
    }

    // Our fields sit at the offsets read at Open; if anything else wrote the file since, writing
    // them there could corrupt it.
    const FileStamp stamp = file->stamp();
    if (stamp.size < 0) {
        result.status = WriteStatus::IoFailure;
        result.reason = file->lastError();
        return result;
    }
    error.clear();
    if (stamp != r.read.stamp || !matchesRead(r.read, *file, error)) {
        result.status = error.empty() ? WriteStatus::Changed : WriteStatus::IoFailure;
        result.reason = error;
        return result;
    }

    if (!result.changes.empty() && beforeWrite && !beforeWrite(*file, stamp.size, error)) {
        result.status = WriteStatus::Stopped;
        result.reason = error;
        file->close();
        return result;
    }
    // The backup took time, in which the game could have written the file in place or put a new
    // one in its place: look again, as late as can be, with nothing written yet.
    if (!result.changes.empty()) {
        error.clear();
        if (const WriteStatus again = checkAgain(r, fs, *file, error); again != WriteStatus::Saved) {
            result.status = again;
            result.reason = error;
            result.checkedAfterBackup = true;
            file->close();
            return result;
        }
    }

    std::size_t attempted = 0;
    bool ok = true;
    for (const FieldChange& c : result.changes) {
        ++attempted;
        if (!file->writeAt(c.position, c.newBytes)) {
            ok = false;
            break;
        }
    }
    if (ok && attempted > 0 && !file->sync()) ok = false;
    if (!ok) {
        result.status = WriteStatus::IoFailure;
        result.reason = file->lastError();
        result.restored = restore(result.changes, attempted, *file, result.restoreReason, result.restoreWritten);
        if (result.restored) {
            const FileStamp after = file->stamp();
            if (after.size == stamp.size) result.stampAfterRestore = after;
        }
        file->close();
        return result;
    }
    const FileStamp after = file->stamp();
    if (after.size >= 0) result.stampAfterWrite = after;
    // The data is on the device once sync succeeded; a failing close cannot lose it.
    file->close();
    result.status = WriteStatus::Saved;
    return result;
}

void adoptSaved(ReadState& read, const WriteResult& saved) {
    if (!saved.ok()) return;
    for (const FieldChange& c : saved.changes) {
        const std::int64_t end = c.position + static_cast<std::int64_t>(c.newBytes.size());
        // A read may cover more or less than the field, or another slot's field at the same place.
        for (ReadRecord& rec : read.log) {
            const std::int64_t recEnd = rec.position + static_cast<std::int64_t>(rec.bytes.size());
            for (std::int64_t pos = std::max(c.position, rec.position); pos < std::min(end, recEnd); ++pos)
                rec.bytes[static_cast<std::size_t>(pos - rec.position)] =
                    c.newBytes[static_cast<std::size_t>(pos - c.position)];
        }
    }
    if (saved.changes.empty()) return;
    if (saved.stampAfterWrite)
        read.stamp = *saved.stampAfterWrite;
    else
        // In-place writes keep the size; a time no file has makes the next save refuse.
        read.stamp.mtimeNs = std::numeric_limits<std::int64_t>::min();
}

}  // namespace gildmere
