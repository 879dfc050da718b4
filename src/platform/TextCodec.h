#pragma once
// Text in the save file is 8-bit, in the ANSI code page: Windows-1252 on Linux, the system's ANSI
// code page on Windows. Everything else in the program is UTF-8.

#include <string>
#include <string_view>

namespace gildmere {

// Every byte becomes one character; NUL bytes are kept.
std::string ansiToUtf8(std::string_view bytes);

// True when the bytes are valid UTF-8 and hold at least one multi-byte sequence: text that is
// almost surely UTF-8 and not 8-bit text that happens to decode.
bool isMultiByteUtf8(std::string_view bytes);

// A name field's text, every character kept: when `utf8Names` and the bytes up to the first NUL are
// multi-byte UTF-8 (isMultiByteUtf8), those bytes as they are and the rest through the ANSI code
// page; otherwise all of it through the ANSI code page.
std::string decodeName(std::string_view rawName, bool utf8Names = false);

// A name as the windows show it: decoded as decodeName does, and ending at its first NUL as native
// controls draw it.
std::string displayName(std::string_view rawName, bool utf8Names = false);

}  // namespace gildmere
