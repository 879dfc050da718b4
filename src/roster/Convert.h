#pragma once
// Number <-> text, the one place where typed text becomes a roster value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "roster/Layout.h"

namespace gildmere {

enum class ConvertError { None, TypeMismatch, Overflow };

struct Converted {
    std::int32_t value = 0;
    ConvertError error = ConvertError::None;
    bool ok() const { return error == ConvertError::None; }
};

// Plain decimal, "-" before negatives, no grouping.
std::string numberToText(std::int64_t v);

// Text to a value of type t. Surrounding blanks, an optional sign, decimal digits with an optional
// fraction after the locale's decimal separator (and only that one). Fractions round half to even. Empty or
// non-numeric text is a type mismatch; a result outside the type's range is an overflow.
Converted textToNumber(std::string_view text, ValueType t, std::string_view decimalSeparator = ".");
// The same, for a value that must lie within min to max (inside the Long range).
Converted textToNumber(std::string_view text, std::int64_t min, std::int64_t max,
                       std::string_view decimalSeparator = ".");

// The same grammar read as a double (for the ability range check); nullopt when not a number.
std::optional<double> textToDouble(std::string_view text, std::string_view decimalSeparator = ".");

}  // namespace gildmere
