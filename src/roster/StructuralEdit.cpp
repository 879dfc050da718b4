/*
 * Applies a list of edits to characters' records in a save held as bytes, and returns the new
 * bytes with a map of what moved, or the reason for a refusal. applyEdits maps the bytes, finds
 * the member's record and hands both to an Editor, which makes at most one splice. That splice
 * leaves the map out of date, so the bytes are mapped anew before the next step. The outcome
 * string steers the loop: empty for done, a refusal to stop, kAgain to run the same edit once
 * more. A list of in-place edits on a file that does not tile goes through applyInPlace instead,
 * with the same Editor and no splices. Either way the result is compared with the input before it
 * is returned as good.
 */
#include "roster/StructuralEdit.h"

#include <algorithm>
#include <cctype>

#include "roster/RecordSplice.h"

namespace gildmere {

namespace {

constexpr std::int64_t kItemSize = 20, kKnownSize = 12, kMemorisedSize = 12, kRowSize = 16;
// The word of a slot that holds no item. As it is also the highest 16-bit value, no item may have
// this index: addItem stops at 65535 items, whose indices run from 0 to 65534.
constexpr std::uint16_t kEmptySlot = 0xFFFF;
// These slot indices, and those on the next line, hold only for a slot table of 40 words; addItem
// and selectedSlot check slotWords before they use them.
constexpr int kFirstInventory = 21, kLastInventory = 36;  // inventory1 ... inventory16
constexpr int kFirstWeapon = 9, kFirstQuiver = 13, kMagicWeapon = 37;
constexpr std::uint32_t kProficiencyOpcode = 233;

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char above 0x7F can be.
std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A name of eight characters has no terminating zero, so the loop ends at eight bytes or at the
// first zero. Nothing here checks the bounds: the entry at `at` must lie inside `b`.
std::string resrefAt(ByteView b, std::int64_t at) {
    std::string text;
    for (std::int64_t i = at; i < at + 8 && b[static_cast<std::size_t>(i)] != 0; ++i)
        text += static_cast<char>(b[static_cast<std::size_t>(i)]);
    return text;
}

// Case is ignored on both sides, so a name typed in lower case finds an entry stored in upper
// case, and a spell known in one case is not learnt again in another.
bool sameResref(ByteView b, std::int64_t at, const std::string& resref) {
    return upper(resrefAt(b, at)) == upper(resref);
}

// Fills the rest of the eight bytes with zeros. A longer name would be cut without notice, so
// addItem and learn refuse one before they come here. `entry` must have at least eight bytes.
void putResref(Bytes& entry, const std::string& resref) {
    for (std::size_t i = 0; i < 8; ++i) entry[i] = i < resref.size() ? static_cast<std::uint8_t>(resref[i]) : 0;
}

// One edit on the bytes as they are now; the reason it cannot apply, or empty.
class Editor {
public:
    // Keeps references only, so all four must outlive the Editor, and `map` and `rec` must
    // describe `bytes` as they are now. After a splice they no longer do: each edit therefore
    // splices last and at most once. Each edit also makes its refusals before its first write, so
    // a refused edit leaves the bytes as it found them.
    Editor(Bytes& bytes, const SectionMap& map, const CharacterRecord& rec, ChangeMap& changes)
        : bytes_(bytes), map_(map), rec_(rec), changes_(changes) {}

    std::string apply(const StructuralEdit& e) {
        switch (e.kind) {
            case StructuralEdit::Kind::AddItem:
                return addItem(e);
            case StructuralEdit::Kind::RemoveItem:
                return removeItem(e);
            case StructuralEdit::Kind::SetIdentified:
            case StructuralEdit::Kind::SetCharges:
                return changeItem(e);
            case StructuralEdit::Kind::LearnSpell:
                return learn(e);
            case StructuralEdit::Kind::ForgetSpell:
                return forget(e);
            case StructuralEdit::Kind::MemoriseSpell:
                return memorise(e);
            case StructuralEdit::Kind::UnmemoriseSpell:
                return unmemorise(e);
            case StructuralEdit::Kind::AddProficiency:
                return addProficiency(e);
        }
        // Reached only by a value that is none of the enumerators, since each of them returns from
        // the switch.
        return "unknown edit";
    }

private:
    // Turns an entry's place within the record into one from the file's start, which is what the
    // reads and writes on bytes_ take.
    std::int64_t at(TableKind k, std::int64_t index) const { return rec_.begin + entryPlace(rec_, k, index); }
    std::uint16_t slotWord(int i) const { return wordAt(bytes_, at(TableKind::ItemSlots, i)); }
    int slots() const { return rec_.slotWords - 2; }  // the last two words are the selected weapon and its ability
    std::string slotText(int i) const { return slotName(i, rec_.slotWords); }

