#pragma once
// The Inventory's Charges... form: the selected item's three charge values as text, checked as the
// user types them (whole numbers 0 to 65535).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gildmere {

using ChargeTexts = std::array<std::string, 3>;

// Why `texts` cannot be the charges ("Charge 2: "x" is not a whole number from 0 to 65535."); empty
// when each is one.
std::string chargesProblem(const ChargeTexts& texts);
// The values of `texts`, when chargesProblem finds none.
std::optional<std::array<std::uint16_t, 3>> chargeValues(const ChargeTexts& texts);
// The texts a row's charges start as.
ChargeTexts chargeTexts(const std::array<std::uint16_t, 3>& charges);

}  // namespace gildmere
