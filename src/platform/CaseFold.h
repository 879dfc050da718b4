#pragma once
// Comparing names the way Windows does: without regard to letter case. Used for registry keys and
// value names and for file names looked up on case-sensitive file systems.

#include <string>
#include <string_view>

namespace gildmere {

// UTF-8 to code points; a byte that does not start a valid sequence stands for itself.
std::u32string decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t c);

// Lower case for ASCII, Latin-1 and Latin Extended-A letters: the letters of the languages the
// games shipped in.
char32_t foldCase(char32_t c);
std::u32string foldCase(std::string_view utf8);

bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace gildmere
