#include "roster/Proficiencies.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "roster/ByteOrder.h"
#include "roster/Layout.h"
#include "roster/Loader.h"

namespace gildmere {

namespace {

constexpr std::int64_t kPartyCreSizeField = 0x08;  // the character record's size, in the party record

// The later editions' character record: the effect list's format, place and count.
constexpr std::int32_t kEffectFormatField = 0x33;  // 0: 0x30-byte entries, 1: 0x108-byte entries
constexpr std::int32_t kEffectListField = 0x2C4;   // from the record's start
constexpr std::int32_t kEffectCountField = 0x2C8;
constexpr std::uint32_t kProficiencyOpcode = 233;

struct EffectFormat {
    std::int32_t size;
    std::int32_t opcode, opcodeWidth;
    std::int32_t param1, param2;
    std::int32_t timing, timingWidth;
};
constexpr EffectFormat kShortEffect{0x30, 0x00, 2, 0x04, 0x08, 0x0C, 1};
constexpr EffectFormat kLongEffect{0x108, 0x08, 4, 0x14, 0x18, 0x1C, 2};

std::uint32_t unsignedAt(const std::vector<std::uint8_t>& bytes, std::int32_t at, int width) {
    std::uint32_t v = 0;
    for (int i = width; i-- > 0;) v = (v << 8) | bytes[static_cast<std::size_t>(at + i)];
    return v;
}

// Adds a place for `id`, whose stars are now `stars` (the last one read is shown).
void addPlace(std::vector<Proficiency>& list, std::string id, std::uint8_t stars, std::int64_t place) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Proficiency& p) { return p.id == id; });
    if (it == list.end()) it = list.insert(list.end(), Proficiency{std::move(id), 0, {}});
    it->stars = stars;
    it->places.push_back(place);
}

void readEffects(Roster& r, SaveFileHandle& file, int slot, std::int64_t partyRecord) {
    const std::int64_t base = r.PCOffset[slot];
    const auto format = readLogged(r, file, base + kEffectFormatField, 1);
    const auto listAt = readLogged(r, file, base + kEffectListField, 4);
    const auto count = readLogged(r, file, base + kEffectCountField, 4);
    const auto size = readLogged(r, file, partyRecord + kPartyCreSizeField, 4);
    if (!format || !listAt || !count || !size || (*format)[0] > 1) return;
    r.read.effectList[slot] = true;
    const EffectFormat& f = (*format)[0] == 0 ? kShortEffect : kLongEffect;
    const std::int64_t first = loadSignedLE(*listAt);
    // Entries over the record's fixed part would share bytes with the values read there.
    if (first < kCreV1Length) return;
    const std::int64_t end = std::min(r.read.stamp.size, base + loadSignedLE(*size));
    const std::uint32_t entries = unsignedAt(*count, 0, 4);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::int64_t at = base + first + static_cast<std::int64_t>(i) * f.size;
        // Entries follow one another: once one runs past the end, so do the rest.
        if (at + f.size > end) break;
        const auto entry = readLogged(r, file, at, f.size);
        if (!entry) break;
        if (unsignedAt(*entry, f.opcode, f.opcodeWidth) != kProficiencyOpcode) continue;
        const std::uint32_t timing = unsignedAt(*entry, f.timing, f.timingWidth);
        const std::uint32_t weapon = unsignedAt(*entry, f.param2, 4);
        if ((timing != 1 && timing != 9) || weapon >= 0x10000) continue;
        // The stars' byte is logged on its own, so that Save finds it as it finds every value.
        const std::uint8_t stars = (*entry)[static_cast<std::size_t>(f.param1)];
        r.read.log.push_back({at + f.param1, {stars}});
        addPlace(r.proficiencies[slot], std::to_string(weapon), stars & kStarBits, at + f.param1);
    }
}

}  // namespace

std::span<const std::string_view> proficiencyBytes(Edition e) {
    if (e == Edition::BaldursGate) return kFirstGameProficiencies;
    if (e == Edition::IcewindDale) return kIcewindDaleProficiencies;
    return {};
}

