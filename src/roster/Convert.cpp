#include "roster/Convert.h"

#include <charconv>
#include <cmath>

namespace gildmere {

std::string numberToText(std::int64_t v) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

struct Parsed {
    bool negative = false;
    std::string_view whole;     // digits, may be empty when fraction is not
    std::string_view fraction;  // digits after the separator
};

std::optional<Parsed> parse(std::string_view text, std::string_view sep) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    Parsed p;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        p.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::size_t i = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    p.whole = text.substr(0, i);
    text.remove_prefix(i);
    if (!text.empty()) {
        // Only the locale's own separator: where it is ",", "1.000" means a thousand, not one.
        if (sep.empty()) sep = ".";
        if (!text.starts_with(sep)) return std::nullopt;
        const std::size_t sepLen = sep.size();
        text.remove_prefix(sepLen);
        std::size_t j = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        if (j != text.size()) return std::nullopt;
        p.fraction = text;
    }
    if (p.whole.empty() && p.fraction.empty()) return std::nullopt;
    return p;
}

}  // namespace

Converted textToNumber(std::string_view text, ValueType t, std::string_view decimalSeparator) {
    return textToNumber(text, minOf(t), maxOf(t), decimalSeparator);
}

Converted textToNumber(std::string_view text, std::int64_t min, std::int64_t max, std::string_view decimalSeparator) {
    const auto p = parse(text, decimalSeparator);
    if (!p) return {0, ConvertError::TypeMismatch};
    std::string_view whole = p->whole;
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    // Anything with more than 12 significant digits is far outside every type.
    if (whole.size() > 12) return {0, ConvertError::Overflow};
    std::int64_t magnitude = 0;
    for (char c : whole) magnitude = magnitude * 10 + (c - '0');
    // Round half to even on the fraction's digits.
    if (!p->fraction.empty()) {
        const char first = p->fraction.front();
        const bool restNonZero = p->fraction.find_first_not_of('0', 1) != std::string_view::npos;
        if (first > '5' || (first == '5' && restNonZero) || (first == '5' && !restNonZero && (magnitude % 2) == 1))
            ++magnitude;
    }
    const std::int64_t value = p->negative ? -magnitude : magnitude;
    if (value < min || value > max) return {0, ConvertError::Overflow};
    return {static_cast<std::int32_t>(value), ConvertError::None};
}

std::optional<double> textToDouble(std::string_view text, std::string_view decimalSeparator) {
    const auto p = parse(text, decimalSeparator);
    if (!p) return std::nullopt;
    std::string normal(p->negative ? "-" : "");
    normal += p->whole.empty() ? "0" : std::string(p->whole);
    if (!p->fraction.empty()) {
        normal += '.';
        normal += p->fraction;
    }
    double v = 0;
    auto res = std::from_chars(normal.data(), normal.data() + normal.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large, or too small to tell from zero (many zeros after the separator).
        const bool large = p->whole.find_first_not_of('0') != std::string_view::npos;
        const double limit = large ? HUGE_VAL : 0.0;
        return p->negative ? -limit : limit;
    }
    if (res.ec != std::errc()) return std::nullopt;
    return v;
}

}  // namespace gildmere
