#pragma once
// Text in the save file is 8-bit, in the ANSI code page: Windows-1252 on Linux, the system's ANSI
// code page on Windows. Everything else in the program is UTF-8.

#include <string>
#include <string_view>

namespace gildmere {

// Every byte becomes one character; NUL bytes are kept.
std::string ansiToUtf8(std::string_view bytes);

// A name as the windows show it: decoded, and ending at its first NUL as native controls draw it.
std::string displayName(std::string_view rawName);

}  // namespace gildmere
