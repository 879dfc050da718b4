#pragma once
// The one way a character record grows or shrinks: bytes put in or taken out at one place inside
// one of its tables, with every stored offset and size that depends on them fixed, each noted in
// the change map.

#include <cstdint>
#include <span>
#include <vector>

#include "roster/SectionMap.h"
#include "roster/StructuralEdit.h"

namespace gildmere {

using Bytes = std::vector<std::uint8_t>;

void putWord(Bytes& bytes, std::int64_t at, std::uint16_t v);
void putDword(Bytes& bytes, std::int64_t at, std::uint32_t v);

// Where a table's first entry goes when it has none: just after the last non-empty table before it
// in the record's order (or the fixed part), from the record's start.
std::int64_t placeOf(const CharacterRecord& rec, TableKind kind);
// Where the table's entry `index` begins (index == count: just past its end), from the record's start.
std::int64_t entryPlace(const CharacterRecord& rec, TableKind kind, std::int64_t index);

// Puts `entry` in as entry `index` of table `kind` of `rec` (mapped from `bytes`), or with an empty
// `entry` takes out entry `index`: the table's count, the record's size in its party or other
// record, every record offset, header offset and the familiar block's end at or after the place,
// and the record's other table offsets at or after it move; a table given its first entry gets its
// place (placeOf). Every field changed is added to `changes`, with the splice.
void spliceEntry(Bytes& bytes, const SectionMap& map, const CharacterRecord& rec, TableKind kind, std::int64_t index,
                 std::span<const std::uint8_t> entry, ChangeMap& changes);

}  // namespace gildmere
