#include "platform/SaveFolders.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <set>
#include <string_view>

#include "platform/CaseFold.h"
#include "platform/FileLookup.h"
#include "platform/InputFile.h"
#include "platform/LineReader.h"
#include "platform/PathText.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"
#ifdef _WIN32
#include "platform/WindowsSaveSources.h"
#endif

namespace gildmere {

namespace fs = std::filesystem;

namespace {

// How many prefixes of one kind (Proton's compatdata, Bottles, Lutris) are looked at.
constexpr std::size_t kMaxPrefixesPerPlace = 64;
// How many save folders of one save root are looked into to tell whether it holds saves.
constexpr int kMaxSavesLookedAt = 16;
// How many entries of one folder are read at most.
constexpr std::size_t kMaxEntriesListed = 4096;
// How much of one Lutris game file is read at most, and of one of its lines.
constexpr std::size_t kMaxLutrisBytes = 256 * 1024;
constexpr std::size_t kMaxLutrisLine = 16 * 1024;
// How much of Steam's list of libraries is read at most.
constexpr std::size_t kMaxVdfBytes = 1024 * 1024;

struct SaveRoot {
    std::string_view name;      // the game, short, for labels: "BG:EE"
    std::string_view folder;    // under Documents or $XDG_DATA_HOME; empty for the classic games
    std::string_view saveRoot;  // "save", "mpsave", "sodsave", "BPSave"...
    std::string_view registryKey;
};

constexpr std::string_view kBGKey = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\BGMain.exe";
constexpr std::string_view kIWDKey = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IDMain.exe";

// The classic games' save roots under their install folders.
constexpr std::array kClassic = {
    SaveRoot{"BG", {}, "save", kBGKey},
    SaveRoot{"BG", {}, "mpsave", kBGKey},
    SaveRoot{"IWD", {}, "mpsave", kIWDKey},
    SaveRoot{"IWD", {}, "save", kIWDKey},
};

// The Enhanced Editions' folders, in the documents folders (under Wine) or data folders (native).
struct EnhancedGame {
    std::string_view name;
    std::string_view folder;
};
constexpr std::array kEnhancedGames = {
    EnhancedGame{"BG:EE", "Baldur's Gate - Enhanced Edition"},
    EnhancedGame{"BG2:EE", "Baldur's Gate II - Enhanced Edition"},
    EnhancedGame{"IWD:EE", "Icewind Dale - Enhanced Edition"},
    EnhancedGame{"PST:EE", "Planescape Torment - Enhanced Edition"},
};
// Every kind of save root an Enhanced Edition keeps in its folder: single player, multiplayer, Siege
// of Dragonspear, the Black Pits (single and multiplayer), the parties imported from the game
// before, and the saves kept in step with the cloud. Each game has only some of them.
constexpr std::array<std::string_view, 8> kEnhancedKinds = {"save",     "mpsave",     "sodsave",      "BPSave",
                                                            "MPBPSave", "ImportSave", "ImportBPSave", "CloudSave"};

// The Enhanced Editions' save roots, game by game.
constexpr auto kEnhanced = [] {
    std::array<SaveRoot, kEnhancedGames.size() * kEnhancedKinds.size()> roots{};
    std::size_t i = 0;
    for (const EnhancedGame& g : kEnhancedGames)
        for (std::string_view kind : kEnhancedKinds) roots[i++] = SaveRoot{g.name, g.folder, kind, {}};
    return roots;
}();

struct Prefix {
    fs::path path;
    std::string place;  // "Wine (~/.wine)"
};

class Scan {
public:
    Scan(const SaveSearchRoots& roots, std::size_t budget) : roots_(roots), budget_(budget) {}

    std::vector<SaveFolder> run() {
        const std::vector<Prefix> prefixes = findPrefixes();
        for (const Prefix& p : prefixes) addInstallFolders(p);
        for (const Prefix& p : prefixes) addDocumentsFolders(p);
        if (!roots_.dataHome.empty())
            for (const SaveRoot& g : kEnhanced) add(roots_.dataHome / g.folder / g.saveRoot, g, "native");
        for (const InstallFolder& install : roots_.installs) addInstall(install.folder, install.game, install.place);
        for (const fs::path& steam : roots_.steam) addSteamGames(steam);
        if (!roots_.documents.empty())
            for (const SaveRoot& g : kEnhanced) add(roots_.documents / g.folder / g.saveRoot, g, "Documents");
        return std::move(found_);
    }

private:
    // Takes one unit of the budget for a folder listed or a file read; false once it is spent.
    bool spend() {
        if (budget_ == 0) return false;
        --budget_;
        return true;
    }

