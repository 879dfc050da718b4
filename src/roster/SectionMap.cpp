/*
 * Lays a saved game out as sections that follow one another without gaps from the header to the
 * last byte, or stores in notTiling why that cannot be done. mapSections fixes the sizes for the
 * edition, then feeds the header's tables in file order to a Tiler, whose cursor has to meet the
 * start of each non-empty section. For character records the Tiler first calls mapRecord, which
 * walks the tables inside a record with a cursor of its own. mapPartyRecord reaches a single
 * member's record through the same mapRecord, without asking that the file tile or that the tables
 * be packed.
 */
#include "roster/SectionMap.h"

#include <algorithm>
#include <optional>

namespace gildmere {

namespace {

constexpr std::int64_t kHeaderSize = 0xB4;
constexpr std::int64_t kPartyAt = 0x20, kPartyCount = 0x24, kOthersAt = 0x30, kOthersCount = 0x34;
constexpr std::int64_t kVariablesAt = 0x38, kVariablesCount = 0x3C, kJournalCount = 0x4C, kJournalAt = 0x50;
constexpr std::int64_t kUnknown48 = 0x48, kFamiliarAt = 0x68, kLocationsAt = 0x6C, kLocationsCount = 0x70;
constexpr std::int64_t kPocketAt = 0x78, kPocketCount = 0x7C;
constexpr std::int64_t kVariableSize = 0x54, kJournalEntrySize = 0x0C, kLocationSize = 0x0C;
constexpr std::int64_t kFamiliarSize = 0x190;
constexpr std::int64_t kRecordOffsetField = 0x04;
constexpr std::int64_t kSlotCountField = 0x7C;  // PST:EE: the slot table's size less one

// Where a record version keeps each table's offset and count, in TableKind order.
struct TablePlace {
    std::int64_t offsetField, countField, entrySize;
};
// Rows are indexed by the TableKind value, so their order has to match the enum. The -1 marks the
// item slots, which have no count field; the 0 is the effects' entry size, which mapRecord takes
// from the record's effect format.
constexpr std::array<TablePlace, kTableKinds> kV1Tables = {{{0x2A0, 0x2A4, 12},
                                                            {0x2A8, 0x2AC, 16},
                                                            {0x2B0, 0x2B4, 12},
                                                            {0x2B8, -1, 2},
                                                            {0x2BC, 0x2C0, 20},
                                                            {0x2C4, 0x2C8, 0}}};
constexpr std::int64_t kV9Shift = 0x68;  // CRE V9.0 keeps the same fields 0x68 bytes later
// The tables can start no earlier than this. Both sizes differ by the same shift as the fields:
// 0x2D4 + 0x68 = 0x33C.
constexpr std::int64_t kV1Fixed = 0x2D4, kV9Fixed = 0x33C;

// Subtracts the length from the file size instead of adding it to `at`, so a huge offset cannot
// overflow. In a file of 100 bytes a dword fits at 96 but not at 97.
bool inside(ByteView file, std::int64_t at, std::int64_t length) {
    return at >= 0 && length >= 0 && at <= static_cast<std::int64_t>(file.size()) - length;
}

// Reads one character record's tables and checks that they are packed in order (or, not
// `packed`, only that each lies inside the record).
std::string mapRecord(ByteView file, const SectionMap& map, CharacterRecord& rec, bool packed = true) {
    const std::string_view signature = map.creV9 ? "CRE V9.0" : "CRE V1.0";
    rec.fixedSize = map.creV9 ? kV9Fixed : kV1Fixed;
    // Comes before any look at the content: the signature comparison and the direct byte reads
    // below index the file unchecked and rely on the whole fixed part being there.
    if (rec.size < rec.fixedSize || !inside(file, rec.begin, rec.size))
        return rec.owner + "'s record (" + std::to_string(rec.size) + " bytes at " + hexOffset(rec.begin) +
               ") does not lie inside the file as a whole record";
    if (!std::equal(signature.begin(), signature.end(), file.begin() + rec.begin))
        return rec.owner + "'s record is not a " + std::string(signature) + " record";
    if (!map.creV9 && file[static_cast<std::size_t>(rec.begin + kSlotCountField)] != 0)
        return rec.owner + " keeps a slot table of another size (PST:EE), which Gildmere does not rewrite";
    rec.effectFormat = file[static_cast<std::size_t>(rec.begin + kEffectFormatField)];
    if (rec.effectFormat > 1) return rec.owner + "'s effects are of an unknown format";
    const std::int64_t shift = map.creV9 ? kV9Shift : 0;
    // Counted from the start of the record, not of the file, as are the table offsets it is
    // compared with.
    std::int64_t at = rec.fixedSize;
    for (int k = 0; k < kTableKinds; ++k) {
        const TablePlace& place = kV1Tables[static_cast<std::size_t>(k)];
        RecordTable& t = rec.tables[static_cast<std::size_t>(k)];
        t.kind = static_cast<TableKind>(k);
        t.offsetField = place.offsetField + shift;
        t.countField = place.countField < 0 ? -1 : place.countField + shift;
        t.entrySize = t.kind == TableKind::Effects ? (rec.effectFormat == 1 ? 0x108 : 0x30) : place.entrySize;
        t.offset = dwordAt(file, rec.begin + t.offsetField);
        // With no count stored, a zero offset is the sign that the record has no slot table;
        // otherwise its length is the fixed slotWords.
        if (t.kind == TableKind::ItemSlots)
            t.count = t.offset == 0 ? 0 : rec.slotWords;
        else
            t.count = dwordAt(file, rec.begin + t.countField);
        // Works only because the item slots come before the items in this loop, so their count is
        // already filled in.
        if (t.kind == TableKind::Items && t.count > 0 && rec.table(TableKind::ItemSlots).count == 0)
            return rec.owner + " has items but no slot table";
        // The offset of an empty table is not checked at all, and the cursor stays where it is.
        if (t.count == 0) continue;
        if (!packed) {
            // The offset is tested first so that the subtraction after it cannot go below zero.
            if (t.offset > rec.size || t.size() > rec.size - t.offset)
                return rec.owner + "'s " + std::string(tableName(t.kind)) + " do not lie inside the record";
            continue;
        }
        // In a V1.0 record the first table has to lie at 0x2D4; if it holds 2 entries of 12 bytes,
        // the next non-empty one has to lie at 0x2EC.
        if (t.offset != at)
            return rec.owner + "'s " + std::string(tableName(t.kind)) + " lie at " + hexOffset(t.offset) + ", not at " +
                   hexOffset(at) + " where the tables before them end";
        if (t.size() > rec.size - at)
            return rec.owner + "'s " + std::string(tableName(t.kind)) + " run past the end of the record";
        at += t.size();
    }
    // The cursor cannot have passed rec.size, since each table was checked against what was left,
    // so any difference is bytes that no table claims.
    if (packed && at != rec.size)
        return rec.owner + "'s record holds " + std::to_string(rec.size - at) + " bytes after its last table";
    // An empty string means success; both callers test for it.
    return {};
}

// Keeps at_ as the first byte not yet covered and moves it only when a section is accepted. It
// writes into the caller's map, which has to outlive it.
class Tiler {
public:
    Tiler(ByteView file, SectionMap& map) : file_(file), map_(map) {}
    // A section that must begin where the previous one ended; empty ones are passed over.
    bool next(std::string name, std::int64_t begin, std::int64_t size) {
        // Lets mapSections make its calls in a row without testing each result: after one failure
        // the rest do nothing, and the first reason is kept.
        if (!map_.tiles()) return false;
        // Tested before the position, so a table with no entries may carry any offset; it also
        // adds no entry to map_.sections.
        if (size == 0) return true;
        if (begin != at_) {
            map_.notTiling = "the " + name + " begin at " + hexOffset(begin) + ", not at " + hexOffset(at_) +
                             " where the section before them ends";
            return false;
        }
        if (!inside(file_, begin, size)) {
            map_.notTiling = "the " + name + " run past the end of the file";
            return false;
        }
        map_.sections.push_back({std::move(name), begin, size});
        at_ += size;
        return true;
    }
    // A header's list of records and their character records, which follow in the same order.
    void records(const std::string& what, const std::string& owner, std::int64_t offsetField, std::int64_t countField,
                 bool party) {
        const std::int64_t first = dwordAt(file_, offsetField), count = dwordAt(file_, countField);
        // Comes before the list is placed, so an absurd count is reported as a count and never
        // drives the loop below.
        if (count > 0x10000) {
            map_.notTiling = "the header counts " + std::to_string(count) + " " + what;
            return;
        }
        if (!next(what, first, count * map_.entryRecordSize)) return;
        for (std::int64_t i = 0; i < count; ++i) {
            CharacterRecord rec;
            rec.owner = owner + " " + std::to_string(i);
            // The -1 keeps characters outside the party from matching any slot in partyRecord.
            rec.partySlot = party ? static_cast<int>(i) : -1;
            rec.ownerRecord = first + i * map_.entryRecordSize;
            rec.begin = dwordAt(file_, rec.ownerRecord + kRecordOffsetField);
            rec.size = dwordAt(file_, rec.ownerRecord + kPartyRecordSizeField);
            // Such an entry has no record in the file. It is skipped, so `records` can be shorter
            // than the header's count and an index into it is not a slot number.
            if (rec.begin == 0 && rec.size == 0) continue;
            // mapRecord judges the record's own content, next its place in the file; only a record
            // that passes both is kept.
            if (const std::string why = mapRecord(file_, map_, rec); !why.empty()) {
                map_.notTiling = why;
                return;
            }
            if (!next(rec.owner + "'s record", rec.begin, rec.size)) return;
            map_.records.push_back(std::move(rec));
        }
    }
    std::int64_t at() const { return at_; }

private:
    ByteView file_;
    SectionMap& map_;
    std::int64_t at_ = 0;
};

}  // namespace

std::string_view tableName(TableKind kind) {
    switch (kind) {
        case TableKind::KnownSpells:
            return "known spells";
        case TableKind::Memorisation:
            return "memorisation rows";
        case TableKind::MemorisedSpells:
            return "memorised spells";
        case TableKind::ItemSlots:
            return "item slots";
        case TableKind::Items:
            return "items";
        case TableKind::Effects:
            return "effects";
    }
    return "tables";
}

// Reads little-endian whatever the machine's own byte order: 34 12 00 00 gives 0x1234. Outside the
// file it gives 0, which a caller cannot tell from a stored zero, so a count or offset read there
// looks like an empty or absent table.
std::uint32_t dwordAt(ByteView file, std::int64_t at) {
    if (!inside(file, at, 4)) return 0;
    const auto* b = file.data() + at;
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// Same byte order and same 0 outside the file as dwordAt.
std::uint16_t wordAt(ByteView file, std::int64_t at) {
    if (!inside(file, at, 2)) return 0;
    return static_cast<std::uint16_t>(file[static_cast<std::size_t>(at)] | file[static_cast<std::size_t>(at + 1)] << 8);
}

// Searches by slot because members without a record leave no entry; for those the result is null.
// The pointer leads into `records` and is good only while that vector is unchanged.
const CharacterRecord* SectionMap::partyRecord(int slot) const {
    for (const CharacterRecord& rec : records)
        if (rec.partySlot == slot) return &rec;
    return nullptr;
}

// On failure `why` holds the reason; on success mapRecord's empty string has cleared it. The local
// map is there only to carry creV9 to mapRecord.
std::optional<CharacterRecord> mapPartyRecord(ByteView file, Edition edition, int slot, std::string& why) {
    SectionMap map;
    map.creV9 = edition == Edition::IcewindDale;
    const std::int64_t recordSize = map.creV9 ? 0x180 : 0x160;
    if (edition == Edition::Unknown) return why = "it is not a save of an edition Gildmere knows", std::nullopt;
    if (slot < 0 || slot >= static_cast<std::int64_t>(dwordAt(file, kPartyCount)) || slot >= kSlots)
        return why = "no such party member", std::nullopt;
    CharacterRecord rec;
    rec.owner = "party member " + std::to_string(slot);
    rec.partySlot = slot;
    // The party list is an array of fixed-size entries: with 0x160 bytes each, slot 2 starts 0x2C0
    // after the list does.
    rec.ownerRecord = dwordAt(file, kPartyAt) + slot * recordSize;
    if (!inside(file, rec.ownerRecord, recordSize)) return why = "its party record lies outside the file", std::nullopt;
    rec.begin = dwordAt(file, rec.ownerRecord + kRecordOffsetField);
    rec.size = dwordAt(file, rec.ownerRecord + kPartyRecordSizeField);
    why = mapRecord(file, map, rec, false);
    if (!why.empty()) return std::nullopt;
    return rec;
}

SectionMap mapSections(ByteView file, Edition edition) {
    SectionMap map;
    map.edition = edition;
    map.fileSize = static_cast<std::int64_t>(file.size());
    // Takes fewer than 8 bytes from a very short file, which then matches no signature and is
    // turned down below.
    const std::string signature(file.begin(), file.begin() + std::min<std::size_t>(8, file.size()));
    const bool v2 = signature == "GAMEV2.0";
    // The signature and the edition have to agree: GAMEV2.0 goes with BaldursGate2 and with no
    // other edition, the V1 signatures with the rest.
    if (edition == Edition::Unknown || (!v2 && signature != "GAMEV1.0" && signature != "GAMEV1.1") ||
        (v2 != (edition == Edition::BaldursGate2))) {
        map.notTiling = "it is not a save of a layout Gildmere rewrites (signature \"" + signature + "\")";
        return map;
    }
    map.creV9 = edition == Edition::IcewindDale;
    // This and creV9 have to be set before tiler.records runs, which reads both through its
    // reference to the map.
    map.entryRecordSize = map.creV9 ? 0x180 : 0x160;
    Tiler tiler(file, map);
    if (!tiler.next("header", 0, kHeaderSize)) return map;
    // The header ends at 0xB4, so a non-empty party list has to begin there. Six entries of 0x160
    // bytes take 0x840, which puts the first member's record at 0x8F4.
    tiler.records("party records", "party member", kPartyAt, kPartyCount, true);
    tiler.records("other records", "other character", kOthersAt, kOthersCount, false);
    // The product is taken in 64 bits: a count of 0x4000000 gives 0x150000000 bytes and fails the
    // end-of-file test, where 32 bits would wrap to a smaller size.
    tiler.next("variables", dwordAt(file, kVariablesAt), std::int64_t{dwordAt(file, kVariablesCount)} * kVariableSize);
    tiler.next("journal", dwordAt(file, kJournalAt), std::int64_t{dwordAt(file, kJournalCount)} * kJournalEntrySize);
    // The party list's own offset field is not among these; a non-empty list can only begin right
    // after the header.
    map.headerOffsets = {kOthersAt, kVariablesAt, kJournalAt};
    if (v2) {
        // The later editions' familiar block (its dword at +0x48 is its end) and two location lists.
        if (const std::int64_t familiar = dwordAt(file, kFamiliarAt); familiar != 0) {
            map.familiar = familiar;
            tiler.next("familiar block", familiar, kFamiliarSize);
        }
        tiler.next("locations", dwordAt(file, kLocationsAt),
                   std::int64_t{dwordAt(file, kLocationsCount)} * kLocationSize);
        tiler.next("pocket-plane locations", dwordAt(file, kPocketAt),
                   std::int64_t{dwordAt(file, kPocketCount)} * kLocationSize);
        map.headerOffsets.insert(map.headerOffsets.end(), {kFamiliarAt, kLocationsAt, kPocketAt});
        // A value of all ones is taken as no offset, and the field is then left out.
        if (dwordAt(file, kUnknown48) != 0xFFFFFFFF) map.headerOffsets.push_back(kUnknown48);
    } else if (map.creV9) {
        // Icewind Dale's later offsets move when they are set and lie inside the file; what they
        // hold moves whole with the rest of the file's end.
        bool tailNamed = false;
        for (const std::int64_t field : {kFamiliarAt, kLocationsAt, kPocketAt}) {
            const std::int64_t at = dwordAt(file, field);
            if (at != 0 && at <= map.fileSize) map.headerOffsets.push_back(field);
            tailNamed = tailNamed || (at != 0 && at == tiler.at());
        }
        // The rest of the file is accepted as one section only when one of the three offsets
        // points exactly at the cursor. With the cursor at 0x9000 in a file of 0x9400 bytes, an
        // offset of 0x9000 gives a section of 0x400; without one, the check below reports those
        // bytes.
        if (map.tiles() && tailNamed && tiler.at() < map.fileSize)
            tiler.next("later sections", tiler.at(), map.fileSize - tiler.at());
    }
    if (map.tiles() && tiler.at() != map.fileSize)
        map.notTiling = "the file holds " + std::to_string(map.fileSize - tiler.at()) + " bytes after its last section";
    return map;
}

// Expects zero or more. The digits are put in front from the lowest up: 180 gives 4, then b, so
// "0xb4". Testing at the end of the loop makes zero come out as "0x0".
std::string hexOffset(std::int64_t v) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    do {
        out.insert(out.begin(), kDigits[v & 15]);
        v >>= 4;
    } while (v > 0);
    return "0x" + out;
}

}  // namespace gildmere
