#include "gamedata/Resources.h"

#include <cctype>
#include <set>

#include "platform/FileLookup.h"
#include "platform/PathText.h"

namespace gildmere::gamedata {

namespace fs = std::filesystem;

namespace {

std::string_view extensionOf(ResourceType type) {
    switch (type) {
        case ResourceType::Item:
            return ".itm";
        case ResourceType::Spell:
            return ".spl";
        case ResourceType::Ids:
            return ".ids";
        case ResourceType::Table2da:
            return ".2da";
    }
    return "";
}

std::optional<Bytes> readWhole(const fs::path& path) {
    std::string error;
    auto file = openFile(utf8FromPath(path), error);
    if (!file) return std::nullopt;
    return file->read(0, file->size());
}

std::map<std::string, fs::path> listFolder(const fs::path& folder) {
    std::map<std::string, fs::path> files;
    std::error_code ec;
    std::size_t entries = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end && ++entries <= kMaxOverrideEntries;
         it.increment(ec)) {
        std::error_code typeEc;
        if (it->is_regular_file(typeEc)) files.emplace(lowerAscii(utf8FromPath(it->path().filename())), it->path());
    }
    return files;
}

}  // namespace

std::optional<fs::path> bifPath(const fs::path& folder, std::string_view keyName) {
    fs::path path = folder;
    std::string part;
    for (std::size_t i = 0; i <= keyName.size(); ++i) {
        if (i == keyName.size() || keyName[i] == '\\' || keyName[i] == '/') {
            if (!part.empty()) path /= pathFromUtf8(part);
            part.clear();
        } else {
            part += keyName[i];
        }
    }
    if (path == folder) return std::nullopt;
    if (auto found = findIgnoringCase(path)) return found;
    return findIgnoringCase(fs::path(path).replace_extension(".cbf"));
}

Resources::Resources(const GameInstallation& place, KeyIndex key) : place_(place), key_(std::move(key)) {}

std::unique_ptr<Resources> Resources::open(const GameInstallation& place, std::string& error) {
    const auto keyPath = findIgnoringCase(place.folder / "chitin.key");
    if (!keyPath) {
        error = "it has no chitin.key";
        return nullptr;
    }
    auto file = openFile(utf8FromPath(*keyPath), error);
    if (!file) return nullptr;
    KeyResult key = readKey(*file);
    if (!key.key) {
        error = "its chitin.key is damaged: " + key.error;
        return nullptr;
    }
    return std::unique_ptr<Resources>(new Resources(place, std::move(*key.key)));
}

const std::vector<std::map<std::string, fs::path>>& Resources::overrides() {
    if (!overrides_) {
        std::vector<fs::path> folders;
        if (!place_.gameHome.empty()) folders.push_back(place_.gameHome / "override");
        if (!place_.language.empty())
            folders.push_back(place_.folder / "lang" / pathFromUtf8(place_.language) / "override");
        folders.push_back(place_.folder / "override");
        overrides_.emplace();
        for (const fs::path& f : folders) {
            const auto found = findIgnoringCase(f);
            overrides_->push_back(found ? listFolder(*found) : std::map<std::string, fs::path>{});
        }
    }
    return *overrides_;
}

Biff* Resources::bif(std::uint32_t index) {
    auto [it, added] = bifs_.try_emplace(index);
    if (added && index < key_.bifs.size()) {
        if (const auto path = bifPath(place_.folder, key_.bifs[index])) {
            std::string error;
            if (auto file = openFile(utf8FromPath(*path), error)) it->second = Biff::open(std::move(file), error);
        }
    }
    return it->second.get();
}

std::vector<std::string> Resources::list(ResourceType type) {
    std::set<std::string> found;
    const std::string extension(extensionOf(type));
    const std::string keySuffix = "." + std::to_string(static_cast<int>(type));
    auto add = [&found](std::string_view resref) {
        if (resref.empty() || resref.size() > 8 || found.size() >= kMaxListedResources) return;
        std::string upper(resref);
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        found.insert(std::move(upper));
    };
    for (const auto& folder : overrides())
        for (const auto& [name, path] : folder)
            if (name.size() > extension.size() && name.ends_with(extension))
                add(std::string_view(name).substr(0, name.size() - extension.size()));
    for (const auto& [key, locator] : key_.resources)
        if (key.size() > keySuffix.size() && key.ends_with(keySuffix))
            add(std::string_view(key).substr(0, key.size() - keySuffix.size()));
    return {found.begin(), found.end()};
}

std::optional<Resource> Resources::find(std::string_view resref, ResourceType type) {
    if (resref.empty()) return std::nullopt;
    const std::string fileName = lowerAscii(resref) + std::string(extensionOf(type));
    for (const auto& folder : overrides()) {
        const auto it = folder.find(fileName);
        if (it == folder.end()) continue;
        if (auto bytes = readWhole(it->second)) return Resource{std::move(*bytes), "override"};
    }
    const auto locator = key_.locator(resref, type);
    if (!locator) return std::nullopt;
    Biff* archive = bif(bifIndexOf(*locator));
    if (!archive) return std::nullopt;
    auto bytes = archive->file(*locator);
    if (!bytes) return std::nullopt;
    return Resource{std::move(*bytes), key_.bifs[bifIndexOf(*locator)]};
}

}  // namespace gildmere::gamedata
