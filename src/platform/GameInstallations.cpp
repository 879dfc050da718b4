#include "platform/GameInstallations.h"

#include <array>

#include "platform/CaseFold.h"
#include "platform/FileLookup.h"
#include "platform/InputFile.h"
#include "platform/LineReader.h"
#include "platform/PathText.h"

namespace gildmere {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDefaultLanguage = "en_US";
constexpr std::size_t kMaxLuaLine = 64 * 1024;
constexpr std::size_t kMaxLuaBytes = 4 * 1024 * 1024;
constexpr std::size_t kMaxVdfBytes = 1024 * 1024;

// An Enhanced Edition: its game home's name, and the folders Steam and GOG install it in.
struct EnhancedGame {
    std::string_view home;
    std::string_view steam;
    std::string_view gog;
    std::string_view shortName;
};
constexpr std::array kEnhancedGames = {
    EnhancedGame{"Baldur's Gate - Enhanced Edition", "Baldur's Gate Enhanced Edition", "Baldur's Gate Enhanced Edition",
                 "BG:EE"},
    EnhancedGame{"Baldur's Gate II - Enhanced Edition", "Baldur's Gate II Enhanced Edition",
                 "Baldur's Gate II Enhanced Edition", "BG2:EE"},
    EnhancedGame{"Icewind Dale - Enhanced Edition", "Icewind Dale Enhanced Edition", "Icewind Dale Enhanced Edition",
                 "IWD:EE"},
    EnhancedGame{"Planescape Torment - Enhanced Edition", "Project P", "Planescape Torment Enhanced Edition", "PST:EE"},
};

bool present(const fs::path& p) { return findIgnoringCase(p).has_value(); }

// A language code is a folder name: letters and "_" only.
bool isLanguageCode(std::string_view code) {
    if (code.empty() || code.size() > 16) return false;
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')) return false;
    return true;
}

// The Steam folder's own library and those its libraryfolders.vdf lists.
std::vector<fs::path> librariesOf(const fs::path& steam) {
    std::vector<fs::path> libraries = {steam};
    if (const auto vdf = findIgnoringCase(steam / "steamapps" / "libraryfolders.vdf")) {
        InputFile in(*vdf);
        const std::string text = in.readUpTo(kMaxVdfBytes);
        for (const fs::path& library : steamLibraries(text)) libraries.push_back(library);
    }
    return libraries;
}

// Every place the game may be installed, most likely first.
std::vector<fs::path> candidates(const EnhancedGame& game, const fs::path& gameHome, const SaveSearchRoots& roots) {
    std::vector<fs::path> out;
    const fs::path steamGame = fs::path("steamapps") / "common" / pathFromUtf8(game.steam);
    const fs::path gogGame = pathFromUtf8(game.gog);
    // A home inside a Wine or Proton prefix: the prefix's own drive, and the Steam library whose
    // compatdata holds a Proton prefix.
    for (fs::path p = gameHome; p.has_relative_path() && p != p.parent_path(); p = p.parent_path()) {
        if (!equalsIgnoringCase(utf8FromPath(p.filename()), "drive_c")) continue;
        for (const char* programs : {"Program Files (x86)", "Program Files"}) {
            out.push_back(p / programs / "Steam" / steamGame);
            out.push_back(p / programs / "GOG Galaxy" / "Games" / gogGame);
        }
        out.push_back(p / "GOG Games" / gogGame);
        const fs::path prefix = p.parent_path();
        if (utf8FromPath(prefix.filename()) == "pfx" &&
            utf8FromPath(prefix.parent_path().parent_path().filename()) == "compatdata")
            out.push_back(prefix.parent_path().parent_path().parent_path() / "common" / pathFromUtf8(game.steam));
        break;
    }
    std::vector<fs::path> steams = roots.steam;
    if (!roots.home.empty()) {
        steams.push_back(roots.home / ".steam" / "steam");
        steams.push_back(roots.home / ".local" / "share" / "Steam");
    }
    for (const fs::path& steam : steams)
        for (const fs::path& library : librariesOf(steam)) out.push_back(library / steamGame);
    for (const InstallFolder& install : roots.installs)
        if (shortGameName(install.game) == game.shortName) out.push_back(install.folder);
    if (!roots.home.empty()) out.push_back(roots.home / "GOG Games" / gogGame);
#ifdef _WIN32
    out.push_back(fs::path("C:\\GOG Games") / gogGame);
    out.push_back(fs::path("C:\\Program Files (x86)\\GOG Galaxy\\Games") / gogGame);
#endif
    return out;
}

}  // namespace