    bool isDir(const fs::path& p) {
        std::error_code ec;
        return fs::is_directory(p, ec);
    }

    // The folders in `dir`, in name order, at most `limit`.
    std::vector<fs::path> subfolders(const fs::path& dir, std::size_t limit) {
        std::vector<fs::path> out;
        if (!spend()) return out;
        std::error_code ec;
        std::size_t entries = 0;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end && ++entries <= kMaxEntriesListed;
             it.increment(ec)) {
            std::error_code typeEc;
            if (it->is_directory(typeEc)) out.push_back(it->path());
        }
        std::sort(out.begin(), out.end());
        if (out.size() > limit) out.resize(limit);
        return out;
    }

    // "~/.wine" for a path under the home folder.
    std::string shown(const fs::path& p) const {
        if (!roots_.home.empty()) {
            const fs::path rel = p.lexically_relative(roots_.home);
            if (!rel.empty() && *rel.begin() != "..") return "~/" + utf8FromPath(rel);
        }
        return utf8FromPath(p);
    }

    void addPrefix(std::vector<Prefix>& out, const fs::path& path, std::string place) {
        if (path.empty() || !isDir(path / "drive_c")) return;
        std::error_code ec;
        const fs::path real = fs::canonical(path, ec);
        if (!seenPrefixes_.insert(ec ? path : real).second) return;
        out.push_back({path, std::move(place)});
    }

    std::vector<Prefix> findPrefixes() {
        std::vector<Prefix> out;
        const fs::path& home = roots_.home;
        addPrefix(out, roots_.winePrefix, "Wine (" + shown(roots_.winePrefix) + ")");
        if (home.empty()) return out;
        addPrefix(out, home / ".wine", "Wine (~/.wine)");
        for (const fs::path& steam : {home / ".steam" / "steam", home / ".local" / "share" / "Steam"}) {
            for (const fs::path& app : subfolders(steam / "steamapps" / "compatdata", kMaxPrefixesPerPlace))
                addPrefix(out, app / "pfx", "Proton (" + utf8FromPath(app.filename()) + ")");
        }
        for (const fs::path& bottles :
             {home / ".local" / "share" / "bottles" / "bottles",
              home / ".var" / "app" / "com.usebottles.bottles" / "data" / "bottles" / "bottles"}) {
            for (const fs::path& bottle : subfolders(bottles, kMaxPrefixesPerPlace))
                addPrefix(out, bottle, "Bottles (" + utf8FromPath(bottle.filename()) + ")");
        }
        for (const fs::path& p : lutrisPrefixes()) addPrefix(out, p, "Lutris (" + utf8FromPath(p.filename()) + ")");
        return out;
    }

    // Lutris keeps each game's prefix where its configuration says ("prefix: /path"), by default
    // in ~/Games/<game>.
    std::vector<fs::path> lutrisPrefixes() {
        std::vector<fs::path> out;
        const fs::path config = roots_.home / ".config" / "lutris" / "games";
        std::error_code ec;
        std::size_t files = 0;
        for (fs::directory_iterator it(config, ec), end; !ec && it != end && files < kMaxPrefixesPerPlace;
             it.increment(ec)) {
            std::error_code typeEc;
            if (it->path().extension() != ".yml" || !it->is_regular_file(typeEc) || !spend()) continue;
            ++files;
            InputFile in(it->path());
            // The prefix is near the top of a game's file: only its first lines, each of a sane
            // length, are read, whatever the file holds.
            LineReader reader(in, kMaxLutrisLine, kMaxLutrisBytes);
            std::string_view line;
            for (int lines = 0; lines < 200 && reader.next(line) == LineReader::Result::Line; ++lines) {
                const auto key = line.find("prefix:");
                if (key == std::string::npos || line.find_first_not_of(" \t") != key) continue;
                std::string value(line.substr(key + 7));
                value.erase(0, value.find_first_not_of(" \t'\""));
                value.erase(value.find_last_not_of(" \t\r'\"") + 1);
                if (value.starts_with("~/")) {
                    out.push_back(roots_.home / pathFromUtf8(value.substr(2)));
                } else if (!value.empty()) {
                    out.push_back(pathFromUtf8(value));
                }
                break;
            }
        }
        for (const fs::path& game : subfolders(roots_.home / "Games", kMaxPrefixesPerPlace)) out.push_back(game);
        return out;
    }

