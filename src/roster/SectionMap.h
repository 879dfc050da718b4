#pragma once
// The map of a whole save held in memory: its header sections, the party and other records, their
// character records, and inside each character record its tables in order. A structural edit (a
// record that grows or shrinks) is made only on a file that tiles: its sections contiguous in the
// order the games write them (header, party records, their character records, other records, their
// character records, variables, journal, and in the later editions the familiar block and the two
// location lists), ending exactly at the end of the file; and each character record packed as the
// fixed part, known spells, memorisation rows, memorised spells, item slots, items, effects.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "roster/Roster.h"

namespace gildmere {

using ByteView = std::span<const std::uint8_t>;

// A character record's tables, in the order a packed record keeps them.
enum class TableKind : std::uint8_t { KnownSpells, Memorisation, MemorisedSpells, ItemSlots, Items, Effects };
inline constexpr int kTableKinds = 6;
std::string_view tableName(TableKind kind);  // "known spells"

struct RecordTable {
    TableKind kind = TableKind::KnownSpells;
    std::int64_t offsetField = 0;  // from the record's start
    std::int64_t countField = -1;  // from the record's start; -1: the slot table, of a fixed size
    std::int64_t offset = 0;       // as stored, from the record's start (0 in most empty tables)
    std::int64_t count = 0;
    std::int64_t entrySize = 0;
    std::int64_t size() const { return count * entrySize; }
};

struct CharacterRecord {
    std::string owner;              // "party member 2", "other character 7"
    int partySlot = -1;             // the party slot; -1 for another character
    std::int64_t ownerRecord = 0;   // where its party or other record starts
    std::int64_t begin = 0;         // from the file's start
    std::int64_t size = 0;          // as its party or other record stores it
    std::int64_t fixedSize = 0;     // the part before the tables
    int slotWords = 40;             // words in the slot table, the last two not slots
    std::uint8_t effectFormat = 0;  // byte 0x33: 0 for 0x30-byte entries, 1 for 0x108-byte ones
    std::array<RecordTable, kTableKinds> tables{};
    const RecordTable& table(TableKind k) const { return tables[static_cast<std::size_t>(k)]; }
    RecordTable& table(TableKind k) { return tables[static_cast<std::size_t>(k)]; }
};

struct FileSection {
    std::string name;  // "header", "party records", "variables", ...
    std::int64_t begin = 0, size = 0;
};

struct SectionMap {
    Edition edition = Edition::Unknown;
    bool creV9 = false;  // CRE V9.0 records (Icewind Dale)
    std::int64_t fileSize = 0;
    std::int64_t entryRecordSize = 0;         // one party or other record: 0x160, or 0x180 in Icewind Dale
    std::vector<FileSection> sections;        // in file order
    std::vector<CharacterRecord> records;     // the party's in slot order, then the others'
    std::vector<std::int64_t> headerOffsets;  // header dwords holding offsets of later sections
    std::int64_t familiar = -1;               // the familiar block's place, when the file has one
    std::string notTiling;                    // why a structural edit is refused; empty: the file tiles
    bool tiles() const { return notTiling.empty(); }
    // The record of party slot `slot`, or null.
    const CharacterRecord* partyRecord(int slot) const;
};

inline constexpr std::int64_t kPartyRecordSizeField = 0x08;  // the character record's size
inline constexpr std::int64_t kEffectFormatField = 0x33;

// Maps `file`, a save of `edition` (editionOf its name and signature). Never reads outside the
// bytes; a file that does not tile gets its first reason in `notTiling` and as much of the map as
// could be read. Only the first game's, the second's and its Enhanced Editions', and Icewind Dale's
// layouts (signatures GAMEV1.0, GAMEV1.1 and GAMEV2.0) tile.
SectionMap mapSections(ByteView file, Edition edition);

// Party member `slot`'s record and its tables, whether or not the file tiles: each table the record
// has must lie inside it. What an edit of an item where it lies needs; none, with `why`, otherwise.
std::optional<CharacterRecord> mapPartyRecord(ByteView file, Edition edition, int slot, std::string& why);

// Little-endian reads inside `file`; 0 past its end.
// An offset as the messages and the change map print it: "0x" and lower-case hex digits.
std::string hexOffset(std::int64_t v);
std::uint32_t dwordAt(ByteView file, std::int64_t at);
std::uint16_t wordAt(ByteView file, std::int64_t at);

}  // namespace gildmere
