#pragma once
// Edits that grow or shrink one character's record: give or take an item, learn or forget a spell,
// memorise one more copy or one less, add a proficiency effect; with them the in-place edits of an
// item entry (identified, charges). Applied as a pure function from the file's bytes to new bytes
// and a map of what moved, proven before anything is written: the new bytes tile, every table lies
// inside its record, every slot points at an item, and every byte outside the edited records is the
// old byte at its shifted place.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "roster/SectionMap.h"

namespace gildmere {

struct StructuralEdit {
    enum class Kind {
        AddItem,          // resref into `slot` (-1: the first empty inventory slot); charges, identified
        RemoveItem,       // the item in `slot`
        SetIdentified,    // the item in `slot`: `identified`
        SetCharges,       // the item in `slot`: the charges given in `charges`, the others kept
        LearnSpell,       // resref of `spellType` and `spellLevel` into the known spells
        ForgetSpell,      // resref's known entries and their memorised copies
        MemoriseSpell,    // one more copy of a known resref, at the end of its memorisation row
        UnmemoriseSpell,  // resref's last memorised copy
        AddProficiency,   // an opcode-233 effect: `proficiency` with `stars` (the later editions)
    };
    Kind kind = Kind::AddItem;
    int member = 0;  // the party slot
    std::string resref;
    int slot = -1;  // index into the slot table
    bool identified = true;
    std::array<std::optional<std::uint16_t>, 3> charges{};
    int spellType = 0;   // 0 priest, 1 wizard, 2 innate
    int spellLevel = 1;  // 1-based
    std::uint32_t proficiency = 0;
    std::uint8_t stars = 0;
};

// A table that grew or shrank, with where it starts in the old and the new file.
struct TableChange {
    std::string owner;  // "party member 2"
    TableKind kind = TableKind::Items;
    std::int64_t oldCount = 0, newCount = 0;
    std::int64_t oldBegin = 0, newBegin = 0;  // from the file's start
};
// A stored offset or size that an edit moved: where the field lies in the new file.
struct MovedField {
    std::string what;  // "header 0x38 (variables)", "party member 1's record offset"
    std::int64_t position = 0;
    std::uint32_t oldValue = 0, newValue = 0;
    bool offset = true;     // a file offset, moved as the bytes it points at; else a size
    bool inRecord = false;  // a field of an edited record (its tables' offsets and counts)
};
// Bytes put in (delta > 0) or taken out at `at` of the file as it was at that step.
struct Splice {
    std::int64_t at = 0, delta = 0;
};
struct ChangeMap {
    std::vector<TableChange> tables;
    std::vector<MovedField> moved;
    std::vector<Splice> splices;       // in the order they were made
    std::vector<std::string> inPlace;  // "party member 0: inventory3 identified"
    // What the player should know: a memorisation row holding more copies than it has slots.
    std::vector<std::string> notes;
    std::int64_t oldSize = 0, newSize = 0;
};

struct EditResult {
    std::string refusal;  // why the edits cannot apply; empty when they did
    std::vector<std::uint8_t> bytes;
    ChangeMap changes;
    std::vector<int> members;  // the party slots whose records were edited
    bool ok() const { return refusal.empty(); }
};

// Applies `edits` in order to `file`, a save of `edition`, and proves the result (proveEdit). A
// refusal names the first edit that cannot apply and why; nothing of the others is kept then.
EditResult applyEdits(ByteView file, Edition edition, const std::vector<StructuralEdit>& edits);

// The proof of an edit: `after` tiles with as many records as `before`, every slot word of the
// edited records is empty or points at an item, and every byte of `before` outside the records of
// `members` equals its byte in `after` at its shifted place, but for the fields in `changes.moved`,
// which hold their old value shifted. The reason it fails; empty when it holds.
std::string proveEdit(ByteView before, ByteView after, Edition edition, const ChangeMap& changes,
                      const std::vector<int>& members);

// The slot table's index of a slot name as `show` names it ("inventory3", "slot12"), or -1.
int slotIndex(const std::string& name, int slotWords);
// The name `show` gives slot `index` of a table of `slotWords` words.
std::string slotName(int index, int slotWords);

}  // namespace gildmere
