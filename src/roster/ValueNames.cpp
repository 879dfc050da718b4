#include "roster/ValueNames.h"

#include <span>

namespace gildmere {

namespace {

using Named = NamedValue;

constexpr Named kRaces[] = {{1, "human"},    {2, "elf"},   {3, "half-elf"}, {4, "dwarf"},
                            {5, "halfling"}, {6, "gnome"}, {7, "half-orc"}};
constexpr Named kGenders[] = {{1, "male"}, {2, "female"}, {3, "other"}, {4, "neither"}, {5, "both"}};
// The high digit is the lawful-chaotic axis, the low one good-evil.
constexpr Named kAlignments[] = {{0x11, "lawful good"},  {0x12, "lawful neutral"},  {0x13, "lawful evil"},
                                 {0x21, "neutral good"}, {0x22, "true neutral"},    {0x23, "neutral evil"},
                                 {0x31, "chaotic good"}, {0x32, "chaotic neutral"}, {0x33, "chaotic evil"}};
constexpr Named kClasses[] = {{1, "mage"},
                              {2, "fighter"},
                              {3, "cleric"},
                              {4, "thief"},
                              {5, "bard"},
                              {6, "paladin"},
                              {7, "fighter/mage"},
                              {8, "fighter/cleric"},
                              {9, "fighter/thief"},
                              {10, "fighter/mage/thief"},
                              {11, "druid"},
                              {12, "ranger"},
                              {13, "mage/thief"},
                              {14, "cleric/mage"},
                              {15, "cleric/thief"},
                              {16, "fighter/druid"},
                              {17, "fighter/mage/cleric"},
                              {18, "cleric/ranger"},
                              {19, "sorcerer"},
                              {20, "monk"}};

}  // namespace

std::span<const NamedValue> valueNames(NameList list) {
    switch (list) {
        case NameList::Race:
            return kRaces;
        case NameList::Gender:
            return kGenders;
        case NameList::Alignment:
            return kAlignments;
        case NameList::Class:
            return kClasses;
        case NameList::None:
            break;
    }
    return {};
}

namespace {

constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

}  // namespace

std::string_view valueName(NameList list, std::int64_t value) {
    for (const Named& n : valueNames(list))
        if (n.value == value) return n.name;
    return {};
}

std::optional<std::int32_t> valueOfName(NameList list, std::string_view name) {
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    for (const Named& n : valueNames(list))
        if (sameName(n.name, name)) return n.value;
    return std::nullopt;
}

}  // namespace gildmere
