// Finding the player's save folders in a home folder built by the test: Wine, Proton, Bottles and
// Lutris prefixes, the Enhanced Editions' documents and native folders, and strange prefixes.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>

#ifndef _WIN32
#include <sys/resource.h>
#endif
#include <optional>
#include <string>
#include <vector>

#include "platform/SaveFolders.h"
#include "support/SaveBuilder.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;

const std::string kBGEE = "Baldur's Gate - Enhanced Edition";
const std::string kIWDEE = "Icewind Dale - Enhanced Edition";

class SaveFoldersTest : public testing::Test {
protected:
    fixture::TempDir dir;
    fs::path home = dir.path() / "home";
    SaveSearchRoots roots{home, {}, home / ".local" / "share", {}, {}, {}};

    // A prefix with its C: drive; `apps` are the App Paths keys' "Path" values, as stored.
    fs::path makePrefix(const fs::path& prefix, const std::vector<std::pair<std::string, std::string>>& apps = {}) {
        fs::create_directories(prefix / "drive_c");
        fs::create_directories(prefix / "dosdevices");
        fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
        std::ofstream reg(prefix / "system.reg", std::ios::binary);
        reg << "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n";
        for (const auto& [exe, path] : apps) {
            std::string escaped;
            for (char c : path) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
            reg << "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\" << exe << "] 1\n"
                << "\"Path\"=\"" << escaped << "\"\n\n";
        }
        return prefix;
    }
    // A save folder holding a save file named `file`.
    static void makeSave(const fs::path& root, const std::string& file) {
        fs::create_directories(root / "000000001-Quick Save");
        std::ofstream(root / "000000001-Quick Save" / file) << "GAME";
    }

    std::vector<std::string> labels(const std::vector<SaveFolder>& found) const {
        std::vector<std::string> out;
        for (const SaveFolder& f : found)
            out.push_back(f.label + " | " + f.path.lexically_relative(home).generic_string() +
                          (f.holdsSaves ? " | saves" : ""));
        return out;
    }
};