    // The install folders that the prefix's registry names, and their save roots.
    void addInstallFolders(const Prefix& p) {
        const fs::path reg = p.path / "system.reg";
        std::error_code ec;
        if (!fs::is_regular_file(reg, ec) || !spend()) return;
        const auto registry = wineRegistry(utf8FromPath(reg), appPathsKeys());
        for (const SaveRoot& g : kClassic) {
            const auto folder = installFolder(*registry, g.registryKey, p.path);
            if (!folder) continue;
            if (const auto root = findIgnoringCase(*folder / g.saveRoot)) add(*root, g, p.place);
        }
    }

    static std::optional<fs::path> installFolder(Registry& registry, std::string_view key, const fs::path& prefix) {
        RegKey handle = 0;
        if (registry.openKey(key, handle) != kRegOk) return std::nullopt;
        std::array<char, 256> buffer{};
        std::uint32_t size = buffer.size();
        const long rc = registry.queryValue(handle, "Path", buffer.data(), size);
        registry.closeKey(handle);
        if (rc != kRegOk || size <= 1 || buffer[0] == '\0') return std::nullopt;
        return mapWindowsPath(std::string_view(buffer.data(), size - 1), prefix);
    }

    // The classic games' save roots in an install folder, whatever their letter case.
    void addInstall(const fs::path& folder, std::string_view game, const std::string& place) {
        if (folder.empty()) return;
        const std::string shortName = shortGameName(game);
        const SaveRoot g{shortName, {}, {}, {}};
        for (const char* kind : {"save", "mpsave"})
            if (const auto root = findIgnoringCase(folder / kind)) add(*root, g, place);
    }

    // The games among the Steam libraries' installed games: the Steam folder's own library and
    // those its libraryfolders.vdf lists.
    void addSteamGames(const fs::path& steam) {
        std::vector<fs::path> libraries = {steam};
        if (const auto vdf = findIgnoringCase(steam / "steamapps" / "libraryfolders.vdf"); vdf && spend()) {
            InputFile in(*vdf);
            const std::string text = in.readUpTo(kMaxVdfBytes);
            for (const fs::path& library : steamLibraries(text)) libraries.push_back(library);
        }
        for (const fs::path& library : libraries) {
            for (const fs::path& game : subfolders(library / "steamapps" / "common", kMaxEntriesListed)) {
                const std::string name = utf8FromPath(game.filename());
                if (shortGameName(name) != name) addInstall(game, name, "Steam");
            }
        }
    }

    void addDocumentsFolders(const Prefix& p) {
        for (const fs::path& user : subfolders(p.path / "drive_c" / "users", 16)) {
            for (const char* documents : {"Documents", "My Documents"}) {
                const fs::path docs = user / documents;
                if (!isDir(docs)) continue;
                for (const SaveRoot& g : kEnhanced) add(docs / g.folder / g.saveRoot, g, p.place);
            }
        }
    }

    void add(const fs::path& folder, const SaveRoot& g, const std::string& place) {
        if (!isDir(folder)) return;
        std::error_code ec;
        const fs::path real = fs::canonical(folder, ec);
        if (!seenFolders_.insert(ec ? folder : real).second) return;
        // "BG:EE mpsave - Proton (228280)": the game, the kind of saves as its folder is named, the place.
        found_.push_back({std::string(g.name) + " " + utf8FromPath(folder.filename()) + " - " + place, folder,
                          holdsSaves(folder), fs::last_write_time(folder, ec)});
    }

    // Whether one of the save folders in `root` holds a save file (any letter case).
    bool holdsSaves(const fs::path& root) {
        int looked = 0;
        for (const fs::path& save : subfolders(root, kMaxSavesLookedAt)) {
            if (++looked > kMaxSavesLookedAt || !spend()) break;
            std::error_code ec;
            int entries = 0;
            for (fs::directory_iterator it(save, ec), end; !ec && it != end && ++entries <= 64; it.increment(ec)) {
                const std::string name = utf8FromPath(it->path().filename());
                if (equalsIgnoringCase(name, "BALDUR.GAM") || equalsIgnoringCase(name, "ICEWIND.GAM")) return true;
            }
        }
        return false;
    }

