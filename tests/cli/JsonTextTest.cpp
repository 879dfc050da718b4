// show's JSON printer prints every value exactly as the JSON library's own printer does (two
// spaces of indent, UTF-8 kept, anything else replaced by U+FFFD), for a table of shapes and for
// strings of every kind of byte, which is what lets show use it in place of the library's.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "cli/JsonText.h"

namespace gildmere::cli {
namespace {

using Json = nlohmann::ordered_json;

std::string libraryText(const Json& j) { return j.dump(2, ' ', false, Json::error_handler_t::replace); }

TEST(JsonText, PrintsEveryShapeAsTheLibraryDoes) {
    Json nested = Json::object();
    nested["empty object"] = Json::object();
    nested["empty array"] = Json::array();
    nested["list"] = Json::array({1, -2, "three", nullptr, true, false, Json::array({Json::object()})});
    nested["deeper"]["still"]["deeper"] = Json::array({Json::array({1, 2}), Json::array()});
    // Deeper than any indent held at once.
    Json deep = 1;
    for (int level = 0; level < 300; ++level) deep = Json::array({deep, level});
    const Json rows[] = {
        nullptr,
        true,
        false,
        0,
        -1,
        std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::int64_t>::max(),
        std::numeric_limits<std::uint64_t>::max(),
        std::uint32_t{4294967295u},
        1.5,
        "",
        "plain",
        "quote \" backslash \\ slash / tab \t line \n return \r back \b feed \f",
        std::string("nul \0 bell \x07 escape \x1b unit \x1f delete \x7f", 33),
        "Minsc und Boo, Dynaheir, Imoen: \xc3\xa9\xe2\x82\xac\xf0\x9f\x90\xb9",
        "not UTF-8: \xff, cut short: \xe2\x82, overlong: \xc0\xaf, surrogate: \xed\xa0\x80, too high: \xf4\x90\x80\x80",
        Json::object(),
        Json::array(),
        nested,
        Json{{"\xff key", "value"}, {"key \n", Json::array({"\xe9t\xe9"})}},
        deep,
    };
    for (const Json& j : rows) {
        SCOPED_TRACE(libraryText(j));
        EXPECT_EQ(jsonText(j), libraryText(j));
    }
}

TEST(JsonText, PrintsStringsOfEveryKindOfByteAsTheLibraryDoes) {
    // The bytes that decide: ASCII, controls, DEL, continuation bytes, every kind of lead byte
    // (valid, overlong, surrogate-making, too high, never valid).
    const std::string alphabet("a\"\\\n\x01\x1f\x7f\x80\x8f\x9f\xa0\xbf\xc0\xc1\xc2\xdf\xe0\xe1\xed\xef\xf0\xf4\xf5\xff", 24);
    std::mt19937 random(25);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const std::size_t length = random() % 9;
        for (std::size_t k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
        const Json j = Json{{text, Json::array({text})}};
        ASSERT_EQ(jsonText(j), libraryText(j)) << testing::PrintToString(text);
        // The library replaces what it does not take for UTF-8, and drops it when told to ignore it.
        const std::string ignored = Json(text).dump(-1, ' ', false, Json::error_handler_t::ignore);
        ASSERT_EQ(isUtf8(text), ignored == Json(text).dump(-1, ' ', false, Json::error_handler_t::replace))
            << testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace gildmere::cli
