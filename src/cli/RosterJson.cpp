#include "cli/RosterJson.h"

#include "gamedata/GameData.h"
#include "platform/PathText.h"
#include "platform/TextCodec.h"
#include "roster/CharacterTables.h"
#include "roster/Layout.h"
#include "roster/Saver.h"
#include "view/MemberLists.h"
#include "view/View.h"

namespace gildmere::cli {

namespace {

Json nameJson(const LookedUpName& name) { return name.text ? Json(*name.text) : Json(nullptr); }

Json spellType(std::optional<int> type) {
    if (!type) return nullptr;
    return *type >= 0 && *type < 3 ? Json(spellTypeId(*type)) : Json(*type);
}

// With game data, the names of the member's class, kit, race and proficiencies.
void putNames(Json& j, const Roster& r, int slot, const GameNames& names) {
    j["className"] = nameJson(names.className(r.pcClass.at(slot)));
    j["kitName"] = nameJson(names.kitName(r.pcKit.at(slot)));
    j["raceName"] = nameJson(names.raceName(r.pcRace.at(slot)));
    Json proficiencies = Json::object();
    for (const Proficiency& p : r.proficiencies.at(slot)) proficiencies[p.id] = nameJson(names.proficiencyName(p.id));
    j["proficiencyNames"] = std::move(proficiencies);
}

// The member's items and spells; each with its "name" when there is game data.
// An object built member by member: an initializer list copies every value it holds, which made
// the lists of a save with hundreds of spells most of show's time.
class ObjectBuilder {
public:
    explicit ObjectBuilder(std::size_t size) : json_(Json::value_t::object) {
        members_ = json_.get_ptr<Json::object_t*>();
        members_->reserve(size);
    }
    ObjectBuilder& add(const char* key, Json value) {
        members_->emplace_back(key, std::move(value));
        return *this;
    }
    Json take() { return std::move(json_); }

private:
    Json json_;
    Json::object_t* members_;
};

void putLists(Json& j, Json& unread, const Roster& r, int slot, const GameNames& names) {
    const MemberTables& t = r.tables.at(slot);
    const std::vector<ItemRow> itemList = itemRows(r, slot, names);
    Json items = Json::array();
    items.get_ptr<Json::array_t*>()->reserve(itemList.size());
    for (const ItemRow& i : itemList) {
        Json charges = Json::array();
        for (const auto c : i.charges) charges.push_back(c);
        ObjectBuilder item(5);
        item.add("slot", i.slot).add("resref", i.resref).add("charges", std::move(charges));
        item.add("identified", i.identified);
        if (i.name.looked) item.add("name", nameJson(i.name));
        items.push_back(item.take());
    }
    const std::vector<KnownSpellRow> knownList = knownSpellRows(r, slot, names);
    Json known = Json::array();
    known.get_ptr<Json::array_t*>()->reserve(knownList.size());
    for (const KnownSpellRow& s : knownList) {
        ObjectBuilder spell(4);
        spell.add("resref", s.resref).add("type", spellType(s.type)).add("level", s.level);
        if (s.name.looked) spell.add("name", nameJson(s.name));
        known.push_back(spell.take());
    }
    const std::vector<MemorisedSpellRow> memorisedList = memorisedSpellRows(r, slot, names);
    Json memorised = Json::array();
    memorised.get_ptr<Json::array_t*>()->reserve(memorisedList.size());
    for (const MemorisedSpellRow& s : memorisedList) {
        ObjectBuilder spell(5);
        spell.add("resref", s.resref).add("type", spellType(s.type));
        spell.add("level", s.level ? Json(*s.level) : Json(nullptr)).add("memorised", s.memorised);
        if (s.name.looked) spell.add("name", nameJson(s.name));
        memorised.push_back(spell.take());
    }
    j["items"] = std::move(items);
    j["knownSpells"] = std::move(known);
    j["memorisedSpells"] = std::move(memorised);
    if (!t.itemsRead) unread.push_back("items");
    if (!t.knownSpellsRead) unread.push_back("knownSpells");
    if (!t.memorisedSpellsRead) unread.push_back("memorisedSpells");
}

}  // namespace

Json rosterJson(const Roster& r, const GameNames& names) {
    Json j;
    j["game"] = layoutOf(r.game).id;
    if (r.read.signature)
        j["signature"] = ansiToUtf8(
            std::string_view(reinterpret_cast<const char*>(r.read.signature->data()), r.read.signature->size()));
    else
        j["signature"] = nullptr;
    j["edition"] = editionId(r.read.edition);
    putPath(j, "saveFile", r.saveFile);
    putPath(j, "saveFolder", r.saveFolder);
    j["gameTime"] = r.gameTime;
    j["gameDays"] = r.gameDays;
    j["gameHours"] = r.gameHours;
    j["partyCP"] = static_cast<std::uint32_t>(r.partyCP);  // unsigned in the file
    j["partyCount"] = r.partyCount;
    // As the game shows it: the stored value is ten times that.
    j["reputation"] = reputationShown(r.reputation);
    Json unread = Json::array();
    // Days and hours come from the game time: without it they were never worked out.
    if (!r.read.gameTime) {
        unread.push_back("gameTime");
        unread.push_back("gameDays");
        unread.push_back("gameHours");
    }
    if (!r.read.partyCP) unread.push_back("partyCP");
    if (!r.read.partyCount) unread.push_back("partyCount");
    if (!r.read.reputation) unread.push_back("reputation");
    j["unread"] = std::move(unread);
    if (const gamedata::GameData* game = names.data()) {
        Json data;
        putPath(data, "folder", utf8FromPath(game->place().folder));
        data["language"] = game->enhanced() ? Json(game->place().language) : Json(nullptr);
        j["gameData"] = std::move(data);
    }
    Json members = Json::array();
    for (int slot = 0; slot < kSlots; ++slot) members.push_back(memberJson(r, slot, names));
    j["members"] = std::move(members);
    return j;
}

Json memberJson(const Roster& r, int slot, const GameNames& names) {
    Json j;
    Json unread = Json::array();
    j["slot"] = slot;
    j["pcName"] = decodeName(r.pcName.at(slot), mayHoldUtf8Names(r.read.signature));
    if (!r.read.pcName.at(slot)) unread.push_back("pcName");
    // A member whose party record has no name of its own is named by the game's talk table.
    j["name"] = memberName(r, slot, &names);
    j["pcPortrait"] = r.pcPortrait.at(slot);
    j["PCOffset"] = r.PCOffset.at(slot);
    if (!r.read.PCOffset.at(slot)) unread.push_back("PCOffset");
    for (int row : kWriteOrder) {
        const CreField& f = kCreFields[row];
        // Where the place depends on the record's version, a save of an unknown edition has none.
        if (!f.offsetIn(r.read.edition)) continue;
        j[std::string(f.rosterName)] = shownValue(f, fieldValue(r, f, slot));
        if (!r.read.fields.at(slot).test(row)) unread.push_back(f.rosterName);
    }
    // Weapon class to stars. Their place depends on the record's version: none in a save of an
    // unknown edition.
    if (r.read.edition != Edition::Unknown) {
        Json proficiencies = Json::object();
        for (const Proficiency& p : r.proficiencies.at(slot)) {
            proficiencies[p.id] = p.stars;
            if (p.places.empty()) unread.push_back("prof." + p.id);
        }
        j["proficiencies"] = std::move(proficiencies);
        if (r.read.edition == Edition::BaldursGate2 && !r.read.effectList.at(slot)) unread.push_back("proficiencies");
        if (names.any()) putNames(j, r, slot, names);
        putLists(j, unread, r, slot, names);
    }
    const NotWritable why = whyNotWritable(r, slot);
    j["writable"] = why == NotWritable::None;
    if (why != NotWritable::None) j["notWritable"] = notWritableReason(why);
    j["unread"] = std::move(unread);
    return j;
}

namespace {
// Whether `text` is well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80)
            n = 0, cp = c;
        else if (c >= 0xC2 && c <= 0xDF)
            n = 1, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF)
            n = 2, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4)
            n = 3, cp = c & 0x07;
        else
            return false;
        if (n > text.size() - i - 1) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if ((n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += n + 1;
    }
    return true;
}
}  // namespace

void putPath(Json& j, const std::string& key, const std::string& path) {
    j[key] = path;
    if (isUtf8(path)) return;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : path) {
        hex += kHex[c >> 4];
        hex += kHex[c & 15];
    }
    j[key + "Bytes"] = hex;
}

std::string dumpJson(const Json& j) { return j.dump(2, ' ', false, Json::error_handler_t::replace); }

}  // namespace gildmere::cli
