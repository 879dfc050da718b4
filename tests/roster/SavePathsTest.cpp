// Recognising a save by its file name, and the names and paths derived from the save's path.

#include <gtest/gtest.h>

#include <clocale>
#include <iostream>

#include "roster/Layout.h"
#include "roster/Loader.h"

namespace gildmere {
namespace {

TEST(SavePaths, GameFromFileName) {
    const struct {
        const char* title;
        std::optional<Game> game;
    } rows[] = {
        {"BALDUR.GAM", Game::BaldursGate},
        {"baldur.gam", Game::BaldursGate},
        {"Baldur.Gam", Game::BaldursGate},
        {"ICEWIND.GAM", Game::IcewindDale},
        {"icewind.gam", Game::IcewindDale},
        {"IceWind.gAm", Game::IcewindDale},
        {"", std::nullopt},
        {"BALDUR", std::nullopt},
        {"BALDUR.GAM ", std::nullopt},
        {" BALDUR.GAM", std::nullopt},
        {"BALDUR.GAM.bak", std::nullopt},
        {"XBALDUR.GAM", std::nullopt},
        {"ICEWIND2.GAM", std::nullopt},
        {"BALDUR.SAV", std::nullopt},
        {"TORMENT.GAM", std::nullopt},
        // ASCII letters only: a dotless i is no I, whatever the process locale's case rules say.
        {"\xFD"
         "CEW\xFD"
         "ND.GAM",
         std::nullopt},
        {"\xC4\xB1"
         "cew\xC4\xB1"
         "nd.gam",
         std::nullopt},
    };
    // A Turkish 8-bit locale upper-cases 0xFD (dotless i) to "I"; the comparison must not follow it.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    const bool turkish = std::setlocale(LC_CTYPE, "tr_TR.ISO-8859-9") != nullptr;
    for (const auto& row : rows) EXPECT_EQ(gameFromFileName(row.title), row.game) << '"' << row.title << '"';
    std::setlocale(LC_CTYPE, previous.c_str());
    if (!turkish) std::cout << "(no Turkish locale here: the dotless i rows ran in the C locale)\n";
}

// Up to 14 characters the whole path is the save's name; beyond, the folder that holds the file.
TEST(SavePaths, SaveFolderOf) {
    const struct {
        const char* path;
        const char* folder;
    } rows[] = {
        {"/g/BALDUR.GAM", "/g/BALDUR.GAM"},
        {"/ga/BALDUR.GAM", "/ga/BALDUR.GAM"},  // 14 characters
        {"/gam/BALDUR.GAM", "gam"},
        {"/games/bg/save/000000001-Quick Save/BALDUR.GAM", "000000001-Quick Save"},
        {"/games/iwd/mpsave/Backup/ICEWIND.GAM", "Backup"},
        {"BALDUR.GAM", "BALDUR.GAM"},
        {"a-long-name-without-a-folder.gam", ""},
    };
    for (const auto& row : rows) EXPECT_EQ(saveFolderOf(row.path), row.folder) << row.path;
}

// Portraits and the screenshot lie beside the save file, whatever folder it is in.
TEST(SavePaths, BitmapsBesideTheSave) {
#ifdef _WIN32
    const std::string sep = "\\";
#else
    const std::string sep = "/";
#endif
    EXPECT_EQ(portraitPath("/games/bg/save/000000001-Quick Save/BALDUR.GAM", 3),
              "/games/bg/save/000000001-Quick Save" + sep + "portrt3.bmp");
    EXPECT_EQ(portraitPath("/backup/ICEWIND.GAM", 0), "/backup" + sep + "portrt0.bmp");
    EXPECT_EQ(portraitPath("/BALDUR.GAM", 5), "/portrt5.bmp");
    EXPECT_EQ(portraitPath("BALDUR.GAM", 1), "portrt1.bmp");
    EXPECT_EQ(screenshotPath("/s/x/BALDUR.GAM", Game::BaldursGate), "/s/x" + sep + "baldur.bmp");
    EXPECT_EQ(screenshotPath("/s/x/ICEWIND.GAM", Game::IcewindDale), "/s/x" + sep + "icewind.bmp");
}

}  // namespace
}  // namespace gildmere
