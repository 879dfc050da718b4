#include "gamedata/GameData.h"

#include <algorithm>
#include <mutex>

#include "platform/FileLookup.h"
#include "platform/PathText.h"

namespace gildmere::gamedata {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<TalkTable> openTalk(const fs::path& path, bool utf8, std::string& error) {
    const auto found = findIgnoringCase(path);
    if (!found) {
        error = "it has no " + utf8FromPath(path.filename());
        return nullptr;
    }
    auto file = openFile(utf8FromPath(*found), error);
    if (!file) return nullptr;
    auto talk = TalkTable::open(std::move(file), utf8, error);
    if (!talk) error = "its " + utf8FromPath(path.filename()) + " is damaged: " + error;
    return talk;
}

}  // namespace

GameData::GameData(const GameInstallation& place, std::unique_ptr<Resources> resources)
    : place_(place), resources_(std::move(resources)) {}

std::unique_ptr<GameData> GameData::open(const GameInstallation& place, std::string& error) {
    auto resources = Resources::open(place, error);
    if (!resources) return nullptr;
    std::unique_ptr<GameData> data(new GameData(place, std::move(resources)));
    const fs::path talkFolder = data->enhanced() ? place.folder / "lang" / pathFromUtf8(place.language) : place.folder;
    data->talk_ = openTalk(talkFolder / "dialog.tlk", data->enhanced(), error);
    if (!data->talk_) return nullptr;
    if (data->enhanced()) {
        std::string ignored;
        data->femaleTalk_ = openTalk(talkFolder / "dialogF.tlk", true, ignored);
    }
    // Zip archives are not read: what only they hold is not found.
    if (const auto dlc = findIgnoringCase(place.folder / "dlc"))
        data->note_ = "the game's DLC archives in " + utf8FromPath(*dlc) +
                      " are not read: names that only they hold show as not found";
    return data;
}

Name GameData::text(std::uint32_t strref, bool female) {
    TalkTable& talk = female && femaleTalk_ ? *femaleTalk_ : *talk_;
    auto text = talk.text(strref);
    if (!text) return {};
    return {std::move(text), female && femaleTalk_ ? "dialogF.tlk" : "dialog.tlk"};
}

const GameData::LoadedTable* GameData::table(std::string_view resref) {
    auto [it, added] = tables_.try_emplace(lowerAscii(resref));
    if (added)
        if (auto r = resources_->find(resref, ResourceType::Table2da))
            it->second = LoadedTable{Table2da::parse(plainText(r->bytes)), std::move(r->source)};
    return it->second ? &*it->second : nullptr;
}

const GameData::LoadedIds* GameData::ids(std::string_view resref) {
    auto [it, added] = idsFiles_.try_emplace(lowerAscii(resref));
    if (added)
        if (auto r = resources_->find(resref, ResourceType::Ids))
            it->second = LoadedIds{parseIds(plainText(r->bytes)), std::move(r->source)};
    return it->second ? &*it->second : nullptr;
}

Name GameData::strrefName(std::string_view strref, const std::string& source, bool female) {
    const auto number = tableNumber(strref);
    if (!number || *number < 0 || *number > 0xFFFFFFFF) return {};
    Name name = text(static_cast<std::uint32_t>(*number), female);
    if (name.text) name.source = source;
    return name;
}

Name GameData::fromIds(std::string_view resref, std::int64_t number) {
    const LoadedIds* file = ids(resref);
    if (!file) return {};
    const auto it = file->ids.find(number);
    if (it == file->ids.end()) return {};
    return {it->second, file->source};
}

Name GameData::resourceName(std::string_view resref, ResourceType type, std::size_t field, bool female) {
    const std::string key = lowerAscii(resref) + "." + std::to_string(static_cast<int>(type)) + "." +
                            std::to_string(field) + (female ? "f" : "");
    if (const auto it = names_.find(key); it != names_.end()) return it->second;
    Name name;
    if (const auto r = resources_->find(resref, type); r && r->bytes.size() >= field + 4) {
        name = text(le32(r->bytes, field), female);
        if (name.text) name.source = r->source;
    }
    names_.emplace(key, name);
    return name;
}

Name GameData::itemName(std::string_view resref, bool identified, bool female) {
    return resourceName(resref, ResourceType::Item, identified ? 0x0C : 0x08, female);
}

Name GameData::spellName(std::string_view resref, bool female) {
    return resourceName(resref, ResourceType::Spell, 0x08, female);
}

Name GameData::className(int classId, bool female) {
    if (const LoadedTable* t = enhanced() ? table("CLASTEXT") : nullptr) {
        const auto cls = t->table.column("CLASSID"), kit = t->table.column("KITID"), mixed = t->table.column("MIXED");
        for (std::size_t row = 0; cls && kit && mixed && row < t->table.rows(); ++row) {
            const auto k = tableNumber(t->table.value(row, *kit));
            if (tableNumber(t->table.value(row, *cls)) == classId && k && (*k == 0x4000 || *k == 0))
                if (Name name = strrefName(t->table.value(row, *mixed), t->source, female); name.text) return name;
        }
    }
    return fromIds("CLASS", classId);
}

std::optional<std::size_t> GameData::kitRow(const Table2da& kits, std::int32_t kit) const {
    const auto ids = kits.column("KITIDS");
    // A table without KITIDS (the classic games) is indexed by the kit number's low word less 0x4000.
    const std::int64_t rowNumber = static_cast<std::int64_t>(kit & 0xFFFF) - 0x4000;
    for (std::size_t row = 0; row < kits.rows(); ++row) {
        const bool match =
            ids ? tableNumber(kits.value(row, *ids)) == kit : tableNumber(kits.rowName(row)) == rowNumber;
        if (match) return row;
    }
    return std::nullopt;
}

