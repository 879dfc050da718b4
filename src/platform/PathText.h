#pragma once
// Paths are UTF-8 text everywhere in the program, on Windows too. These turn that text into the
// paths the standard library and the system take, and back: on Windows through UTF-16 (a path
// built from a plain std::string there would be read in the C runtime's code page); elsewhere the
// bytes pass unchanged, so a Linux file name that is not UTF-8 still works.

#include <filesystem>
#include <string>
#include <string_view>

namespace gildmere {

std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string utf8FromPath(const std::filesystem::path& path);

#ifdef _WIN32
// Bytes that are not UTF-8 become U+FFFD; unpaired surrogates likewise.
std::wstring wideFromUtf8(std::string_view utf8);
std::string utf8FromWide(std::wstring_view wide);
#endif

}  // namespace gildmere