TEST_F(SaveFoldersTest, FindsEveryKindOfPlaceInOrder) {
    // ~/.wine: Baldur's Gate stored without a trailing backslash, Icewind Dale with one, its save
    // root in another letter case.
    const fs::path wine = makePrefix(home / ".wine", {{"BGMain.exe", "C:\\Games\\BG"}, {"IDMain.exe", "C:\\IWD\\"}});
    makeSave(wine / "drive_c/Games/BG/save", "BALDUR.GAM");
    fs::create_directories(wine / "drive_c/Games/BG/mpsave");
    fs::create_directories(wine / "drive_c/IWD/MPSave");
    // Steam's two roots are often one folder through a link: each prefix is listed once.
    const fs::path steam = home / ".local/share/Steam";
    const fs::path proton = makePrefix(steam / "steamapps/compatdata/228280/pfx");
    fs::create_directories(home / ".steam");
    fs::create_directory_symlink(steam, home / ".steam" / "steam");
    makeSave(proton / "drive_c/users/steamuser/Documents" / kBGEE / "save", "baldur.gam");
    makeSave(proton / "drive_c/users/steamuser/Documents" / kBGEE / "sodsave", "BALDUR.GAM");
    fs::create_directories(steam / "steamapps/compatdata/999/pfx");  // no drive_c: not a prefix
    // Bottles, and Lutris through its configuration and its default folder.
    const fs::path bottle = makePrefix(home / ".local/share/bottles/bottles/Games");
    fs::create_directories(bottle / "drive_c/users/bob/Documents" / kIWDEE / "save");
    fs::create_directories(home / ".config/lutris/games");
    std::ofstream(home / ".config/lutris/games/bg2-1.yml") << "game:\n  exe: x\n  prefix: ~/lutris/bg2\n";
    makeSave(
        makePrefix(home / "lutris/bg2") / "drive_c/users/bob/My Documents/Baldur's Gate II - Enhanced Edition/mpsave",
        "BALDUR.GAM");
    fs::create_directories(makePrefix(home / "Games/iwd") / "drive_c/users/bob/Documents" / kIWDEE / "mpsave");
    // Native Enhanced Editions, with every kind of save root the games keep.
    makeSave(home / ".local/share" / kIWDEE / "save", "ICEWIND.GAM");
    for (const char* kind :
         {"save", "mpsave", "sodsave", "BPSave", "MPBPSave", "ImportSave", "ImportBPSave", "CloudSave", "notasave"})
        fs::create_directories(home / ".local/share" / kBGEE / kind);
    fs::create_directories(home / ".local/share/Baldur's Gate II - Enhanced Edition/ImportSave");

    EXPECT_EQ(labels(findSaveFolders(roots)),
              (std::vector<std::string>{
                  "BG save - Wine (~/.wine) | .wine/drive_c/Games/BG/save | saves",
                  "BG mpsave - Wine (~/.wine) | .wine/drive_c/Games/BG/mpsave",
                  "IWD MPSave - Wine (~/.wine) | .wine/drive_c/IWD/MPSave",
                  "BG:EE save - Proton (228280) | .steam/steam/steamapps/compatdata/228280/pfx/"
                  "drive_c/users/steamuser/Documents/" +
                      kBGEE + "/save | saves",
                  "BG:EE sodsave - Proton (228280) | .steam/steam/steamapps/compatdata/228280/pfx/"
                  "drive_c/users/steamuser/Documents/" +
                      kBGEE + "/sodsave | saves",
                  "IWD:EE save - Bottles (Games) | .local/share/bottles/bottles/Games/"
                  "drive_c/users/bob/Documents/" +
                      kIWDEE + "/save",
                  "BG2:EE mpsave - Lutris (bg2) | lutris/bg2/drive_c/users/bob/"
                  "My Documents/Baldur's Gate II - Enhanced Edition/mpsave | saves",
                  "IWD:EE mpsave - Lutris (iwd) | Games/iwd/drive_c/users/bob/"
                  "Documents/" +
                      kIWDEE + "/mpsave",
                  "BG:EE save - native | .local/share/" + kBGEE + "/save",
                  "BG:EE mpsave - native | .local/share/" + kBGEE + "/mpsave",
                  "BG:EE sodsave - native | .local/share/" + kBGEE + "/sodsave",
                  "BG:EE BPSave - native | .local/share/" + kBGEE + "/BPSave",
                  "BG:EE MPBPSave - native | .local/share/" + kBGEE + "/MPBPSave",
                  "BG:EE ImportSave - native | .local/share/" + kBGEE + "/ImportSave",
                  "BG:EE ImportBPSave - native | .local/share/" + kBGEE + "/ImportBPSave",
                  "BG:EE CloudSave - native | .local/share/" + kBGEE + "/CloudSave",
                  "BG2:EE ImportSave - native | .local/share/Baldur's Gate II - Enhanced Edition/ImportSave",
                  "IWD:EE save - native | .local/share/" + kIWDEE + "/save | saves",
              }));
}

TEST_F(SaveFoldersTest, WinePrefixComesFirstAndFindsNothingThatIsNotThere) {
    EXPECT_TRUE(findSaveFolders(roots).empty());
    EXPECT_TRUE(findSaveFolders(SaveSearchRoots{}).empty());
    roots.winePrefix = dir.path() / "games prefix";
    makePrefix(roots.winePrefix, {{"BGMain.exe", "C:\\BG\\"}});
    makeSave(roots.winePrefix / "drive_c/BG/save", "BALDUR.GAM");
    makePrefix(home / ".wine", {{"BGMain.exe", "C:\\BG\\"}});
    fs::create_directories(home / ".wine/drive_c/BG/save");
    const auto found = findSaveFolders(roots);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].label, "BG save - Wine (" + (dir.path() / "games prefix").string() + ")");
    EXPECT_TRUE(found[0].holdsSaves);
    EXPECT_EQ(found[1].label, "BG save - Wine (~/.wine)");
    EXPECT_FALSE(found[1].holdsSaves);
}