std::string gameLanguage(const fs::path& gameHome) {
    const auto lua = findIgnoringCase(gameHome / "baldur.lua");
    if (!lua) return std::string(kDefaultLanguage);
    InputFile in(*lua);
    LineReader reader(in, kMaxLuaLine, kMaxLuaBytes);
    std::string_view line;
    while (reader.next(line) == LineReader::Result::Line) {
        if (line.find("'Language'") == std::string_view::npos) continue;
        // SetPrivateProfileString('Language','Text','de_DE'): the third quoted field.
        std::vector<std::string_view> fields;
        for (std::size_t at = line.find('\''); at != std::string_view::npos && fields.size() < 3;) {
            const std::size_t end = line.find('\'', at + 1);
            if (end == std::string_view::npos) break;
            fields.push_back(line.substr(at + 1, end - at - 1));
            at = line.find('\'', end + 1);
        }
        if (fields.size() == 3 && isLanguageCode(fields[2])) return std::string(fields[2]);
    }
    return std::string(kDefaultLanguage);
}

std::optional<std::string> installationProblem(const fs::path& folder, std::string_view language) {
    if (!present(folder / "chitin.key")) return "it has no chitin.key";
    if (!language.empty() && !present(folder / "lang" / pathFromUtf8(language) / "dialog.tlk"))
        return "it has no lang/" + std::string(language) + "/dialog.tlk";
    if (language.empty() && !present(folder / "dialog.tlk")) return "it has no dialog.tlk";
    return std::nullopt;
}

fs::path gameHomeOf(const fs::path& savePath) { return savePath.parent_path().parent_path().parent_path(); }

std::optional<GameInstallation> findInstallation(const fs::path& savePath, const SaveSearchRoots& roots) {
    const fs::path home = gameHomeOf(savePath);
    if (home.empty()) return std::nullopt;
    if (present(home / "chitin.key")) {
        // A classic install; an Enhanced Edition whose saves lie in its own folder has a lang folder.
        GameInstallation install{home, {}, {}};
        if (present(home / "lang")) install = {home, home, gameLanguage(home)};
        if (!installationProblem(home, install.language)) return install;
        return std::nullopt;
    }
    const std::string name = utf8FromPath(home.filename());
    for (const EnhancedGame& game : kEnhancedGames) {
        if (!equalsIgnoringCase(name, game.home)) continue;
        const std::string language = gameLanguage(home);
        for (const fs::path& folder : candidates(game, home, roots))
            if (const auto found = findIgnoringCase(folder); found && !installationProblem(*found, language))
                return GameInstallation{*found, home, language};
    }
    return std::nullopt;
}

std::optional<GameInstallation> chosenInstallation(const fs::path& folder, const fs::path& savePath,
                                                   std::string& reason) {
    if (!present(folder / "chitin.key")) {
        reason = "it has no chitin.key";
        return std::nullopt;
    }
    const auto lang = findIgnoringCase(folder / "lang");
    if (!lang) return GameInstallation{folder, {}, {}};
    const fs::path home = gameHomeOf(savePath);
    std::string language;
    if (!home.empty() && present(home / "baldur.lua")) language = gameLanguage(home);
    if (language.empty() || !present(*lang / pathFromUtf8(language))) {
        language = present(*lang / pathFromUtf8(kDefaultLanguage)) ? std::string(kDefaultLanguage) : std::string();
        std::error_code ec;
        for (fs::directory_iterator it(*lang, ec), end; language.empty() && !ec && it != end; it.increment(ec))
            if (isLanguageCode(utf8FromPath(it->path().filename()))) language = utf8FromPath(it->path().filename());
    }
    // The game's own home holds its override folder only when the save lies in one.
    const bool inHome = !home.empty() && present(home / "baldur.lua");
    return GameInstallation{folder, inHome ? home : fs::path(), language};
}

}  // namespace gildmere
