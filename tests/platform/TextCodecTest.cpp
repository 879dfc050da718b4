// Names in the file are Windows-1252 bytes; the program works in UTF-8.

#include <gtest/gtest.h>

#include "platform/TextCodec.h"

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

// Saves of the later editions may keep names in UTF-8: shown so when the bytes up to the first NUL
// are valid UTF-8 with at least one multi-byte sequence, else through the ANSI code page.
TEST(TextCodec, NamesInUtf8WhereTheSaveMayHoldThem) {
    const struct {
        std::string raw;
        bool utf8Names;
        std::string shown;
    } rows[] = {
        {"Ren\xC3\xA9"
         "e\0\0"s,
         true,
         "Ren\xC3\xA9"
         "e"},
        {"Ren\xC3\xA9"
         "e\0\0"s,
         false,
         "Ren\xC3\x83\xC2\xA9"
         "e"},                                                    // the first games: two letters
        {"Caf\xE9\0"s, true, "Caf\xC3\xA9"},                      // not UTF-8: the code page
        {"Imoen\0"s, true, "Imoen"},                              // ASCII reads the same either way
        {"\xC3\xA9\xC3"s, true, "\xC3\x83\xC2\xA9\xC3\x83"},      // cut off inside a sequence
        {"\xC0\xAF"s, true, "\xC3\x80\xC2\xAF"},                  // overlong: not UTF-8
        {"\xED\xA0\x80"s, true, "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // a surrogate: not UTF-8
        {"\xE5\xAD\x98\0junk"s, true, "\xE5\xAD\x98"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(displayName(row.raw, row.utf8Names), row.shown);
    }
    // The inspector keeps every character: the bytes after the NUL still go through the code page.
    EXPECT_EQ(decodeName("\xC5\x81\0\xE9"s, true), "\xC5\x81\0\xC3\xA9"s);
}

}  // namespace
}  // namespace gildmere
