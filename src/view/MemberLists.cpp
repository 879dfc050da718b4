/*
 * Turns a member's item and spell tables into rows, and those rows into the text cells of the
 * Inventory and Spells windows. The row functions join each table entry with its name from the
 * game data; a model's load keeps the rows and picks the text that explains an empty or unreadable
 * list. The cells methods then format what was loaded, and the content functions add title, source
 * and note. A model must therefore be loaded before its content is built, and loaded again after
 * the tables change, since it holds its own rows.
 */
#include "view/MemberLists.h"

#include <algorithm>
#include <cctype>

#include "roster/Convert.h"
#include "view/View.h"

namespace gildmere {

namespace {

// Guards every index into the roster's tables here; a slot out of range, such as -1 for no
// selection, gives empty results instead of a read outside them.
bool isSlot(int slot) { return slot >= 0 && slot < kSlots; }

std::string typeCaption(std::optional<int> type) {
    if (!type) return {};
    std::string id = spellTypeId(*type);
    // The cast to unsigned char matters because the character functions are undefined for negative
    // values. A numeric id such as "5" has no lower case letter and passes unchanged.
    if (!id.empty() && std::islower(static_cast<unsigned char>(id[0])))
        id[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(id[0])));
    return id;
}

std::string levelCaption(std::optional<int> level) { return level ? numberToText(*level) : std::string(); }

}  // namespace

std::vector<ItemRow> itemRows(const Roster& r, int slot, const GameNames& names) {
    return isSlot(slot) ? itemRows(r.tables[slot], names) : std::vector<ItemRow>();
}

std::vector<ItemRow> itemRows(const MemberTables& t, const GameNames& names) {
    std::vector<ItemRow> rows;
    rows.reserve(t.items.size());
    // The identified state also goes into the name lookup, so the name has to be fetched again
    // when that state changes.
    for (const CarriedItem& i : t.items)
        rows.push_back({i.slot, i.resref, i.charges, i.identified(), names.itemName(i.resref, i.identified())});
    return rows;
}

std::vector<KnownSpellRow> knownSpellRows(const Roster& r, int slot, const GameNames& names) {
    return isSlot(slot) ? knownSpellRows(r.tables[slot], names) : std::vector<KnownSpellRow>();
}

std::vector<KnownSpellRow> knownSpellRows(const MemberTables& t, const GameNames& names) {
    std::vector<KnownSpellRow> rows;
    rows.reserve(t.knownSpells.size());
    for (const KnownSpell& s : t.knownSpells) {
        // Counts only copies with flag bit 0 set that agree in resource, type and level. With
        // three matching copies, one of them with the bit clear, the count is 2, while
        // memorisedSpellRows still gives all three a row.
        int memorised = 0;
        for (const MemorisedSpell& m : t.memorisedSpells)
            memorised += (m.flags & 1) && m.resref == s.resref && m.type == s.type && m.level == s.level;
        rows.push_back({s.resref, s.type, s.level, names.spellName(s.resref), memorised});
    }
    return rows;
}

std::vector<MemorisedSpellRow> memorisedSpellRows(const Roster& r, int slot, const GameNames& names) {
    return isSlot(slot) ? memorisedSpellRows(r.tables[slot], names) : std::vector<MemorisedSpellRow>();
}

std::vector<MemorisedSpellRow> memorisedSpellRows(const MemberTables& t, const GameNames& names) {
    std::vector<MemorisedSpellRow> rows;
    rows.reserve(t.memorisedSpells.size());
    for (const MemorisedSpell& s : t.memorisedSpells)
        rows.push_back({s.resref, s.type, s.level, (s.flags & 1) != 0, names.spellName(s.resref)});
    return rows;
}

std::string spellTypeId(int type) {
    static constexpr std::array<const char*, 3> kTypes = {"priest", "wizard", "innate"};
    // The range is checked before the cast, as -1 would otherwise become a huge index. A type
    // outside the table is given as its number, so 3 yields "3".
    return type >= 0 && type < 3 ? kTypes[static_cast<std::size_t>(type)] : numberToText(type);
}

std::string slotCaption(const std::string& slot) {
    std::string caption;
    for (std::size_t i = 0; i < slot.size(); ++i) {
        const auto c = static_cast<unsigned char>(slot[i]);
        const bool digit = std::isdigit(c) != 0;
        // A space goes before a capital or before the first digit of a run, never at the start.
        // "quickItem12" becomes "Quick item 12": the 2 follows a digit and stays joined to the 1.
        const bool startsWord =
            i > 0 && (std::isupper(c) || (digit && !std::isdigit(static_cast<unsigned char>(slot[i - 1]))));
        if (startsWord) caption += ' ';
        caption += static_cast<char>(i == 0 ? std::toupper(c) : (digit ? c : std::tolower(c)));
    }
    return caption;
}