// A prefix whose registry is a folder, a drive link that leads nowhere, a prefix entry that is a
// file, links that loop: each is skipped, and the scan creates nothing.
TEST_F(SaveFoldersTest, StrangePrefixesAreSkippedSilently) {
    const fs::path wine = home / ".wine";
    fs::create_directories(wine / "drive_c" / "users");
    fs::create_directories(wine / "system.reg");
    fs::create_directories(home / ".local/share/Steam/steamapps/compatdata");
    std::ofstream(home / ".local/share/Steam/steamapps/compatdata/123") << "not a folder";
    const fs::path broken = makePrefix(home / ".local/share/bottles/bottles/broken", {{"BGMain.exe", "Q:\\BG"}});
    fs::create_directories(broken / "drive_c/users");
    fs::create_directory_symlink("loop", broken / "drive_c/users/loop");
    fs::create_directories(home / ".config/lutris/games/odd.yml");  // a folder with a file's name
    std::ofstream(home / ".config/lutris/games/none.yml") << "prefix:\n";

    std::vector<fs::path> before;
    for (const auto& e : fs::recursive_directory_iterator(home)) before.push_back(e.path());
    EXPECT_TRUE(findSaveFolders(roots).empty());
    std::vector<fs::path> after;
    for (const auto& e : fs::recursive_directory_iterator(home)) after.push_back(e.path());
    EXPECT_EQ(before, after);
}

// However many prefixes there are, the scan looks at a bounded number of them (the first in name
// order) and opens no more folders than its budget.
TEST_F(SaveFoldersTest, TheScanIsBounded) {
    const fs::path compat = home / ".local/share/Steam/steamapps/compatdata";
    for (int i = 0; i < 70; ++i) fs::create_directories(compat / std::to_string(100000 + i) / "pfx/drive_c");
    for (int i : {0, 69})
        makeSave(compat / std::to_string(100000 + i) / "pfx/drive_c/users/u/Documents" / kBGEE / "save", "BALDUR.GAM");
    const auto all = findSaveFolders(roots, 100000);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NE(all[0].label.find("Proton (100000)"), std::string::npos);
    EXPECT_TRUE(all[0].holdsSaves);
    EXPECT_TRUE(findSaveFolders(roots, 3).empty());
}

#ifndef _WIN32
// A huge Lutris game file or system.reg of one endless line is read only up to its cap: memory
// does not grow with it, and the prefixes of sane files are still found.
TEST_F(SaveFoldersTest, HugeSearchFilesAreReadWithinACap) {
    fs::create_directories(home / ".config/lutris/games");
    const fs::path huge = home / ".config/lutris/games/a-huge.yml";
    std::ofstream(huge) << "game:";
    fs::resize_file(huge, std::uintmax_t{512} << 20);  // 512 MiB of NUL bytes, no line end (sparse)
    std::ofstream(home / ".config/lutris/games/bg2.yml") << "game:\n  prefix: ~/lutris/bg2\n";
    const fs::path prefix = makePrefix(home / "lutris/bg2");
    makeSave(prefix / "drive_c/users/bob/Documents" / kBGEE / "save", "BALDUR.GAM");
    fs::resize_file(prefix / "system.reg", std::uintmax_t{200} << 20);  // one line of 200 MiB after the header

    struct rusage before {};
    ::getrusage(RUSAGE_SELF, &before);
    const auto found = findSaveFolders(roots);
    struct rusage after {};
    ::getrusage(RUSAGE_SELF, &after);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].label.find("Lutris (bg2)"), std::string::npos) << found[0].label;
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "KiB";
}
#endif