Name GameData::kitName(std::int32_t kit, bool female) {
    const LoadedTable* t = table("KITLIST");
    if (!t) return {};
    const auto mixed = t->table.column("MIXED");
    if (!mixed) return {};
    const auto row = kitRow(t->table, kit);
    return row ? strrefName(t->table.value(*row, *mixed), t->source, female) : Name{};
}

Name GameData::raceName(int race, bool female) {
    if (const LoadedTable* t = enhanced() ? table("RACETEXT") : nullptr) {
        // The race's row: by its ID column where the table has one, else by the RACE.IDS symbol.
        auto text = t->table.column("MIXED");
        if (!text) text = t->table.column("NAME_REF");
        const auto id = t->table.column("ID");
        const Name symbol = id ? Name{} : fromIds("RACE", race);
        for (std::size_t row = 0; text && row < t->table.rows(); ++row) {
            const bool match = id ? tableNumber(t->table.value(row, *id)) == race
                                  : symbol.text && lowerAscii(t->table.rowName(row)) == lowerAscii(*symbol.text);
            if (match)
                if (Name name = strrefName(t->table.value(row, *text), t->source, female); name.text) return name;
        }
    }
    return fromIds("RACE", race);
}

Name GameData::proficiencyName(int id, bool female) {
    const LoadedTable* t = table("WEAPPROF");
    if (!t) return {};
    const auto idColumn = t->table.column("ID"), nameRef = t->table.column("NAME_REF");
    for (std::size_t row = 0; idColumn && nameRef && row < t->table.rows(); ++row)
        if (tableNumber(t->table.value(row, *idColumn)) == id)
            return strrefName(t->table.value(row, *nameRef), t->source, female);
    return {};
}

std::optional<std::map<int, int>> GameData::proficiencyLimits(int classId, std::int32_t kit) {
    const LoadedTable* t = table("WEAPPROF");
    if (!t) return std::nullopt;
    const auto idColumn = t->table.column("ID");
    if (!idColumn) return std::nullopt;
    std::vector<std::size_t> columns;
    // A kit's row name, KITLIST's first cell, names its column, as BERSERKER does.
    if (const LoadedTable* kits = (kit & 0xFFFF) > 0x4000 ? table("KITLIST") : nullptr)
        if (const auto row = kitRow(kits->table, kit))
            if (const auto c = t->table.column(kits->table.rowName(*row))) columns.push_back(*c);
    const Name symbol = columns.empty() ? fromIds("CLASS", classId) : Name{};
    if (symbol.text) {
        if (const auto c = t->table.column(*symbol.text)) {
            columns.push_back(*c);
        } else {
            // FIGHTER_MAGE_THIEF: every part must name a column.
            std::string_view rest = *symbol.text;
            while (!rest.empty()) {
                const std::size_t cut = std::min(rest.find('_'), rest.size());
                const auto part = t->table.column(rest.substr(0, cut));
                if (!part) return std::nullopt;
                columns.push_back(*part);
                rest.remove_prefix(std::min(cut + 1, rest.size()));
            }
        }
    }
    if (columns.empty()) return std::nullopt;
    std::map<int, int> most;
    for (std::size_t row = 0; row < t->table.rows(); ++row) {
        const auto id = tableNumber(t->table.value(row, *idColumn));
        if (!id || *id < 0 || *id > 0xFFFF) continue;
        int stars = 0;
        for (const std::size_t c : columns)
            if (const auto v = tableNumber(t->table.value(row, c)); v && *v > stars)
                stars = static_cast<int>(std::min<std::int64_t>(*v, 7));
        most[static_cast<int>(*id)] = stars;
    }
    return most;
}

std::shared_ptr<GameData> sharedGameData(const GameInstallation& place, std::string& error) {
    static std::mutex lock;
    static std::map<std::pair<fs::path, std::string>, std::shared_ptr<GameData>> opened;
    const std::scoped_lock guard(lock);
    const auto key = std::make_pair(place.folder, place.language + "|" + utf8FromPath(place.gameHome));
    if (const auto it = opened.find(key); it != opened.end()) return it->second;
    std::shared_ptr<GameData> data = GameData::open(place, error);
    if (data) opened.emplace(key, data);
    return data;
}

std::optional<GameData::SpellKind> GameData::spellKind(std::string_view resref) {
    const auto r = resources_->find(resref, ResourceType::Spell);
    if (!r || r->bytes.size() < 0x38) return std::nullopt;
    const std::uint16_t kind = le16(r->bytes, 0x1C);
    const std::uint32_t level = le32(r->bytes, 0x34);
    if (level < 1 || level > 9) return std::nullopt;
    if (kind == 1) return SpellKind{1, static_cast<int>(level)};
    if (kind == 2) return SpellKind{0, static_cast<int>(level)};
    if (kind == 4) return SpellKind{2, static_cast<int>(level)};
    return std::nullopt;
}

std::optional<std::array<std::uint16_t, 3>> GameData::itemCharges(std::string_view resref) {
    const auto r = resources_->find(resref, ResourceType::Item);
    if (!r || r->bytes.size() < 0x72) return std::nullopt;
    std::array<std::uint16_t, 3> charges{};
    const std::size_t first = le32(r->bytes, 0x64), count = le16(r->bytes, 0x68);
    for (std::size_t i = 0; i < 3 && i < count; ++i) {
        const std::size_t at = first + i * 0x38 + 0x22;
        if (at < first || at + 2 > r->bytes.size()) break;
        charges[i] = le16(r->bytes, at);
    }
    return charges;
}

const std::vector<std::string>& GameData::resrefs(ResourceType type) {
    auto [it, added] = listed_.try_emplace(type);
    if (added) it->second = resources_->list(type);
    return it->second;
}

}  // namespace gildmere::gamedata