void InventoryModel::load(const Roster& r, int slot, const GameNames& names) {
    if (isSlot(slot)) return load(r.tables[slot], names);
    // An invalid slot leaves no rows and no note, so nothing from the member loaded before stays
    // visible.
    rows_.clear();
    emptyText_.clear();
}

void InventoryModel::load(const MemberTables& t, const GameNames& names) {
    rows_ = itemRows(t, names);
    emptyText_.clear();
    // The unread case is tested first, so a failed read isn't reported as a member who carries
    // nothing.
    if (!t.itemsRead)
        emptyText_ = "The character's item tables could not be read from this file.";
    else if (rows_.empty())
        emptyText_ = "Nothing carried.";
}

std::vector<std::vector<std::string>> InventoryModel::cells() const {
    std::vector<std::vector<std::string>> cells;
    cells.reserve(rows_.size());
    for (const ItemRow& i : rows_) {
        const std::string charges =
            numberToText(i.charges[0]) + ", " + numberToText(i.charges[1]) + ", " + numberToText(i.charges[2]);
        // The cells follow the order of kItemColumns: slot, item, charges, identified.
        cells.push_back({slotCaption(i.slot), shownName(i.name, i.resref), charges, i.identified ? "Yes" : "No"});
    }
    return cells;
}

void SpellsModel::load(const Roster& r, int slot, const GameNames& names) {
    if (isSlot(slot)) return load(r.tables[slot], names);
    known_.clear();
    memorised_.clear();
    emptyText_.clear();
}

void SpellsModel::load(const MemberTables& t, const GameNames& names) {
    known_ = knownSpellRows(t, names);
    // Sorts by type, then level; being stable, it keeps table order among equals. A row's index is
    // thus no index into the member's known spells. The memorised rows stay in table order.
    std::stable_sort(known_.begin(), known_.end(), [](const KnownSpellRow& a, const KnownSpellRow& b) {
        return a.type != b.type ? a.type < b.type : a.level < b.level;
    });
    memorised_ = memorisedSpellRows(t, names);
    emptyText_.clear();
    if (!t.knownSpellsRead || !t.memorisedSpellsRead)
        emptyText_ = "Some of the character's spell tables could not be read from this file.";
    else if (known_.empty() && memorised_.empty())
        emptyText_ = "No spells known or memorised.";
}

std::vector<std::vector<std::string>> SpellsModel::knownCells() const {
    std::vector<std::vector<std::string>> cells;
    cells.reserve(known_.size());
    // A count of zero is left blank rather than shown as 0.
    for (const KnownSpellRow& s : known_)
        cells.push_back({typeCaption(s.type), levelCaption(s.level), shownName(s.name, s.resref),
                         s.memorised > 0 ? numberToText(s.memorised) : std::string()});
    return cells;
}

std::vector<std::vector<std::string>> SpellsModel::memorisedCells() const {
    std::vector<std::vector<std::string>> cells;
    cells.reserve(memorised_.size());
    for (const MemorisedSpellRow& s : memorised_)
        cells.push_back(
            {typeCaption(s.type), levelCaption(s.level), shownName(s.name, s.resref), s.memorised ? "Yes" : "No"});
    return cells;
}

namespace {
ListContent contentOf(MemberList list, const Roster& r, int slot, const GameNames& names, std::string note) {
    ListContent c;
    c.list = list;
    c.title = std::string(listWindow(list).caption);
    // With no text for the member, the title is the window's caption alone, without a dangling
    // dash.
    if (const std::string who = dialogNote(r, slot, &names); !who.empty()) c.title += " - " + who;
    c.source = names.sourceText();
    c.note = std::move(note);
    return c;
}
}  // namespace

ListContent inventoryContent(const InventoryModel& model, const Roster& r, int slot, const GameNames& names) {
    ListContent c = contentOf(MemberList::Inventory, r, slot, names, model.emptyText());
    c.lists.emplace_back("lstItems", model.cells());
    return c;
}

ListContent spellsContent(const SpellsModel& model, const Roster& r, int slot, const GameNames& names) {
    ListContent c = contentOf(MemberList::Spells, r, slot, names, model.emptyText());
    // These names must match the list controls in kSpellsControls, which tell the two tables
    // apart.
    c.lists.emplace_back("lstKnown", model.knownCells());
    c.lists.emplace_back("lstMemorised", model.memorisedCells());
    return c;
}

}  // namespace gildmere