void readProficiencies(Roster& r, SaveFileHandle& file, int slot, std::int64_t partyRecord) {
    std::vector<Proficiency>& list = r.proficiencies[slot];
    list.clear();
    r.read.effectList[slot] = false;
    const std::span<const std::string_view> ids = proficiencyBytes(r.read.edition);
    // A byte that cannot be read keeps its weapon class, with no stars and no place.
    for (const std::string_view id : ids) list.push_back({std::string(id), 0, {}});
    if (!r.read.PCOffset[slot]) return;
    const std::int64_t base = r.PCOffset[slot];
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::int64_t at = base + kProficiencyBytesOffset + static_cast<std::int64_t>(i);
        if (const auto b = readLogged(r, file, at, 1)) {
            list[i].stars = (*b)[0] & kStarBits;
            list[i].places.push_back(at);
        }
    }
    if (r.read.edition == Edition::BaldursGate2) readEffects(r, file, slot, partyRecord);
}

std::string proficiencyName(std::string_view id) {
    struct Named {
        std::string_view id, name;
    };
    // The byte-kept classes of the first game and Icewind Dale, then the later editions' stats-list
    // numbers (89 to 115), whose last four are fighting styles.
    static constexpr std::array<Named, 44> kNames = {{
        {"largesword", "Large Sword"},
        {"smallsword", "Small Sword"},
        {"bow", "Bow"},
        {"spear", "Spear"},
        {"blunt", "Blunt"},
        {"spiked", "Spiked"},
        {"axe", "Axe"},
        {"missile", "Missile"},
        {"greatsword", "Great Sword"},
        {"dagger", "Dagger"},
        {"halberd", "Halberd"},
        {"mace", "Mace"},
        {"flail", "Flail"},
        {"hammer", "Hammer"},
        {"club", "Club"},
        {"quarterstaff", "Quarterstaff"},
        {"crossbow", "Crossbow"},
        {"89", "Bastard Sword"},
        {"90", "Long Sword"},
        {"91", "Short Sword"},
        {"92", "Axe"},
        {"93", "Two-Handed Sword"},
        {"94", "Katana"},
        {"95", "Scimitar/Wakizashi/Ninja-to"},
        {"96", "Dagger"},
        {"97", "War Hammer"},
        {"98", "Spear"},
        {"99", "Halberd"},
        {"100", "Flail/Morning Star"},
        {"101", "Mace"},
        {"102", "Quarterstaff"},
        {"103", "Crossbow"},
        {"104", "Long Bow"},
        {"105", "Short Bow"},
        {"106", "Dart"},
        {"107", "Sling"},
        {"108", "Blackjack"},
        {"109", "Gun"},
        {"110", "Martial Arts"},
        {"111", "Two-Handed Weapon Style"},
        {"112", "Sword and Shield Style"},
        {"113", "Single Weapon Style"},
        {"114", "Two Weapon Style"},
        {"115", "Club"},
    }};
    for (const Named& n : kNames)
        if (n.id == id) return std::string(n.name);
    return "Proficiency " + std::string(id);
}

const Proficiency* findProficiency(const Roster& r, int slot, std::string_view id) {
    for (const Proficiency& p : r.proficiencies.at(slot))
        if (p.id == id) return &p;
    return nullptr;
}

Proficiency* findProficiency(Roster& r, int slot, std::string_view id) {
    return const_cast<Proficiency*>(findProficiency(static_cast<const Roster&>(r), slot, id));
}

std::optional<std::string> newProficiency(int slot, std::string_view id, std::string_view stars, int most,
                                          StructuralEdit& edit) {
    auto number = [](std::string_view text, long max) -> std::optional<long> {
        long v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < 0 || v > max)
            return std::nullopt;
        return v;
    };
    most = std::clamp(most, 0, kMaxStars);
    const auto weapon = number(id, 0xFFFF);
    const auto count = number(stars, most);
    if (!weapon) return "member " + std::to_string(slot) + " has no proficiency " + std::string(id);
    if (!count) return "\"" + std::string(stars) + "\" is not a number of stars from 0 to " + std::to_string(most);
    edit.kind = StructuralEdit::Kind::AddProficiency;
    edit.member = slot;
    edit.proficiency = static_cast<std::uint32_t>(*weapon);
    edit.stars = static_cast<std::uint8_t>(*count);
    return std::nullopt;
}

}  // namespace gildmere
