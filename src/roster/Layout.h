#pragma once
// The save-file layout: header fields, party records and the character-record field table.
// Reading, writing, the edit boxes, the store-back and the inspector all iterate over kCreFields.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "roster/Roster.h"

namespace gildmere {

enum class ValueType : std::uint8_t { Byte, Integer, Long };

constexpr int widthOf(ValueType t) { return t == ValueType::Byte ? 1 : t == ValueType::Integer ? 2 : 4; }

enum class Dialog : std::uint8_t { Base, SavingThrows, Thief };
// Every edit dialog, in the order of the enum: what iterates the dialogs iterates this.
inline constexpr std::array<Dialog, 3> kDialogs = {Dialog::Base, Dialog::SavingThrows, Dialog::Thief};
inline constexpr int kDialogCount = static_cast<int>(kDialogs.size());

// Header (both games).
inline constexpr std::int64_t kGameTimeOffset = 0x08;
inline constexpr std::int64_t kGoldOffset = 0x18;
inline constexpr std::int64_t kPartyCountOffset = 0x24;  // a 4-byte count; its low byte is read
inline constexpr int kSignatureLength = 8;
using Signature = std::array<std::uint8_t, kSignatureLength>;

// Party block: fixed-size records from 0xB4, just after the header, one per slot.
inline constexpr std::int64_t kPartyBlock = 0xB4;
inline constexpr std::int64_t kPartyOffsetField = 0x04;  // absolute offset of the character record
inline constexpr std::int64_t kPartyNameField = 0xC0;
inline constexpr std::int32_t kCreNameField = 0x280;  // Baldur's Gate slots 1 to 5 keep the name here
// A member's name as shown: the party record's own name (0xC0) when it has one, which is what the
// player typed for a created character; else, in Baldur's Gate, the character record's script name
// (0x280), which the games fill with "None" for created characters. Both fields are 32 bytes.
inline constexpr int kMemberNameLength = 32;
// Both character-record versions share their layout from +0x00 to +0x26F.
inline constexpr std::int32_t kSharedCreLength = 0x270;

struct GameLayout {
    Game game;
    std::string_view saveName;    // "BALDUR.GAM"
    std::string_view screenshot;  // "baldur.bmp"
    std::int64_t partyRecordSize;
    int nameLength;
    std::string_view id;  // "bg" / "iwd"
};

inline constexpr GameLayout kBaldursGate{Game::BaldursGate, "BALDUR.GAM", "baldur.bmp", 0x160, 20, "bg"};
inline constexpr GameLayout kIcewindDale{Game::IcewindDale, "ICEWIND.GAM", "icewind.bmp", 0x180, 24, "iwd"};

constexpr const GameLayout& layoutOf(Game g) { return g == Game::BaldursGate ? kBaldursGate : kIcewindDale; }

// The editions whose saves are written. The file name chooses the game; the signature then tells
// the edition:
//   BALDUR.GAM   "GAMEV1.1"                the first game
//   BALDUR.GAM   "GAMEV2.0" or "GAMEV2.1"  the second game, its expansion and every later edition
//   ICEWIND.GAM  "GAMEV1.1"                Icewind Dale
// Every other combination is Unknown: shown with the name's layout, never written.
Edition editionOf(Game game, const std::optional<Signature>& signature);
// "bg", "bg2", "iwd", "unknown".
std::string_view editionId(Edition e);
// The first 8 bytes of a character record the edition writes: "CRE V1.0" or "CRE V9.0"; empty for Unknown.
std::string_view creVersion(Edition e);
// Saves signed "GAMEV2.0" or "GAMEV2.1" may keep names in UTF-8.
bool mayHoldUtf8Names(const std::optional<Signature>& signature);

// The game whose save carries this file name (any letter case), or none.
std::optional<Game> gameFromFileName(std::string_view fileTitle);

// How a field may change. Every field is read and shown.
struct FieldRules {
    bool editable = true;      // typed into in its dialog
    bool written = true;       // written back at Save
    bool nonNegative = false;  // unsigned in the file: a negative value would read as about four billion
    bool ability = false;      // an ability score, held to 3 to 25 when its box is left
};

using ByteMember = std::array<std::uint8_t, kSlots> Roster::*;
using IntegerMember = std::array<std::int16_t, kSlots> Roster::*;
using LongMember = std::array<std::int32_t, kSlots> Roster::*;

// One character-record field. Exactly one of the three member pointers is set, matching `type`.
struct CreField {
    std::string_view rosterName;  // "pcExp"
    std::int32_t offset;          // from the record's start
    ValueType type;
    std::string_view boxName;  // "txtCurExp"
    Dialog dialog;
    std::string_view label;  // "Exp:"
    FieldRules rules;
    ByteMember bytes = nullptr;
    IntegerMember integers = nullptr;
    LongMember longs = nullptr;

