// Text to Byte / Integer / Long and back. Blanks around, a sign, decimal digits and a fraction after
// "." or the locale's separator; fractions round half to even. Anything else is a type mismatch, a
// value outside the type an overflow, and the two stay apart.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "roster/Convert.h"

namespace gildmere {
namespace {

struct Expect {
    ConvertError error = ConvertError::None;
    std::int32_t value = 0;
};
constexpr Expect ok(std::int32_t v) { return {ConvertError::None, v}; }
constexpr Expect kMismatch{ConvertError::TypeMismatch, 0};
constexpr Expect kOverflow{ConvertError::Overflow, 0};

struct Row {
    std::string text;
    std::string separator;
    Expect byte, integer, longValue;
};

void check(const Row& row) {
    const std::pair<ValueType, Expect> cases[] = {
        {ValueType::U8, row.byte}, {ValueType::I16, row.integer}, {ValueType::I32, row.longValue}};
    for (const auto& [type, expect] : cases) {
        const Converted c = textToNumber(row.text, type, row.separator);
        const char* typeName = type == ValueType::U8 ? "Byte" : type == ValueType::I16 ? "Integer" : "Long";
        EXPECT_EQ(c.error, expect.error) << typeName;
        if (expect.error == ConvertError::None) {
            EXPECT_EQ(c.value, expect.value) << typeName;
        }
    }
}

TEST(Convert, TextToNumber) {
    const std::string kArabicSeparator = "\xD9\xAB";
    const Row rows[] = {
        {"", ".", kMismatch, kMismatch, kMismatch},
        {" ", ".", kMismatch, kMismatch, kMismatch},
        {"abc", ".", kMismatch, kMismatch, kMismatch},
        {"1e3", ".", kMismatch, kMismatch, kMismatch},
        {"12,5", ".", kMismatch, kMismatch, kMismatch},  // no digit grouping
        {"12,5", ",", ok(12), ok(12), ok(12)},
        {"13,5", ",", ok(14), ok(14), ok(14)},
        // Where "," is the separator, "." is none: "1.000" is not quietly one.
        {"12.5", ",", kMismatch, kMismatch, kMismatch},
        {"1.000", ",", kMismatch, kMismatch, kMismatch},
        {"12" + kArabicSeparator + "5", kArabicSeparator, ok(12), ok(12), ok(12)},  // a separator of two bytes
        {"0x10", ".", kMismatch, kMismatch, kMismatch},
        {"&H10", ".", kMismatch, kMismatch, kMismatch},
        {"-0", ".", ok(0), ok(0), ok(0)},
        {"+5", ".", ok(5), ok(5), ok(5)},
        {"255", ".", ok(255), ok(255), ok(255)},
        {"256", ".", kOverflow, ok(256), ok(256)},
        {"-1", ".", kOverflow, ok(-1), ok(-1)},
        {"32767", ".", kOverflow, ok(32767), ok(32767)},
        {"32768", ".", kOverflow, kOverflow, ok(32768)},
        {"-32768", ".", kOverflow, ok(-32768), ok(-32768)},
        {"-32769", ".", kOverflow, kOverflow, ok(-32769)},
        {"2147483647", ".", kOverflow, kOverflow, ok(2147483647)},
        {"2147483648", ".", kOverflow, kOverflow, kOverflow},
        {"-2147483648", ".", kOverflow, kOverflow, ok(std::numeric_limits<std::int32_t>::min())},
        {"-2147483649", ".", kOverflow, kOverflow, kOverflow},
        {"12.5", ".", ok(12), ok(12), ok(12)},
        {"13.5", ".", ok(14), ok(14), ok(14)},
        {"2.5", ".", ok(2), ok(2), ok(2)},
        {"-2.5", ".", kOverflow, ok(-2), ok(-2)},
        {"2.51", ".", ok(3), ok(3), ok(3)},
        {"2.4999", ".", ok(2), ok(2), ok(2)},
        {"0.5", ".", ok(0), ok(0), ok(0)},
        {"-0.5", ".", ok(0), ok(0), ok(0)},           // rounds to zero, which a Byte holds
        {"255.5", ".", kOverflow, ok(256), ok(256)},  // rounding happens before the range check
        {"254.5", ".", ok(254), ok(254), ok(254)},
        {".5", ".", ok(0), ok(0), ok(0)},
        {"5.", ".", ok(5), ok(5), ok(5)},
        {".", ".", kMismatch, kMismatch, kMismatch},
        {"-", ".", kMismatch, kMismatch, kMismatch},
        {"--5", ".", kMismatch, kMismatch, kMismatch},
        {"5-", ".", kMismatch, kMismatch, kMismatch},
        {"1.2.3", ".", kMismatch, kMismatch, kMismatch},
        {"\xD9\xA3", ".", kMismatch, kMismatch, kMismatch},  // Arabic-Indic digit three
        {"5 5", ".", kMismatch, kMismatch, kMismatch},
        {"1 000", ".", kMismatch, kMismatch, kMismatch},
        {" 007 ", ".", ok(7), ok(7), ok(7)},
        {"\t42\t", ".", ok(42), ok(42), ok(42)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("\"" + row.text + "\" with separator \"" + row.separator + "\"");
        check(row);
    }
}

// Long texts are judged by their value, not their length, and never crash.
TEST(Convert, VeryLongTexts) {
    const std::string zeros(99999, '0');
    const Row rows[] = {
        {"1" + zeros, ".", kOverflow, kOverflow, kOverflow},
        {"-1" + zeros, ".", kOverflow, kOverflow, kOverflow},
        {zeros + "7", ".", ok(7), ok(7), ok(7)},
        {"2.5" + zeros + "1", ".", ok(3), ok(3), ok(3)},  // above the half, however far down
        {"2.5" + zeros, ".", ok(2), ok(2), ok(2)},
        {"1" + zeros + "x", ".", kMismatch, kMismatch, kMismatch},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 8) + "... (" + std::to_string(row.text.size()) + " characters)");
        check(row);
    }
}

TEST(Convert, TextToDouble) {
    const std::string zeros(400, '0');
    const struct {
        std::string text;
        std::string separator;
        std::optional<double> value;
    } rows[] = {
        {"12,5", ",", 12.5},
        {"12.5", ",", std::nullopt},
        {"12,5", ".", std::nullopt},
        {" -2.5 ", ".", -2.5},
        {"+25", ".", 25.0},
        {".25", ".", 0.25},
        {"", ".", std::nullopt},
        {"abc", ".", std::nullopt},
        {"1e3", ".", std::nullopt},
        {"\xD9\xA3", ".", std::nullopt},
        {"1" + zeros, ".", HUGE_VAL},
        {"-1" + zeros, ".", -HUGE_VAL},
        {"0." + zeros + "1", ".", 0.0},  // too small to tell from zero, not infinite
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("\"" + row.text.substr(0, 12) + "\"");
        EXPECT_EQ(textToDouble(row.text, row.separator), row.value);
    }
}

TEST(Convert, NumberToText) {
    const std::pair<std::int64_t, const char*> rows[] = {
        {0, "0"}, {7, "7"}, {-5, "-5"}, {255, "255"}, {1000000, "1000000"}, {-2147483648LL, "-2147483648"},
    };
    for (const auto& [value, text] : rows) EXPECT_EQ(numberToText(value), text);
}

}  // namespace
}  // namespace gildmere

namespace gildmere {
namespace {

// A range narrower than the type's: below it is an overflow like above it.
TEST(Convert, TextToNumberWithinARange) {
    EXPECT_EQ(textToNumber("-5", 0, 2147483647).error, ConvertError::Overflow);
    EXPECT_EQ(textToNumber("-0.4", 0, 2147483647).value, 0);  // rounds to zero, inside
    EXPECT_EQ(textToNumber("2147483647", 0, 2147483647).value, 2147483647);
    EXPECT_EQ(textToNumber("2147483648", 0, 2147483647).error, ConvertError::Overflow);
}

}  // namespace
}  // namespace gildmere
