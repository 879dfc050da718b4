#include "roster/RecordSplice.h"

#include <algorithm>
#include <string>

#include "roster/CharacterTables.h"

namespace gildmere {

namespace {

// Notes a field's new value, in the coordinates of the file before this splice; a field noted by an
// earlier splice keeps its first old value.
void note(ChangeMap& changes, std::string what, std::int64_t position, std::uint32_t oldValue, std::uint32_t newValue,
          bool offset, bool inRecord) {
    for (MovedField& m : changes.moved)
        if (m.position == position) {
            m.newValue = newValue;
            return;
        }
    changes.moved.push_back({std::move(what), position, oldValue, newValue, offset, inRecord});
}

}  // namespace

void putWord(Bytes& bytes, std::int64_t at, std::uint16_t v) {
    bytes[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(v);
    bytes[static_cast<std::size_t>(at + 1)] = static_cast<std::uint8_t>(v >> 8);
}

void putDword(Bytes& bytes, std::int64_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(at + i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::int64_t placeOf(const CharacterRecord& rec, TableKind kind) {
    std::int64_t at = rec.fixedSize;
    for (int k = 0; k < static_cast<int>(kind); ++k) {
        const RecordTable& t = rec.tables[static_cast<std::size_t>(k)];
        if (t.count > 0) at = t.offset + t.size();
    }
    return at;
}

std::int64_t entryPlace(const CharacterRecord& rec, TableKind kind, std::int64_t index) {
    const RecordTable& t = rec.table(kind);
    return (t.count > 0 ? t.offset : placeOf(rec, kind)) + index * t.entrySize;
}

void spliceEntry(Bytes& bytes, const SectionMap& map, const CharacterRecord& rec, TableKind kind, std::int64_t index,
                 std::span<const std::uint8_t> entry, ChangeMap& changes) {
    const RecordTable& t = rec.table(kind);
    const bool insert = !entry.empty();
    const std::int64_t n = t.entrySize;
    const std::int64_t inRecord = entryPlace(rec, kind, index);
    const std::int64_t at = rec.begin + inRecord;
    const std::int64_t delta = insert ? n : -n;
    // An offset moves when it points at or past the place (past the bytes taken out); 0 stays 0.
    auto moves = [&](std::int64_t v, std::int64_t place) { return v != 0 && (insert ? v >= place : v >= place + n); };
    auto shift = [&](std::int64_t field, const std::string& what, bool offset, bool ownRecord) {
        const std::uint32_t old = dwordAt(bytes, field);
        const auto now = static_cast<std::uint32_t>(static_cast<std::int64_t>(old) + delta);
        putDword(bytes, field, now);
        note(changes, what, field, old, now, offset, ownRecord);
    };

    shift(rec.ownerRecord + kPartyRecordSizeField, rec.owner + "'s record size", false, false);
    for (const CharacterRecord& other : map.records)
        if (moves(other.begin, at)) shift(other.ownerRecord + 0x04, other.owner + "'s record offset", true, false);
    for (const std::int64_t field : map.headerOffsets)
        if (moves(dwordAt(bytes, field), at)) shift(field, "header " + hexOffset(field), true, false);
    if (map.familiar > 0 && moves(dwordAt(bytes, map.familiar + 0x48), at))
        shift(map.familiar + 0x48, "familiar block's end", true, false);
    for (const RecordTable& u : rec.tables)
        if (u.kind != kind && moves(u.offset, inRecord))
            shift(rec.begin + u.offsetField, rec.owner + "'s " + std::string(tableName(u.kind)) + " offset", true,
                  true);
    const std::string own = rec.owner + "'s " + std::string(tableName(kind));
    if (t.countField >= 0) {
        const std::uint32_t count = dwordAt(bytes, rec.begin + t.countField);
        const std::uint32_t now = insert ? count + 1 : count - 1;
        putDword(bytes, rec.begin + t.countField, now);
        note(changes, own + " count", rec.begin + t.countField, count, now, false, true);
    }
    if (insert && t.count == 0 && t.offset != inRecord) {
        putDword(bytes, rec.begin + t.offsetField, static_cast<std::uint32_t>(inRecord));
        note(changes, own + " offset", rec.begin + t.offsetField, static_cast<std::uint32_t>(t.offset),
             static_cast<std::uint32_t>(inRecord), true, true);
    }

    const auto where = bytes.begin() + at;
    if (insert)
        bytes.insert(where, entry.begin(), entry.end());
    else
        bytes.erase(where, where + n);
    // Every field noted so far now lies where the splice put it.
    for (MovedField& m : changes.moved)
        if (insert ? m.position >= at : m.position >= at + n) m.position += delta;
    changes.splices.push_back({at, delta});
}

int slotIndex(const std::string& name, int slotWords) {
    if (slotWords == 40)
        for (std::size_t i = 0; i < kSlotNames.size(); ++i)
            if (kSlotNames[i] == name) return static_cast<int>(i);
    if (name.starts_with("slot") && name.size() > 4 && name.size() < 7 &&
        std::all_of(name.begin() + 4, name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const int i = std::stoi(name.substr(4));
        if (slotWords != 40 && i < slotWords - 2) return i;
    }
    return -1;
}

std::string slotName(int index, int slotWords) {
    if (slotWords == 40 && index >= 0 && index < static_cast<int>(kSlotNames.size()))
        return std::string(kSlotNames[static_cast<std::size_t>(index)]);
    return "slot" + std::to_string(index);
}

}  // namespace gildmere
