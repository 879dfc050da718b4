#include "view/ChargesForm.h"

#include <algorithm>
#include <cctype>

namespace gildmere {

namespace {

std::optional<std::uint16_t> chargeOf(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (text.empty() || text.size() > 5) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    const long value = std::stol(std::string(text));
    if (value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::string chargesProblem(const ChargeTexts& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!chargeOf(texts[i]))
            return "Charge " + std::to_string(i + 1) + ": \"" + texts[i] + "\" is not a whole number from 0 to 65535.";
    return {};
}

std::optional<std::array<std::uint16_t, 3>> chargeValues(const ChargeTexts& texts) {
    std::array<std::uint16_t, 3> values{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto v = chargeOf(texts[i]);
        if (!v) return std::nullopt;
        values[i] = *v;
    }
    return values;
}

ChargeTexts chargeTexts(const std::array<std::uint16_t, 3>& charges) {
    return {std::to_string(charges[0]), std::to_string(charges[1]), std::to_string(charges[2])};
}

}  // namespace gildmere