    // The slot the selected-weapon word names, or -1 (the fist, 1000, or a value of no slot): 0 to 3
    // the weapon slots; -24 to -21 the quivers (a launcher firing from them); -1 the magic weapon.
    int selectedSlot() const {
        // Tables of another size do not have these slot numbers, so no slot counts as selected in
        // them.
        if (rec_.slotWords != 40) return -1;
        // The word is stored unsigned but means a signed number: 0xFFE8 reads as -24 and gives
        // slot 13 + -24 + 24 = 13, the first quiver; 0xFFFF reads as -1 and gives slot 37; 1 gives
        // slot 10.
        const auto selected = static_cast<std::int16_t>(slotWord(slots()));
        if (selected >= 0 && selected < 4) return kFirstWeapon + selected;
        if (selected >= -24 && selected < -20) return kFirstQuiver + selected + 24;
        if (selected == -1) return kMagicWeapon;
        return -1;
    }

    // Sets `item` to the index of the item in the edit's slot, or returns why there is none. On
    // success the index is below the items' count, so callers may address that entry without a
    // check of their own.
    std::string filledSlot(const StructuralEdit& e, std::uint16_t& item) const {
        if (rec_.table(TableKind::ItemSlots).count == 0) return rec_.owner + " has no slot table";
        if (e.slot < 0 || e.slot >= slots()) return "there is no such slot";
        item = slotWord(e.slot);
        // A word that points past the items table counts as empty too, since there is no entry
        // behind it.
        if (item == kEmptySlot || item >= rec_.table(TableKind::Items).count) return slotText(e.slot) + " is empty";
        return {};
    }

    // Appends the new entry at the end of the items table, so no other slot's index changes. With
    // five items, numbered 0 to 4, the slot gets the word 5 and the entry is spliced in at index
    // 5.
    std::string addItem(const StructuralEdit& e) {
        const RecordTable& items = rec_.table(TableKind::Items);
        if (rec_.table(TableKind::ItemSlots).count == 0) return rec_.owner + " has no slot table";
        if (e.resref.empty() || e.resref.size() > 8) return "\"" + e.resref + "\" is not a resource name";
        int slot = e.slot;
        if (slot < 0) {
            if (rec_.slotWords != 40) return "this slot table has no inventory slots; name one with @SLOT";
            // The loop stops as soon as `slot` is set, so the lowest empty inventory slot is
            // taken.
            for (int i = kFirstInventory; i <= kLastInventory && slot < 0; ++i)
                if (slotWord(i) == kEmptySlot) slot = i;
            if (slot < 0) return "the backpack is full; name an empty slot with @SLOT";
        }
        if (slot >= slots()) return "there is no such slot";
        if (slotWord(slot) != kEmptySlot) return slotText(slot) + " is not empty";
        // One more item would get the index 0xFFFF, which a slot word cannot tell from an empty
        // slot.
        if (items.count >= kEmptySlot) return "the items table is full";
        Bytes entry(kItemSize, 0);
        putResref(entry, upper(e.resref));
        // The three charges are words at 0x0A, 0x0C and 0x0E; one that the edit leaves out is
        // written as 0.
        for (std::size_t c = 0; c < 3; ++c)
            putWord(entry, 0x0A + 2 * static_cast<std::int64_t>(c), e.charges[c].value_or(0));
        putDword(entry, 0x10, e.identified ? 1 : 0);
        // The slot table lies before the items: its words keep their places.
        putWord(bytes_, at(TableKind::ItemSlots, slot), static_cast<std::uint16_t>(items.count));
        spliceEntry(bytes_, map_, rec_, TableKind::Items, items.count, entry, changes_);
        return {};
    }

