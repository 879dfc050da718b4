// Names in the file are Windows-1252 bytes; the program works in UTF-8.

#include <gtest/gtest.h>

#include "TextCodec.h"

namespace gildmere {
namespace {

using namespace std::string_literals;

TEST(TextCodec, AnsiToUtf8KeepsEveryByte) {
    const std::pair<std::string, std::string> rows[] = {
        {"Imoen", "Imoen"},
        {"\xE9", "\xC3\xA9"},      // é
        {"\x80", "\xE2\x82\xAC"},  // €
        {"\x9F", "\xC5\xB8"},      // Ÿ
        {"\x81", "\xC2\x81"},      // unassigned: the C1 control of the same number
        {"\xA0", "\xC2\xA0"},      // no-break space
        {"\xFF", "\xC3\xBF"},      // ÿ
        {"A\0B"s, "A\0B"s},        // NUL is a character like any other
        {"Imoen\0\0\0"s, "Imoen\0\0\0"s},
        {"", ""},
    };
    for (const auto& [bytes, utf8] : rows) EXPECT_EQ(ansiToUtf8(bytes), utf8) << "bytes of length " << bytes.size();
}

// The windows show a name up to its first NUL, as native controls draw it.
TEST(TextCodec, DisplayNameEndsAtTheFirstNul) {
    const std::pair<std::string, std::string> rows[] = {
        {"Imoen\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"s, "Imoen"},
        {"Caf\xE9\0junk"s, "Caf\xC3\xA9"},
        {"\0Imoen"s, ""},
        {"Ysolde of the Northwind!", "Ysolde of the Northwind!"},
        {std::string(20, ' '), std::string(20, ' ')},  // an unread name is spaces
    };
    for (const auto& [raw, shown] : rows) EXPECT_EQ(displayName(raw), shown);
}

}  // namespace
}  // namespace gildmere
