#pragma once
// What a member carries and knows, as rows: the Inventory and Spells dialogs and the command-line
// tool's lists are all made from these. The rows are kept in models that the dialogs show, so that
// a change to the lists goes through one place.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "roster/Roster.h"
#include "view/GameNames.h"
#include "view/WindowLayouts.h"

namespace gildmere {

struct ItemRow {
    std::string slot;  // "weapon1", as the character's tables name it
    std::string resref;
    std::array<std::uint16_t, 3> charges{};
    bool identified = false;
    LookedUpName name;  // the identified name when the item is identified
};

struct KnownSpellRow {
    std::string resref;
    int type = 0;  // 0 priest, 1 wizard, 2 innate
    int level = 0;
    LookedUpName name;
    int memorised = 0;  // entries of the memorised list that hold this spell ready to cast
};

struct MemorisedSpellRow {
    std::string resref;
    std::optional<int> type, level;  // none: no memorisation row holds the entry
    bool memorised = false;          // ready to cast; false once cast
    LookedUpName name;
};

// The member's lists in table order (the slot order for items); empty for a slot not read.
std::vector<ItemRow> itemRows(const Roster& r, int slot, const GameNames& names);
std::vector<ItemRow> itemRows(const MemberTables& tables, const GameNames& names);
std::vector<KnownSpellRow> knownSpellRows(const Roster& r, int slot, const GameNames& names);
std::vector<KnownSpellRow> knownSpellRows(const MemberTables& tables, const GameNames& names);
std::vector<MemorisedSpellRow> memorisedSpellRows(const Roster& r, int slot, const GameNames& names);
std::vector<MemorisedSpellRow> memorisedSpellRows(const MemberTables& tables, const GameNames& names);

// "priest", "wizard", "innate"; another type as its number.
std::string spellTypeId(int type);
// "Weapon 1", "Left ring", "Slot 12": a slot's name as the Inventory dialog shows it.
std::string slotCaption(const std::string& slot);

// The Inventory dialog's rows: slot, item, charges, identified.
class InventoryModel {
public:
    void load(const Roster& r, int slot, const GameNames& names);
    // The rows of `tables`: a member's tables with the edits that wait for Save.
    void load(const MemberTables& tables, const GameNames& names);
    const std::vector<ItemRow>& rows() const { return rows_; }
    // One row of cells a row, one cell a column of the dialog's list.
    std::vector<std::vector<std::string>> cells() const;
    // Why there are no rows: "Nothing carried.", or that the tables could not be read.
    std::string emptyText() const { return emptyText_; }

private:
    std::vector<ItemRow> rows_;
    std::string emptyText_;
};

// The Spells dialog's rows: the known spells grouped by type and level (their table order within
// a group), each with how many are memorised, and the memorised list in its table order.
class SpellsModel {
public:
    void load(const Roster& r, int slot, const GameNames& names);
    // The rows of `tables`: a member's tables with the edits that wait for Save.
    void load(const MemberTables& tables, const GameNames& names);
    const std::vector<KnownSpellRow>& known() const { return known_; }
    const std::vector<MemorisedSpellRow>& memorised() const { return memorised_; }
    std::vector<std::vector<std::string>> knownCells() const;
    std::vector<std::vector<std::string>> memorisedCells() const;
    std::string emptyText() const { return emptyText_; }

private:
    std::vector<KnownSpellRow> known_;
    std::vector<MemorisedSpellRow> memorised_;
    std::string emptyText_;
};

// What a list window shows: its title ("Inventory - Imoen"), its heading (where the names come
// from), its note (why a list is empty) and the cells of each of its lists, by control name.
struct ListContent {
    MemberList list = MemberList::Inventory;
    std::string title, source, note;
    std::vector<std::pair<std::string_view, std::vector<std::vector<std::string>>>> lists;
};

// The current member's list window from the models, loaded for member `slot`.
ListContent inventoryContent(const InventoryModel& model, const Roster& r, int slot, const GameNames& names);
ListContent spellsContent(const SpellsModel& model, const Roster& r, int slot, const GameNames& names);

}  // namespace gildmere
