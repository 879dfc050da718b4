/*
 * Lists the game's items or spells, filters them by a search text, and turns a selected row or a
 * typed name into a resref. The first search fills the full list, and each search then copies its
 * matches into the shown rows. A selected row is an index into those shown rows, so an answer must
 * be resolved before another search replaces them. Typed text goes through its own checks and
 * works with an empty list.
 */
#include "view/ResourcePicker.h"

#include <algorithm>
#include <cctype>

namespace gildmere {

namespace {

// The cast to unsigned char matters here and in the helpers below: the cctype functions are
// undefined for negative char values other than EOF.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

bool isResref(std::string_view text) {
    return !text.empty() && text.size() <= 8 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '#';
    });
}

// Keeps a reference to `names`, which must outlive the picker.
ResourcePicker::ResourcePicker(const GameNames& names, PickerKind kind) : names_(names), kind_(kind) {}

std::string ResourcePicker::title() const { return kind_ == PickerKind::Item ? "Add Item" : "Learn Spell"; }

std::string ResourcePicker::heading() const {
    const std::string what = kind_ == PickerKind::Item ? "Items" : "Spells";
    // Cuts the leading "Names from " off by length alone, so this depends on sourceText() starting
    // with those words whenever any() is true.
    if (names_.any()) return what + " from " + names_.sourceText().substr(std::string_view("Names from ").size());
    if (kind_ == PickerKind::Item) return "No game data: type the item's resource name (up to 8 letters and digits).";
    return "No game data: type the spell as RESREF:TYPE:LEVEL, e.g. SPWI112:wizard:1.";
}

void ResourcePicker::list() {
    if (listed_) return;
    // Set before the data is looked for, so a picker first searched without game data keeps an
    // empty list from then on.
    listed_ = true;
    gamedata::GameData* data = names_.data();
    if (!data) return;
    const bool items = kind_ == PickerKind::Item;
    const std::vector<std::string>& resrefs =
        data->resrefs(items ? gamedata::ResourceType::Item : gamedata::ResourceType::Spell);
    all_.reserve(resrefs.size());
    for (const std::string& resref : resrefs) {
        const LookedUpName name = items ? names_.itemName(resref, true) : names_.spellName(resref);
        // A missing or empty name falls back to the resref, so a row has text to show and to
        // match.
        all_.push_back({resref, name.text && !name.text->empty() ? *name.text : resref});
    }
}

// The returned reference is to the picker's own rows, and the next call overwrites them. Blank
// text matches everything, giving the first rows up to the limit.
const std::vector<PickerRow>& ResourcePicker::search(std::string_view text) {
    list();
    shown_.clear();
    const std::string wanted = lower(trimmed(text));
    for (const PickerRow& row : all_) {
        if (shown_.size() >= kMaxPickerRows) break;
        if (wanted.empty() || lower(row.resref).find(wanted) != std::string::npos ||
            lower(row.name).find(wanted) != std::string::npos)
            shown_.push_back(row);
    }
    return shown_;
}

// A valid selected row wins over the typed text. `why` is written only on failure and is otherwise
// left as it was.
std::optional<Picked> ResourcePicker::chosen(const PickerAnswer& answer, std::string& why) const {
    if (answer.row >= 0 && static_cast<std::size_t>(answer.row) < shown_.size())
        return Picked{shown_[static_cast<std::size_t>(answer.row)].resref, {}, {}};
    const std::string typed = trimmed(answer.typed);
    const bool items = kind_ == PickerKind::Item;
    if (typed.empty()) {
        why = items ? "Choose an item in the list, or type its resource name."
                    : "Choose a spell in the list, or type it as RESREF:TYPE:LEVEL.";
        return std::nullopt;
    }
    // A spell's "RESREF:TYPE:LEVEL": the type by name or number, the level 1 to 9.
    const std::size_t colon = typed.find(':');
    // Without a colon the position is npos, and substr then takes the whole text as the resref.
    const std::string resref = typed.substr(0, colon);
    if (!isResref(resref)) {
        why = "\"" + resref + "\" is not a resource name: up to 8 letters, digits, _ or -.";
        return std::nullopt;
    }
    // A bare name is accepted for spells as well as items, with type and level left empty for the
    // caller to notice.
    if (colon == std::string::npos) return Picked{upper(resref), {}, {}};
    // For "spwi112:Wizard:1" the rest is "wizard:1", which splits at 6 into type "wizard" and
    // level "1"; the result is SPWI112, type 1, level 1. Typing "spwi112:1:1" gives the same.
    const std::string rest = lower(typed.substr(colon + 1));
    const std::size_t second = rest.find(':');
    const std::string type = rest.substr(0, second), level = second == std::string::npos ? "" : rest.substr(second + 1);
    static constexpr std::string_view kTypes[] = {"priest", "wizard", "innate"};
    std::optional<int> typeNumber;
    for (int t = 0; t < 3; ++t)
        if (type == kTypes[t] || type == std::to_string(t)) typeNumber = t;
    // The length test comes first, so level[0] is read only when there is exactly one character;
    // "10" and an empty level both fail.
    const bool levelOk = level.size() == 1 && level[0] >= '1' && level[0] <= '9';
    // Reaching this point means a colon was typed, which an item never accepts, whatever follows
    // it.
    if (items || !typeNumber || !levelOk) {
        why = items
                  ? "\"" + typed + "\" is not a resource name: up to 8 letters, digits, _ or -."
                  : "\"" + typed + "\" is not RESREF:TYPE:LEVEL (the type priest, wizard or innate, the level 1 to 9).";
        return std::nullopt;
    }
    return Picked{upper(resref), typeNumber, level[0] - '0'};
}

}  // namespace gildmere