    // Taking an entry out moves each later item down by one, so the slot words that point past it
    // must follow. If item 3 goes, a slot holding 5 becomes 4, one holding 2 stays, and the
    // emptied slot gets 0xFFFF.
    std::string removeItem(const StructuralEdit& e) {
        std::uint16_t item = 0;
        if (std::string why = filledSlot(e, item); !why.empty()) return why;
        // selectedSlot returns -1 when no slot is selected, which cannot match here because
        // filledSlot has already refused negative slots.
        if (e.slot == selectedSlot()) return slotText(e.slot) + " holds the selected weapon";
        // A second slot with the same index would be left pointing at whichever item moves into
        // the gap, so a shared item is refused before anything is written.
        for (int i = 0; i < slots(); ++i)
            if (i != e.slot && slotWord(i) == item) return "the item is in two slots (" + slotText(i) + " too)";
        for (int i = 0; i < slots(); ++i) {
            const std::uint16_t w = slotWord(i);
            if (i == e.slot)
                putWord(bytes_, at(TableKind::ItemSlots, i), kEmptySlot);
            else if (w != kEmptySlot && w > item)
                putWord(bytes_, at(TableKind::ItemSlots, i), static_cast<std::uint16_t>(w - 1));
        }
        // The slot words are written before this, while the places computed from rec_ still fit
        // the bytes.
        spliceEntry(bytes_, map_, rec_, TableKind::Items, item, {}, changes_);
        return {};
    }

    // Overwrites fields of the item's entry without changing its size, and uses nothing of map_.
    // That is why applyInPlace can run it with a map that is empty but for the edition.
    std::string changeItem(const StructuralEdit& e) {
        std::uint16_t item = 0;
        if (std::string why = filledSlot(e, item); !why.empty()) return why;
        const std::int64_t entry = at(TableKind::Items, item);
        if (e.kind == StructuralEdit::Kind::SetIdentified) {
            // Only bit 0 of the flags is set or cleared; the other bits are read first and written
            // back as they were.
            const std::uint32_t flags = dwordAt(bytes_, entry + 0x10);
            putDword(bytes_, entry + 0x10, e.identified ? flags | 1 : flags & ~1u);
            changes_.inPlace.push_back(rec_.owner + ": " + slotText(e.slot) +
                                       (e.identified ? " identified" : " not identified"));
            return {};
        }
        std::string text;
        for (std::size_t c = 0; c < 3; ++c) {
            // A charge the edit does not give keeps its stored value, but the text lists all three
            // as they stand after the write, such as "5,0,0".
            if (e.charges[c]) putWord(bytes_, entry + 0x0A + 2 * static_cast<std::int64_t>(c), *e.charges[c]);
            text += (c ? "," : "") + std::to_string(wordAt(bytes_, entry + 0x0A + 2 * static_cast<std::int64_t>(c)));
        }
        changes_.inPlace.push_back(rec_.owner + ": " + slotText(e.slot) + " charges " + text);
        return {};
    }

    // Entries of table `k` whose resref is `resref`, in table order.
    std::vector<std::int64_t> find(TableKind k, const std::string& resref) const {
        std::vector<std::int64_t> found;
        for (std::int64_t i = 0; i < rec_.table(k).count; ++i)
            if (sameResref(bytes_, at(k, i), resref)) found.push_back(i);
        return found;
    }

    std::string learn(const StructuralEdit& e) {
        if (e.resref.empty() || e.resref.size() > 8) return "\"" + e.resref + "\" is not a resource name";
        // The level is checked from 1 to 9 here and stored one lower below, so a spell of level 3
        // is written with the word 2.
        if (e.spellType < 0 || e.spellType > 2 || e.spellLevel < 1 || e.spellLevel > 9) return "no such spell level";
        if (!find(TableKind::KnownSpells, e.resref).empty()) return e.resref + " is already known";
        Bytes entry(kKnownSize, 0);
        putResref(entry, upper(e.resref));
        putWord(entry, 8, static_cast<std::uint16_t>(e.spellLevel - 1));
        putWord(entry, 10, static_cast<std::uint16_t>(e.spellType));
        spliceEntry(bytes_, map_, rec_, TableKind::KnownSpells, rec_.table(TableKind::KnownSpells).count, entry,
                    changes_);
        return {};
    }

    // The memorisation row of a known spell's level and type, or -1.
    std::int64_t rowOf(std::int64_t known) const {
        const std::int64_t k = at(TableKind::KnownSpells, known);
        for (std::int64_t r = 0; r < rec_.table(TableKind::Memorisation).count; ++r) {
            const std::int64_t row = at(TableKind::Memorisation, r);
            // Both sides are stored values, the row's words at 0 and 6 against the known spell's
            // at 8 and 10, so no conversion of the level is needed.
            if (wordAt(bytes_, row) == wordAt(bytes_, k + 8) && wordAt(bytes_, row + 6) == wordAt(bytes_, k + 10))
                return r;
        }
        return -1;
    }

