#pragma once
// The picker that the Inventory's Add... and the Spells window's Learn... open: a search box over
// the installation's items or spells (their names and resrefs, listed once per installation and
// named on first search), and the resref typed in the box when there is no game data or the wanted
// one is not listed; a spell typed so takes its type and level with it ("SPWI112:wizard:1").

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "view/GameNames.h"

namespace gildmere {

// How many rows a search shows at most; a longer search text narrows it.
inline constexpr std::size_t kMaxPickerRows = 500;

enum class PickerKind : std::uint8_t { Item, Spell };

struct PickerRow {
    std::string resref;
    std::string name;  // the identified name; the resref when there is none
};

// What the user gave: the search box's text and the selected row (-1: none).
struct PickerAnswer {
    std::string typed;
    int row = -1;
};

// What the picker picked: the resref, and for a spell typed with them its type (0 priest, 1 wizard,
// 2 innate) and level.
struct Picked {
    std::string resref;
    std::optional<int> type, level;
};

// Whether `text` can be a resource name: 1 to 8 letters, digits, '_', '-' or '#'.
bool isResref(std::string_view text);

class ResourcePicker {
public:
    explicit ResourcePicker(const GameNames& names, PickerKind kind = PickerKind::Item);

    PickerKind kind() const { return kind_; }
    // The window's title: "Add Item" or "Learn Spell".
    std::string title() const;
    // What the window's heading says: where the list comes from, or how to type a resref.
    std::string heading() const;
    // The rows whose name or resref holds `text`, any case, in resref order; at most kMaxPickerRows.
    const std::vector<PickerRow>& search(std::string_view text);
    const std::vector<PickerRow>& rows() const { return shown_; }
    // The resref `answer` picks: the selected row of the last search, else the typed text when it
    // is a resref. None, with why, otherwise.
    std::optional<Picked> chosen(const PickerAnswer& answer, std::string& why) const;

private:
    void list();

    const GameNames& names_;
    PickerKind kind_;
    bool listed_ = false;
    std::vector<PickerRow> all_;
    std::vector<PickerRow> shown_;
};

}  // namespace gildmere
