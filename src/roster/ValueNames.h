#pragma once
// The names the games give some character values (race, gender, alignment, class). A value without
// a name is shown as its number and kept as it is.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace gildmere {

enum class NameList : std::uint8_t { None, Race, Gender, Alignment, Class };

struct NamedValue {
    std::int32_t value;
    std::string_view name;
};

// Every named value of `list`, in the order of their values; empty for None.
std::span<const NamedValue> valueNames(NameList list);

// The name of `value` in `list` ("human"), or empty when it has none.
std::string_view valueName(NameList list, std::int64_t value);

// The value named `name` in `list`, in any letter case of ASCII, or none.
std::optional<std::int32_t> valueOfName(NameList list, std::string_view name);

}  // namespace gildmere