    // Moves every row's first index past `index` by `delta`, and the count of `row` (when >= 0).
    void shiftRows(std::int64_t row, std::int64_t index, int delta) {
        for (std::int64_t r = 0; r < rec_.table(TableKind::Memorisation).count; ++r) {
            const std::int64_t p = at(TableKind::Memorisation, r);
            const std::uint32_t first = dwordAt(bytes_, p + 8);
            if (r == row)
                putDword(bytes_, p + 12, dwordAt(bytes_, p + 12) + static_cast<std::uint32_t>(delta));
            else if (delta > 0 ? first >= index : first > index)
                putDword(bytes_, p + 8, first + static_cast<std::uint32_t>(delta));
        }
    }

    // Puts the copy directly behind the last one of its row, since a row is a run given by a first
    // index and a count. The rows are adjusted before the splice, while `p` and the other places
    // still hold.
    std::string memorise(const StructuralEdit& e) {
        const auto known = find(TableKind::KnownSpells, e.resref);
        if (known.empty()) return e.resref + " is not known";
        const std::int64_t row = rowOf(known.front());
        if (row < 0) return "there is no memorisation row for " + e.resref + "'s level and type";
        const std::int64_t p = at(TableKind::Memorisation, row);
        // The sum is made in 64 bits so that two large stored values cannot wrap. A row starting
        // at 4 with 2 copies gives index 6; the table's count itself is allowed and means an
        // append.
        const std::int64_t index = std::int64_t{dwordAt(bytes_, p + 8)} + dwordAt(bytes_, p + 12);
        if (index > rec_.table(TableKind::MemorisedSpells).count)
            return "the memorisation rows do not match the spells";
        Bytes entry(kMemorisedSize, 0);
        // Copies the name from the known spell's entry, so the two agree in spelling whatever case
        // the edit used.
        putResref(entry, resrefAt(bytes_, at(TableKind::KnownSpells, known.front())));
        putDword(entry, 8, 1);
        shiftRows(row, index, +1);
        // Read after shiftRows, so the new copy is included. Too many copies for the larger of the
        // row's two slot words adds a note but does not refuse the edit.
        const std::uint32_t copies = dwordAt(bytes_, p + 12);
        const std::uint16_t room = std::max(wordAt(bytes_, p + 2), wordAt(bytes_, p + 4));
        if (copies > room)
            changes_.notes.push_back(rec_.owner + "'s row of " + e.resref + " holds " + std::to_string(copies) +
                                     (copies == 1 ? " memorised copy for " : " memorised copies for ") +
                                     std::to_string(room) + (room == 1 ? " slot" : " slots"));
        spliceEntry(bytes_, map_, rec_, TableKind::MemorisedSpells, index, entry, changes_);
        return {};
    }

    // Takes out memorised entry `index` and the row that holds it.
    void takeMemorised(std::int64_t index) {
        // Stays -1 when no row covers the entry. The entry is then still taken out and later rows
        // still move, but no row's count is lowered.
        std::int64_t holder = -1;
        for (std::int64_t r = 0; r < rec_.table(TableKind::Memorisation).count; ++r) {
            const std::int64_t p = at(TableKind::Memorisation, r);
            const std::int64_t first = dwordAt(bytes_, p + 8), count = dwordAt(bytes_, p + 12);
            if (index >= first && index < first + count) holder = r;
        }
        shiftRows(holder, index, -1);
        spliceEntry(bytes_, map_, rec_, TableKind::MemorisedSpells, index, {}, changes_);
    }

    std::string unmemorise(const StructuralEdit& e) {
        const auto copies = find(TableKind::MemorisedSpells, e.resref);
        if (copies.empty()) return e.resref + " is not memorised";
        takeMemorised(copies.back());
        return {};
    }

    // Takes one entry per call, memorised copies first and the known spell after them. A spell
    // known once with two copies needs three passes: two take a copy and return kAgain, the third
    // takes the known entry and returns empty.
    std::string forget(const StructuralEdit& e) {
        const auto known = find(TableKind::KnownSpells, e.resref);
        if (known.empty()) return e.resref + " is not known";
        // One splice at a time, each on the record as the last left it: done by the caller's loop.
        if (const auto copies = find(TableKind::MemorisedSpells, e.resref); !copies.empty()) {
            takeMemorised(copies.back());
            return kAgain;
        }
        spliceEntry(bytes_, map_, rec_, TableKind::KnownSpells, known.back(), {}, changes_);
        // Asks for another pass only while another known entry remains; otherwise the next pass
        // would find nothing and refuse with "is not known".
        return known.size() > 1 ? kAgain : std::string();
    }

