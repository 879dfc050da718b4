// Windows paths in a Wine prefix and file names that ignore letter case.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/CaseFold.h"
#include "platform/FileLookup.h"
#include "support/SaveBuilder.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;

class FileLookupTest : public testing::Test {
protected:
    FileLookupTest() {
        fs::create_directories(prefix / "dosdevices");
        fs::create_directories(prefix / "drive_c" / "Games" / "Baldur's Gate" / "save");
        fs::create_directories(prefix / "drive_c" / "Spi\xC3\xA9le");  // "Spiéle" in UTF-8
        fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
        fs::create_directory_symlink("/nonexistent-drive", prefix / "dosdevices" / "e:");
    }
    fixture::TempDir dir;
    fs::path prefix = dir.path() / "prefix";
    fs::path driveC() const { return fs::canonical(prefix / "drive_c"); }
};

TEST_F(FileLookupTest, MapsADriveLetterPathThroughTheDosDevices) {
    const fs::path save = driveC() / "Games" / "Baldur's Gate" / "save";
    const std::vector<std::pair<std::string, std::optional<fs::path>>> cases = {
        {"C:\\Games\\Baldur's Gate\\save", save},
        {"c:\\GAMES\\baldur's gate\\SAVE\\", save},  // letter case and a trailing separator
        {"C:\\Games\\\\Baldur's Gate\\save", save},  // a doubled separator
        {"C:/Games/Baldur's Gate/save", save},
        {"C:\\", driveC()},
        {"C:\\Spi\xE9le", driveC() / "Spi\xC3\xA9le"},  // the ANSI code page, as the registry gives it
        {"C:\\Games\\Nowhere", std::nullopt},
        {"D:\\Games", std::nullopt},  // no such drive
        {"E:\\", std::nullopt},       // a drive whose target is gone
        {"Games\\Baldur's Gate", std::nullopt},
        {std::string(256, ' ') + "save", std::nullopt},  // what a key without "Path" leaves
        {"", std::nullopt},
    };
    for (const auto& [windowsPath, expected] : cases) {
        SCOPED_TRACE(windowsPath);
        EXPECT_EQ(mapWindowsPath(windowsPath, prefix), expected);
    }
    EXPECT_EQ(mapWindowsPath("C:\\", ""), std::nullopt);
}

TEST_F(FileLookupTest, FindsAFileWhateverTheLetterCaseOfItsName) {
    const fs::path save = prefix / "drive_c" / "Games" / "Baldur's Gate" / "save";
    fixture::writeFile(save / "PORTRT0.BMP", {1});
    fixture::writeFile(save / "baldur.bmp", {2});
    fixture::writeFile(save / "Baldur.bmp", {3});
    EXPECT_EQ(findIgnoringCase(save / "portrt0.bmp"), save / "PORTRT0.BMP");
    EXPECT_EQ(findIgnoringCase(prefix / "DRIVE_C" / "games" / "baldur's gate" / "Save" / "Portrt0.Bmp"),
              save / "PORTRT0.BMP");
    EXPECT_EQ(findIgnoringCase(save / "baldur.bmp"), save / "baldur.bmp");  // the exact name first
    EXPECT_EQ(findIgnoringCase(save / "BALDUR.BMP"), save / "Baldur.bmp");  // else the first in name order
    EXPECT_EQ(findIgnoringCase(save / "portrt1.bmp"), std::nullopt);
    EXPECT_EQ(findIgnoringCase(""), std::nullopt);
}

TEST(WinePrefix, IsWineprefixElseDotWineInHome) {
    const char* oldPrefix = std::getenv("WINEPREFIX");
    const std::string saved = oldPrefix ? oldPrefix : "";
    const char* home = std::getenv("HOME");
    ::setenv("WINEPREFIX", "/games/wine", 1);
    EXPECT_EQ(winePrefix(), fs::path("/games/wine"));
    ::setenv("WINEPREFIX", "", 1);
    EXPECT_EQ(winePrefix(), home ? fs::path(home) / ".wine" : fs::path());
    if (oldPrefix)
        ::setenv("WINEPREFIX", saved.c_str(), 1);
    else
        ::unsetenv("WINEPREFIX");
}

}  // namespace
}  // namespace gildmere

namespace gildmere {
namespace {

// Names compare as the file systems of the games' home platform do: letter case aside, in plain
// ASCII and in the Latin letters of other languages alike.
TEST(EqualsIgnoringCase, ComparesNamesLetterCaseAside) {
    struct Row {
        std::string_view a, b;
        bool equal;
    };
    const Row rows[] = {
        {"CHITIN.KEY", "chitin.key", true},
        {"Override", "OVERRIDE", true},
        {"save", "saves", false},
        {"dialog.tlk", "dialogF.tlk", false},
        {"a@b", "a`b", false},
        {"", "", true},
        {"\xC3\x89l\xC3\xA8ve", "\xC3\xA9L\xC3\xA8VE", true},  // Élève, éLèVE
        {"\xC3\x89", "E", false},                              // É is not E
        {"caf\xC3\xA9", "CAF\xC3\x89", true},                  // café, CAFÉ
    };
    for (const Row& row : rows) EXPECT_EQ(equalsIgnoringCase(row.a, row.b), row.equal) << row.a << " / " << row.b;
}

}  // namespace
}  // namespace gildmere