    const SaveSearchRoots& roots_;
    std::size_t budget_;
    std::set<fs::path> seenPrefixes_;
    std::set<fs::path> seenFolders_;
    std::vector<SaveFolder> found_;
};

}  // namespace

const SaveFolder* mostRecentSaveFolder(const std::vector<SaveFolder>& found) {
    const SaveFolder* recent = nullptr;
    for (const SaveFolder& f : found)
        if (f.holdsSaves && (!recent || f.changed > recent->changed)) recent = &f;
    return recent;
}

std::optional<fs::path> openDialogStart(const fs::path& lastFolder, const std::vector<SaveFolder>& found) {
    std::error_code error;
    if (!lastFolder.empty() && fs::is_directory(lastFolder, error)) return lastFolder;
    if (const SaveFolder* recent = mostRecentSaveFolder(found)) return recent->path;
    return std::nullopt;
}

std::vector<fs::path> steamLibraries(std::string_view vdf) {
    // Each line of interest holds two quoted texts: "path" and the folder. Lists of an older Steam
    // name each library by its number: "1" and the folder.
    std::vector<fs::path> out;
    std::size_t start = 0;
    while (start < vdf.size()) {
        const std::size_t end = std::min(vdf.find('\n', start), vdf.size());
        const std::string_view line = vdf.substr(start, end - start);
        start = end + 1;
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < line.size() && texts.size() < 3; ++i) {
            if (line[i] != '"') continue;
            std::string text;
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                text += line[i];
            }
            texts.push_back(std::move(text));
        }
        if (texts.size() != 2 || texts[1].empty()) continue;
        // A number names a library only with a folder beside it; the games' numbers have sizes.
        const bool library = texts[0].find_first_not_of("0123456789") == std::string::npos &&
                             texts[1].find_first_of(":\\/") != std::string::npos;
        if (equalsIgnoringCase(texts[0], "path") || library) out.push_back(pathFromUtf8(texts[1]));
    }
    return out;
}

std::string shortGameName(std::string_view name) {
    std::string lower;
    for (char c : name) lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    // "ii" or "2" as a word of its own: the second game.
    auto second = [&](std::string_view after) {
        const std::size_t at = lower.find(after);
        if (at == std::string::npos) return false;
        const std::string_view rest = std::string_view(lower).substr(at + after.size());
        for (std::string_view word : {"ii", "2"}) {
            const std::size_t w = rest.find(word);
            if (w != std::string::npos && (w == 0 || !std::isalnum(static_cast<unsigned char>(rest[w - 1]))) &&
                (w + word.size() == rest.size() || !std::isalnum(static_cast<unsigned char>(rest[w + word.size()]))))
                return true;
        }
        return false;
    };
    std::string game;
    if (lower.find("baldur") != std::string::npos) {
        game = second("baldur") ? "BG2" : "BG";
    } else if (lower.find("icewind dale") != std::string::npos) {
        game = second("icewind dale") ? "IWD2" : "IWD";
    } else if (lower.find("planescape") != std::string::npos) {
        game = "PST";
    } else {
        return std::string(name);
    }
    return lower.find("enhanced edition") != std::string::npos ? game + ":EE" : game;
}

SaveSearchRoots saveSearchRootsFromEnvironment() {
    SaveSearchRoots roots;
#ifdef _WIN32
    roots = windowsSaveSearchRoots();
#else
    auto env = [](const char* name) -> fs::path {
        const char* value = std::getenv(name);
        return value && *value ? fs::path(value) : fs::path();
    };
    roots.home = env("HOME");
    roots.winePrefix = env("WINEPREFIX");
    roots.dataHome = env("XDG_DATA_HOME");
    if (roots.dataHome.empty() && !roots.home.empty()) roots.dataHome = roots.home / ".local" / "share";
#endif
    return roots;
}

std::vector<SaveFolder> findSaveFolders(const SaveSearchRoots& roots, std::size_t budget) {
    return Scan(roots, budget).run();
}

}  // namespace gildmere
