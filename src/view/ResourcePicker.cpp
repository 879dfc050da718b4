#include "view/ResourcePicker.h"

#include <algorithm>
#include <cctype>

namespace gildmere {

namespace {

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

ResourcePicker::ResourcePicker(const GameNames& names) : names_(names) {}

std::string ResourcePicker::heading() const {
    if (names_.any()) return "Items from " + names_.sourceText().substr(std::string_view("Names from ").size());
    return "No game data: type the item's resource name (up to 8 letters and digits).";
}

void ResourcePicker::list() {
    if (listed_) return;
    listed_ = true;
    gamedata::GameData* data = names_.data();
    if (!data) return;
    const std::vector<std::string>& resrefs = data->resrefs(gamedata::ResourceType::Item);
    all_.reserve(resrefs.size());
    for (const std::string& resref : resrefs) {
        const LookedUpName name = names_.itemName(resref, true);
        all_.push_back({resref, name.text && !name.text->empty() ? *name.text : resref});
    }
}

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

std::optional<std::string> ResourcePicker::chosen(const PickerAnswer& answer, std::string& why) const {
    if (answer.row >= 0 && static_cast<std::size_t>(answer.row) < shown_.size())
        return shown_[static_cast<std::size_t>(answer.row)].resref;
    const std::string typed = trimmed(answer.typed);
    if (isResref(typed)) return upper(typed);
    why = typed.empty() ? "Choose an item in the list, or type its resource name."
                        : "\"" + typed + "\" is not a resource name: up to 8 letters, digits, _ or -.";
    return std::nullopt;
}

}  // namespace gildmere
