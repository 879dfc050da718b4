#pragma once
// Finding files the way the games' own system does: Windows paths and names that ignore letter
// case. On Linux the games run under Wine, whose drives are folders of the Wine prefix, and a save
// folder holds "PORTRT0.BMP" where the program asks for "portrt0.bmp".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gildmere {

// The Wine prefix the games run in: $WINEPREFIX, else ~/.wine; empty when neither can be told.
std::filesystem::path winePrefix();

// A Windows path in the ANSI code page ("C:\Games\BG\save") as an existing path inside the Wine
// prefix: the drive through the prefix's dosdevices links (c: to its drive_c, and so on), each
// further component matched without regard to letter case. Separators may be doubled. Nothing
// when the path has no drive letter or does not exist.
std::optional<std::filesystem::path> mapWindowsPath(std::string_view windowsPath, const std::filesystem::path& prefix);

// `path` itself when it exists; otherwise an existing path that differs from it only in the letter
// case of its components (the first in name order when several do). Nothing when there is none.
std::optional<std::filesystem::path> findIgnoringCase(const std::filesystem::path& path);

}  // namespace gildmere
