#include "startup/UnsavedEdits.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <utility>

#include "backup/BackupNames.h"
#include "backup/Folders.h"
#include "backup/NewFile.h"
#include "platform/PathText.h"

namespace gildmere {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "Gildmere unsaved edits 1";
constexpr std::string_view kFilePrefix = "unsaved-edits-";

// Texts are kept as hex digits, so that no character of a path or a box can break a line.
std::string hex(const std::string& text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

std::optional<std::string> unhex(const std::string& digits) {
    if (digits == "-") return std::string();
    if (digits.size() % 2) return std::nullopt;
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = value(digits[i]), low = value(digits[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

std::string hexOrDash(const std::string& text) { return text.empty() ? "-" : hex(text); }

using Kind = StructuralEdit::Kind;
// The kinds by the names the file keeps: stable, whatever order the enum takes.
constexpr std::pair<Kind, std::string_view> kKindNames[] = {
    {Kind::AddItem, "add-item"},       {Kind::RemoveItem, "remove-item"},     {Kind::SetIdentified, "identify"},
    {Kind::SetCharges, "charges"},     {Kind::LearnSpell, "learn"},           {Kind::ForgetSpell, "forget"},
    {Kind::MemoriseSpell, "memorise"}, {Kind::UnmemoriseSpell, "unmemorise"}, {Kind::AddProficiency, "add-proficiency"},
};

std::string_view kindName(Kind kind) {
    for (const auto& [k, name] : kKindNames)
        if (k == kind) return name;
    return "?";
}

std::optional<Kind> kindNamed(const std::string& name) {
    for (const auto& [k, n] : kKindNames)
        if (n == name) return k;
    return std::nullopt;
}

std::string growLine(const StructuralEdit& e) {
    std::ostringstream out;
    out << "grow " << kindName(e.kind) << ' ' << e.member << ' ' << e.slot << ' ' << hexOrDash(e.resref) << ' '
        << (e.identified ? 1 : 0);
    for (const auto& c : e.charges) {
        out << ' ';
        if (c)
            out << *c;
        else
            out << '-';
    }
    out << ' ' << e.spellType << ' ' << e.spellLevel << ' ' << e.proficiency << ' ' << int{e.stars};
    return out.str();
}

// The rest of a "grow" line after its key.
std::optional<StructuralEdit> parseGrow(std::istringstream& words) {
    StructuralEdit e;
    std::string kind, resref;
    int identified = 0, stars = 0;
    if (!(words >> kind >> e.member >> e.slot >> resref >> identified)) return std::nullopt;
    const auto k = kindNamed(kind);
    const auto text = unhex(resref);
    if (!k || !text || (identified != 0 && identified != 1)) return std::nullopt;
    e.kind = *k;
    e.resref = *text;
    e.identified = identified == 1;
    for (auto& c : e.charges) {
        std::string word;
        if (!(words >> word)) return std::nullopt;
        if (word == "-") continue;
        std::istringstream number(word);
        unsigned value = 0;
        if (!(number >> value) || !number.eof() || value > 0xFFFF) return std::nullopt;
        c = static_cast<std::uint16_t>(value);
    }
    if (!(words >> e.spellType >> e.spellLevel >> e.proficiency >> stars) || stars < 0 || stars > 0xFF)
        return std::nullopt;
    e.stars = static_cast<std::uint8_t>(stars);
    return e;
}

}  // namespace

std::string unsavedEditsPath(const BackupStore& store, const std::string& savePath) {
    if (store.root().empty()) return {};
    return utf8FromPath(pathFromUtf8(store.root()) /
                        pathFromUtf8(std::string(kFilePrefix) + backupFolderName(savePath)));
}

std::vector<std::string> keptUnsavedEdits(const BackupStore& store) {
    std::vector<std::string> kept;
    if (store.root().empty()) return kept;
    std::error_code ec;
    for (fs::directory_iterator it(pathFromUtf8(store.root()), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        const std::string name = utf8FromPath(it->path().filename());
        if (name.rfind(kFilePrefix, 0) == 0 && it->is_regular_file(typeEc)) kept.push_back(utf8FromPath(it->path()));
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

std::string unsavedEditsText(const UnsavedEdits& edits) {
    std::ostringstream out;
    out << kHeader << '\n'
        << "save " << hexOrDash(edits.savePath) << '\n'
        << "file " << edits.size << ' ' << edits.mtimeNs << '\n'
        << "gold " << hexOrDash(edits.gold) << '\n';
    for (const UnsavedEdits::Box& b : edits.boxes)
        out << "box " << b.field << ' ' << b.slot << ' ' << hexOrDash(b.text) << '\n';
    for (const StructuralEdit& e : edits.grows) out << growLine(e) << '\n';
    out << "end\n";
    return out.str();
}

std::optional<UnsavedEdits> parseUnsavedEdits(const std::string& text, std::string& why) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return why = "it does not begin as such a file does", std::nullopt;
    UnsavedEdits edits;
    bool save = false, file = false, end = false;
    while (std::getline(in, line)) {
        if (end) return why = "it goes on after its end", std::nullopt;
        std::istringstream words(line);
        std::string key;
        words >> key;
        bool ok = true;
        if (key == "save") {
            std::string digits;
            const auto path = (words >> digits) ? unhex(digits) : std::nullopt;
            ok = path && !path->empty();
            if (ok) edits.savePath = *path, save = true;
        } else if (key == "file") {
            ok = static_cast<bool>(words >> edits.size >> edits.mtimeNs);
            file = ok;
        } else if (key == "gold") {
            std::string digits;
            const auto gold = (words >> digits) ? unhex(digits) : std::nullopt;
            ok = gold.has_value();
            if (ok) edits.gold = *gold;
        } else if (key == "box") {
            UnsavedEdits::Box box;
            std::string digits;
            ok = static_cast<bool>(words >> box.field >> box.slot >> digits);
            const auto boxText = ok ? unhex(digits) : std::nullopt;
            ok = boxText.has_value();
            if (ok) box.text = *boxText, edits.boxes.push_back(std::move(box));
        } else if (key == "grow") {
            auto grow = parseGrow(words);
            ok = grow.has_value();
            if (ok) edits.grows.push_back(std::move(*grow));
        } else if (key == "end") {
            end = true;
        } else {
            ok = false;
        }
        std::string extra;
        if (!ok || (words >> extra)) return why = "a line cannot be read: \"" + line + "\"", std::nullopt;
    }
    if (!save || !file || !end) return why = "it is incomplete", std::nullopt;
    return edits;
}

bool writeUnsavedEdits(const BackupStore& store, const UnsavedEdits& edits, std::string& why) {
    const std::string path = unsavedEditsPath(store, edits.savePath);
    if (path.empty()) return why = "no folder for backups is set", false;
    if (!makePrivateFolder(store.root(), why)) return false;
    const std::string text = unsavedEditsText(edits);
    NewFile file;
    file.setMode(0600);  // the edits are the player's own
    if (!file.create(path) || !file.write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}) ||
        !file.commit())
        return why = file.error(), false;
    return true;
}

std::optional<UnsavedEdits> readUnsavedEdits(const std::string& path, std::string& why) {
    std::ifstream in(pathFromUtf8(path), std::ios::binary);
    if (!in) return why = "it cannot be opened", std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return why = "it cannot be read", std::nullopt;
    return parseUnsavedEdits(text, why);
}

}  // namespace gildmere