    // Appends one effect for the proficiency, refusing if the member already has one. Effect
    // entries come in two forms with the same fields at different offsets, so effectFormat picks
    // the offsets first and the rest is written through them.
    std::string addProficiency(const StructuralEdit& e) {
        if (map_.edition != Edition::BaldursGate2)
            return "this layout keeps proficiencies as bytes of the record, which are set as values";
        const RecordTable& effects = rec_.table(TableKind::Effects);
        const bool longForm = rec_.effectFormat == 1;
        const std::int64_t opcodeAt = longForm ? 0x08 : 0x00, param1 = longForm ? 0x14 : 0x04;
        const std::int64_t param2 = longForm ? 0x18 : 0x08, timing = longForm ? 0x1C : 0x0C;
        Bytes entry(static_cast<std::size_t>(effects.entrySize), 0);
        for (std::int64_t i = 0; i < effects.count; ++i) {
            const std::int64_t p = at(TableKind::Effects, i);
            // The short form keeps the opcode in two bytes, and reading four there would mix in
            // the bytes that follow.
            const std::uint32_t opcode = longForm ? dwordAt(bytes_, p + opcodeAt) : wordAt(bytes_, p + opcodeAt);
            if (opcode != kProficiencyOpcode) continue;
            if ((dwordAt(bytes_, p + param2) & 0xFFFF) == e.proficiency && dwordAt(bytes_, p + param2) < 0x10000)
                return "the member has this proficiency already";
            // The last matching proficiency effect serves as a template, so the fields not set
            // below carry over from it; without one they stay zero. Effects whose second parameter
            // has bits above the low word are passed over.
            if (dwordAt(bytes_, p + param2) < 0x10000) std::copy_n(bytes_.begin() + p, entry.size(), entry.begin());
        }
        if (longForm) {
            putDword(entry, opcodeAt, kProficiencyOpcode);
            putWord(entry, timing, 9);
            putWord(entry, 0x24, 100);
            putWord(entry, 0x26, 0);
        } else {
            putWord(entry, opcodeAt, kProficiencyOpcode);
            entry[static_cast<std::size_t>(timing)] = 9;
            entry[0x12] = 100;
            entry[0x13] = 0;
        }
        // Only the low three bits of `stars` are stored, so values from 0 to 7 are written
        // unchanged.
        putDword(entry, param1, e.stars & 7u);
        putDword(entry, param2, e.proficiency);
        spliceEntry(bytes_, map_, rec_, TableKind::Effects, effects.count, entry, changes_);
        return {};
    }

public:
    // Tells applyEdits to map the bytes again and repeat the same edit. It shares the string with
    // the refusals, so it must differ from every refusal text.
    static inline const std::string kAgain = "\x01again";

private:
    Bytes& bytes_;
    const SectionMap& map_;
    const CharacterRecord& rec_;
    ChangeMap& changes_;
};

std::string editName(const StructuralEdit& e) {
    // Indexed by the value of Kind, so the names must stay in the order of its enumerators, and a
    // new kind needs its name at the same position.
    static constexpr std::array<const char*, 9> kNames = {"add item", "remove item", "identify",
                                                          "charges",  "learn",       "forget",
                                                          "memorise", "unmemorise",  "add proficiency"};
    return "member " + std::to_string(e.member) + ": " + kNames[static_cast<std::size_t>(e.kind)] +
           (e.resref.empty() ? std::string() : " " + e.resref);
}

// Edits of items where they lie, in a file that does not tile: only bytes of the items' entries change.
EditResult applyInPlace(ByteView file, Edition edition, const std::vector<StructuralEdit>& edits) {
    EditResult result;
    result.bytes.assign(file.begin(), file.end());
    result.changes.oldSize = result.changes.newSize = static_cast<std::int64_t>(file.size());
    SectionMap none;
    none.edition = edition;
    std::vector<std::pair<std::int64_t, std::int64_t>> entries;
    for (const StructuralEdit& e : edits) {
        std::string why;
        // Mapped again for each edit because members differ; the edits change no sizes, so the
        // ranges collected for earlier edits remain right.
        const auto rec = mapPartyRecord(result.bytes, edition, e.member, why);
        // The comma operator sets the refusal first and then yields `result` as the value
        // returned; the other refusals of this form work the same way.
        if (!rec) return result.refusal = editName(e) + ": " + why, result;
        if (std::string outcome = Editor(result.bytes, none, *rec, result.changes).apply(e); !outcome.empty())
            return result.refusal = editName(e) + ": " + outcome, result;
        const RecordTable& items = rec->table(TableKind::Items);
        // A half-open range over the member's whole items table, from its first byte to just past
        // its last.
        entries.emplace_back(rec->begin + items.offset, rec->begin + items.offset + items.size());
        if (std::find(result.members.begin(), result.members.end(), e.member) == result.members.end())
            result.members.push_back(e.member);
    }
    // Compares every byte with the input and accepts a difference only inside one of the collected
    // ranges. No edit here changes the length, so the same index is the same place in both.
    for (std::size_t i = 0; i < file.size(); ++i)
        if (file[i] != result.bytes[i] && std::none_of(entries.begin(), entries.end(), [&](const auto& r) {
                return static_cast<std::int64_t>(i) >= r.first && static_cast<std::int64_t>(i) < r.second;
            }))
            return result.refusal =
                       "the edit failed its proof: byte " + std::to_string(i) + " outside the items changed",
                   result;
    return result;
}

// The kinds that change no table's size. A kind added here must run without a real map, because
// applyInPlace has none to give.
bool inPlace(const StructuralEdit& e) {
    return e.kind == StructuralEdit::Kind::SetIdentified || e.kind == StructuralEdit::Kind::SetCharges;
}

}  // namespace

EditResult applyEdits(ByteView file, Edition edition, const std::vector<StructuralEdit>& edits) {
    // Edits of items where they lie need no rewrite of the file's layout: they apply in a file that
    // does not tile too.
    if (!edits.empty() && std::all_of(edits.begin(), edits.end(), inPlace) && !mapSections(file, edition).tiles())
        return applyInPlace(file, edition, edits);
    EditResult result;
    result.bytes.assign(file.begin(), file.end());
    result.changes.oldSize = static_cast<std::int64_t>(file.size());
    std::vector<std::pair<std::string, TableKind>> firstCounts;
    for (const StructuralEdit& e : edits) {
        // Starting from kAgain makes the loop run at least once. Each pass maps the current bytes
        // afresh, so it sees the sizes and offsets the last splice left.
        for (std::string outcome = Editor::kAgain; outcome == Editor::kAgain;) {
            const SectionMap map = mapSections(result.bytes, edition);
            if (!map.tiles())
                return result.refusal = editName(e) + ": the file cannot be rewritten: " + map.notTiling, result;
            const CharacterRecord* rec = map.partyRecord(e.member);
            if (!rec) return result.refusal = editName(e) + ": no such party member", result;
            // Done once per member, before the first edit of that member, so oldCount is the count
            // before the whole list and not before its latest edit.
            if (std::find(result.members.begin(), result.members.end(), e.member) == result.members.end()) {
                result.members.push_back(e.member);
                for (const RecordTable& t : rec->tables)
                    result.changes.tables.push_back(
                        {rec->owner, t.kind, t.count, 0, rec->begin + entryPlace(*rec, t.kind, 0), 0});
            }
            outcome = Editor(result.bytes, map, *rec, result.changes).apply(e);
            if (!outcome.empty() && outcome != Editor::kAgain)
                return result.refusal = editName(e) + ": " + outcome, result;
        }
    }
    // Only the tables that grew or shrank stay in the map, with where they begin now.
    const SectionMap after = mapSections(result.bytes, edition);
    std::vector<TableChange> changed;
    for (TableChange& t : result.changes.tables) {
        for (const CharacterRecord& rec : after.records)
            if (rec.owner == t.owner) {
                t.newCount = rec.table(t.kind).count;
                t.newBegin = rec.begin + entryPlace(rec, t.kind, 0);
            }
        // Compares the first count with the last, so a table where one item was added and another
        // removed drops out of the list.
        if (t.newCount != t.oldCount) changed.push_back(t);
    }
    result.changes.tables = std::move(changed);
    result.changes.newSize = static_cast<std::int64_t>(result.bytes.size());
    // Runs on the original file and the final bytes, so it covers the whole list of edits at once;
    // a failure becomes a refusal like any other.
    if (std::string why = proveEdit(file, result.bytes, edition, result.changes, result.members); !why.empty())
        result.refusal = "the rewrite failed its proof: " + why;
    return result;
}

}  // namespace gildmere
