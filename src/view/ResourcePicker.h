#pragma once
// The picker that Add... opens: a search box over the installation's items (their names and
// resrefs, listed once per installation and named on first search), and the resref typed in the
// box when there is no game data or the wanted item is not listed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "view/GameNames.h"

namespace gildmere {

// How many rows a search shows at most; a longer search text narrows it.
inline constexpr std::size_t kMaxPickerRows = 500;

struct PickerRow {
    std::string resref;
    std::string name;  // the identified name; the resref when there is none
};

// What the user gave: the search box's text and the selected row (-1: none).
struct PickerAnswer {
    std::string typed;
    int row = -1;
};

// Whether `text` can be a resource name: 1 to 8 letters, digits, '_', '-' or '#'.
bool isResref(std::string_view text);

class ResourcePicker {
public:
    explicit ResourcePicker(const GameNames& names);

    // What the window's heading says: where the list comes from, or how to type a resref.
    std::string heading() const;
    // The rows whose name or resref holds `text`, any case, in resref order; at most kMaxPickerRows.
    const std::vector<PickerRow>& search(std::string_view text);
    const std::vector<PickerRow>& rows() const { return shown_; }
    // The resref `answer` picks: the selected row of the last search, else the typed text when it
    // is a resref. None, with why, otherwise.
    std::optional<std::string> chosen(const PickerAnswer& answer, std::string& why) const;

private:
    void list();

    const GameNames& names_;
    bool listed_ = false;
    std::vector<PickerRow> all_;
    std::vector<PickerRow> shown_;
};

}  // namespace gildmere