    constexpr int width() const { return widthOf(type); }
    constexpr bool editable() const { return rules.editable; }
    constexpr bool written() const { return rules.written; }
    constexpr bool isAbility() const { return rules.ability; }
    // The values the field may take: its type's range, from 0 when the file holds it unsigned.
    constexpr std::int64_t minValue() const;
    constexpr std::int64_t maxValue() const;
};

namespace detail {
// The field's type and width follow from the roster member it is read into.
template <class T>
constexpr CreField field(std::string_view name, std::int32_t offset, std::array<T, kSlots> Roster::*member,
                         std::string_view box, Dialog d, std::string_view label, FieldRules rules = {}) {
    CreField f{name, offset, ValueType::Byte, box, d, label, rules};
    if constexpr (std::is_same_v<T, std::uint8_t>) {
        f.bytes = member;
    } else if constexpr (std::is_same_v<T, std::int16_t>) {
        f.type = ValueType::Integer;
        f.integers = member;
    } else {
        static_assert(std::is_same_v<T, std::int32_t>, "roster fields are Byte, Integer or Long");
        f.type = ValueType::Long;
        f.longs = member;
    }
    return f;
}
inline constexpr FieldRules kAbility{.ability = true};
inline constexpr FieldRules kShownOnly{.editable = false};
}  // namespace detail

// In box order: the order the dialogs list their boxes and the store-back visits them.
inline constexpr std::array<CreField, kCreFieldCount> kCreFields = {{
    detail::field("pcStr", 0x238, &Roster::pcStr, "txtStr", Dialog::Base, "Str:", detail::kAbility),
    detail::field("pcInt", 0x23A, &Roster::pcInt, "txtInt", Dialog::Base, "Int:", detail::kAbility),
    detail::field("pcWis", 0x23B, &Roster::pcWis, "txtWis", Dialog::Base, "Wis:", detail::kAbility),
    detail::field("pcDex", 0x23C, &Roster::pcDex, "txtDex", Dialog::Base, "Dex:", detail::kAbility),
    detail::field("pcCon", 0x23D, &Roster::pcCon, "txtCon", Dialog::Base, "Con:", detail::kAbility),
    detail::field("pcChr", 0x23E, &Roster::pcChr, "txtChr", Dialog::Base, "Chr:", detail::kAbility),
    detail::field("pcCurHP", 0x24, &Roster::pcCurHP, "txtCurHP", Dialog::Base, "Cur HP:"),
    detail::field("pcMaxHP", 0x26, &Roster::pcMaxHP, "txtMaxHP", Dialog::Base, "Max Hp:"),
    // Lore is worked out by the game from level and intelligence: shown, never written. The byte at
    // +0x6B next to the thief skills is fatigue, not lore.
    detail::field("pcLore", 0x66, &Roster::pcLore, "txtLore", Dialog::Base,
                  "Lore:", {.editable = false, .written = false}),
    // The effective armour class, a signed word: strong characters have negative ones (-2 is FE FF).
    detail::field("pcAC", 0x48, &Roster::pcAC, "txtAC", Dialog::Base, "AC:"),
    detail::field("pcThac0", 0x52, &Roster::pcThac0, "txtThac0", Dialog::Base, "Thac0:"),
    detail::field("pcExp", 0x18, &Roster::pcExp, "txtCurExp", Dialog::Base, "Exp:", {.nonNegative = true}),
    detail::field("pcSaveDeath", 0x54, &Roster::pcSaveDeath, "txtsaveppd", Dialog::SavingThrows,
                  "Paralyze/Poison/Death:"),
    detail::field("pcSaveWand", 0x55, &Roster::pcSaveWand, "txtsaversw", Dialog::SavingThrows, "Rod/Staff/Wand:"),
    detail::field("pcSavePoly", 0x56, &Roster::pcSavePoly, "txtsavepp", Dialog::SavingThrows, "Petrify/Polymorph:"),
    detail::field("pcSaveBreath", 0x57, &Roster::pcSaveBreath, "txtsavebreath", Dialog::SavingThrows,
                  "Breath Weapons:"),
    detail::field("pcSaveSpell", 0x58, &Roster::pcSaveSpell, "txtsavespell", Dialog::SavingThrows, "Spells:"),
    detail::field("pcMagResist", 0x5D, &Roster::pcMagResist, "txtmagresist", Dialog::SavingThrows,
                  "Magic Resistance:", detail::kShownOnly),
    detail::field("pcOpenLock", 0x67, &Roster::pcOpenLock, "txtOpenLock", Dialog::Thief, "Open Locks:"),
    detail::field("pcStealth", 0x68, &Roster::pcStealth, "txtStealth", Dialog::Thief, "Stealth:"),
    detail::field("pcDetectTraps", 0x69, &Roster::pcDetectTraps, "txtDetectTraps", Dialog::Thief, "Detect Traps:"),
    detail::field("pcPockets", 0x6A, &Roster::pcPockets, "txtPockets", Dialog::Thief, "Pick Pockets:"),
}};

// Row indexes of kCreFields in file order (ascending offset): the order the writer uses.
inline constexpr std::array<int, kCreFieldCount> kWriteOrder = [] {
    std::array<int, kCreFieldCount> order{};
    for (int i = 0; i < kCreFieldCount; ++i) order[i] = i;
    for (int i = 1; i < kCreFieldCount; ++i)
        for (int j = i; j > 0 && kCreFields[order[j]].offset < kCreFields[order[j - 1]].offset; --j)
            std::swap(order[j], order[j - 1]);
    return order;
}();

// Row index of a field by roster name ("pcStr") or box name ("txtStr"), or -1. Usable in constant
// expressions, so that a table naming boxes can check each name at compile time.
constexpr int fieldIndex(std::string_view name) {
    for (int i = 0; i < kCreFieldCount; ++i)
        if (kCreFields[i].rosterName == name || kCreFields[i].boxName == name) return i;
    return -1;
}

std::int32_t fieldValue(const Roster& r, const CreField& f, int slot);
// Stores v, which the caller has checked fits f's type.
void setFieldValue(Roster& r, const CreField& f, int slot, std::int32_t v);

// Range of a value type.
constexpr std::int64_t minOf(ValueType t) {
    return t == ValueType::Byte ? 0 : t == ValueType::Integer ? -32768 : -2147483648LL;
}
constexpr std::int64_t maxOf(ValueType t) {
    return t == ValueType::Byte ? 255 : t == ValueType::Integer ? 32767 : 2147483647LL;
}

constexpr std::int64_t CreField::minValue() const { return rules.nonNegative ? 0 : minOf(type); }
constexpr std::int64_t CreField::maxValue() const { return maxOf(type); }

// The gold is a Long, unsigned in the file.
inline constexpr std::int64_t kGoldMin = 0;
inline constexpr std::int64_t kGoldMax = maxOf(ValueType::Long);

// The table checks itself: names unique, fields inside the part of the record both versions share,
// and no two fields over the same byte.
static_assert([] {
    for (int i = 0; i < kCreFieldCount; ++i) {
        const CreField& a = kCreFields[i];
        if (a.offset < 0 || a.offset + a.width() > kSharedCreLength) return false;
        if (fieldIndex(a.rosterName) != i || fieldIndex(a.boxName) != i) return false;
        for (int j = i + 1; j < kCreFieldCount; ++j) {
            const CreField& b = kCreFields[j];
            if (a.offset < b.offset + b.width() && b.offset < a.offset + a.width()) return false;
        }
    }
    return true;
}());

}  // namespace gildmere