// The places a Windows player's saves may be, as the system names them: the Documents folder
// wherever it lies, Steam's libraries, GOG's and the classic games' install folders.
TEST_F(SaveFoldersTest, FindsTheWindowsPlacesOfEachLayout) {
    const fs::path c = dir.path() / "C";
    const fs::path steam = c / "Program Files (x86)/Steam";
    struct Layout {
        const char* what;
        std::function<SaveSearchRoots()> make;
        std::vector<std::string> expected;  // labels and paths relative to C
    };
    auto rel = [&](const std::vector<SaveFolder>& found) {
        std::vector<std::string> out;
        for (const SaveFolder& f : found)
            out.push_back(f.label + " | " + f.path.lexically_relative(c).generic_string() +
                          (f.holdsSaves ? " | saves" : ""));
        return out;
    };
    auto vdf = [&](const std::string& text) {
        fs::create_directories(steam / "steamapps");
        std::ofstream(steam / "steamapps/libraryfolders.vdf", std::ios::binary) << text;
    };
    const std::vector<Layout> layouts = {
        {"Documents redirected to OneDrive, every kind the Enhanced Editions keep",
         [&] {
             const fs::path docs = c / "Users/Bob/OneDrive/Documents";
             makeSave(docs / kBGEE / "save", "BALDUR.GAM");
             fs::create_directories(docs / kBGEE / "BPSave");
             fs::create_directories(docs / "Planescape Torment - Enhanced Edition/save");
             fs::create_directories(docs / "Baldur's Gate II - Enhanced Edition/mpsave");
             SaveSearchRoots r;
             r.documents = docs;
             return r;
         },
         {"BG:EE save - Documents | Users/Bob/OneDrive/Documents/" + kBGEE + "/save | saves",
          "BG:EE BPSave - Documents | Users/Bob/OneDrive/Documents/" + kBGEE + "/BPSave",
          "BG2:EE mpsave - Documents | Users/Bob/OneDrive/Documents/Baldur's Gate II - Enhanced Edition/mpsave",
          "PST:EE save - Documents | Users/Bob/OneDrive/Documents/Planescape Torment - Enhanced Edition/save"}},
        {"Steam: its own library and two listed, in the current and the older list's form",
         [&] {
             vdf("\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + (c / "SteamLibrary").string() +
                 "\"\n\t\t\"label\"\t\t\"\"\n\t}\n\t\"contentstatsid\"\t\t\"123\"\n\t\"1\"\t\t\"" +
                 (c / "Old Library").string() + "\"\n}\n");
             makeSave(steam / "steamapps/common/Baldur's Gate II Enhanced Edition/save", "BALDUR.GAM");
             fs::create_directories(c / "SteamLibrary/steamapps/common/Icewind Dale/MPSAVE");
             fs::create_directories(c / "SteamLibrary/steamapps/common/Some Other Game/save");
             makeSave(c / "Old Library/steamapps/common/Baldur's Gate/mpsave", "BALDUR.GAM");
             SaveSearchRoots r;
             r.steam = {steam};
             return r;
         },
         {"BG2:EE save - Steam | Program Files (x86)/Steam/steamapps/common/Baldur's Gate II Enhanced Edition/"
          "save | saves",
          "IWD MPSAVE - Steam | SteamLibrary/steamapps/common/Icewind Dale/MPSAVE",
          "BG mpsave - Steam | Old Library/steamapps/common/Baldur's Gate/mpsave | saves"}},
        {"GOG's installs and the classic games' registry folders, each folder once",
         [&] {
             makeSave(c / "GOG Games/Baldur's Gate 2/save", "BALDUR.GAM");
             fs::create_directories(c / "GOG Games/Baldur's Gate 2/mpsave");
             fs::create_directories(c / "GOG Games/Icewind Dale/Save");
             fs::create_directories(c / "Black Isle/BGII - SoA/save");
             SaveSearchRoots r;
             r.installs = {{"BG", c / "Black Isle/BGII - SoA", "registry"},
                           {"Baldur's Gate 2 Complete", c / "GOG Games/Baldur's Gate 2", "GOG"},
                           {"Icewind Dale Complete", c / "GOG Games/Icewind Dale", "GOG"},
                           {"Baldur's Gate 2", c / "GOG Games/Baldur's Gate 2", "GOG"},
                           {"BG", c / "nowhere", "registry"}};
             return r;
         },
         {"BG save - registry | Black Isle/BGII - SoA/save", "BG2 save - GOG | GOG Games/Baldur's Gate 2/save | saves",
          "BG2 mpsave - GOG | GOG Games/Baldur's Gate 2/mpsave", "IWD Save - GOG | GOG Games/Icewind Dale/Save"}},
        {"nothing where the system says: no Documents folder, a Steam folder without libraries",
         [&] {
             SaveSearchRoots r;
             r.documents = c / "Users/Nobody/Documents";
             r.steam = {c / "Steam"};
             vdf("not a list at all\n\"path\"\n");
             return r;
         },
         {}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        fs::remove_all(c);
        fs::create_directories(c);
        EXPECT_EQ(rel(findSaveFolders(layout.make())), layout.expected);
    }
}

TEST(SteamLibraries, ReadsThePathEntriesOfEitherForm) {
    const struct {
        std::string vdf;
        std::vector<fs::path> expected;
    } cases[] = {
        {"\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"C:\\\\Program Files (x86)\\\\Steam\"\n"
         "\t\t\"apps\"\n\t\t{\n\t\t\t\"228280\"\t\t\"123\"\n\t\t}\n\t}\n\t\"1\"\n\t{\n\t\t\"PATH\"\t\t\"D:"
         "\\\\Games\"\n\t}\n}",
         {"C:\\Program Files (x86)\\Steam", "D:\\Games"}},
        {"\"LibraryFolders\"\r\n{\r\n\t\"TimeNextStatsReport\"\t\t\"1\"\r\n\t\"1\"\t\t\"E:\\\\Steam "
         "\\\"Two\\\"\"\r\n}\r\n",
         {"E:\\Steam \"Two\""}},
        {"", {}},
        {"\"path\"\t\"\"\n\"path\"\n\"path\" \"unclosed", {"unclosed"}},
    };
    for (const auto& c : cases) EXPECT_EQ(steamLibraries(c.vdf), c.expected) << c.vdf;
}

TEST(ShortGameName, NamesTheGamesHoweverAStoreWritesThem) {
    const std::pair<std::string, std::string> cases[] = {
        {"Baldur's Gate", "BG"},
        {"Baldur's Gate 2 Complete", "BG2"},
        {"Baldur's Gate II: Enhanced Edition", "BG2:EE"},
        {"Baldur's Gate Enhanced Edition", "BG:EE"},
        {"Baldurs Gate II Enhanced Edition", "BG2:EE"},
        {"Icewind Dale Complete", "IWD"},
        {"Icewind Dale 2", "IWD2"},
        {"Icewind Dale: Enhanced Edition", "IWD:EE"},
        {"Planescape: Torment: Enhanced Edition", "PST:EE"},
        {"Baldur's Gate: Siege of Dragonspear", "BG"},
        {"Some Other Game", "Some Other Game"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(shortGameName(name), expected) << name;
}

TEST(MostRecentSaveFolder, IsTheFolderHoldingSavesThatChangedLast) {
    using Clock = fs::file_time_type::clock;
    const auto now = Clock::now();
    const std::vector<SaveFolder> found = {{"a", "a", true, now - std::chrono::hours(2)},
                                           {"b", "b", false, now},
                                           {"c", "c", true, now - std::chrono::hours(1)}};
    EXPECT_EQ(mostRecentSaveFolder(found), &found[2]);
    EXPECT_EQ(mostRecentSaveFolder({found[1]}), nullptr);
}

// The Open dialog starts in the folder opened last while it is one, else in the save folder that
// changed last (not the first found), else where the front-end starts without either.
TEST(OpenDialogStart, LastFolderThenTheFolderSavedInLast) {
    using Clock = fs::file_time_type::clock;
    fixture::TempDir dir;
    const fs::path last = dir.path() / "last";
    fs::create_directories(last);
    fixture::writeFile(dir.path() / "a file", {'x'});
    const auto now = Clock::now();
    const std::vector<SaveFolder> found = {{"older", dir.path() / "older", true, now - std::chrono::hours(2)},
                                           {"newer", dir.path() / "newer", true, now - std::chrono::hours(1)}};
    const struct {
        fs::path lastFolder;
        std::vector<SaveFolder> found;
        std::optional<fs::path> start;
    } cases[] = {
        {last, found, last},
        {dir.path() / "gone", found, dir.path() / "newer"},
        {dir.path() / "a file", found, dir.path() / "newer"},
        {{}, found, dir.path() / "newer"},
        {dir.path() / "gone", {}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(openDialogStart(c.lastFolder, c.found), c.start) << c.lastFolder;
}

}  // namespace
}  // namespace gildmere
