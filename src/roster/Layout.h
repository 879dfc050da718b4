#pragma once
// The save-file layout: header fields, party records and the character-record field table.
// Reading, writing, the edit boxes, the store-back and the inspector all iterate over kCreFields.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Roster.h"

namespace gildmere {

enum class ValueType : std::uint8_t { Byte, Integer, Long };

constexpr int widthOf(ValueType t) { return t == ValueType::Byte ? 1 : t == ValueType::Integer ? 2 : 4; }

enum class Dialog : std::uint8_t { Base, SavingThrows, Thief };

// Header (both games).
inline constexpr std::int64_t kGameTimeOffset = 0x08;
inline constexpr std::int64_t kGoldOffset = 0x18;
inline constexpr std::int64_t kPartyCountOffset = 0x24;  // only this one byte is the count

// Party block: fixed-size records from 0xB4, one per slot.
inline constexpr std::int64_t kPartyBlock = 0xB4;
inline constexpr std::int64_t kPartyOffsetField = 0x04;  // absolute offset of the character record
inline constexpr std::int64_t kPartyNameField = 0xC0;
inline constexpr std::int32_t kCreNameField = 0x280;  // Baldur's Gate slots 1 to 5 keep the name here
inline constexpr std::string_view kCreSignature = "CRE V";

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

// The game whose save carries this file name (any letter case), or none.
std::optional<Game> gameFromFileName(std::string_view fileTitle);

// One character-record field. Exactly one of the three member pointers is set, matching `type`.
struct CreField {
    std::string_view rosterName;  // "pcExp"
    std::int32_t offset;          // from the record's start
    ValueType type;
    std::string_view boxName;  // "txtCurExp"
    Dialog dialog;
    std::string_view label;  // "Exp:"
    bool editable;           // lore and magic resistance are shown but not typed into
    std::array<std::uint8_t, kSlots> Roster::*bytes = nullptr;
    std::array<std::int16_t, kSlots> Roster::*integers = nullptr;
    std::array<std::int32_t, kSlots> Roster::*longs = nullptr;

    constexpr int width() const { return widthOf(type); }
    constexpr bool isAbility() const { return dialog == Dialog::Base && offset >= 0x238; }
};

namespace detail {
constexpr CreField byteField(std::string_view name, std::int32_t off, std::string_view box, Dialog d,
                             std::string_view label, std::array<std::uint8_t, kSlots> Roster::*m,
                             bool editable = true) {
    return {name, off, ValueType::Byte, box, d, label, editable, m, nullptr, nullptr};
}
}  // namespace detail

// In box order: the order the dialogs list their boxes and the store-back visits them.
inline constexpr std::array<CreField, kCreFieldCount> kCreFields = {{
    detail::byteField("pcStr", 0x238, "txtStr", Dialog::Base, "Str:", &Roster::pcStr),
    detail::byteField("pcInt", 0x23A, "txtInt", Dialog::Base, "Int:", &Roster::pcInt),
    detail::byteField("pcWis", 0x23B, "txtWis", Dialog::Base, "Wis:", &Roster::pcWis),
    detail::byteField("pcDex", 0x23C, "txtDex", Dialog::Base, "Dex:", &Roster::pcDex),
    detail::byteField("pcCon", 0x23D, "txtCon", Dialog::Base, "Con:", &Roster::pcCon),
    detail::byteField("pcChr", 0x23E, "txtChr", Dialog::Base, "Chr:", &Roster::pcChr),
    {"pcCurHP", 0x24, ValueType::Integer, "txtCurHP", Dialog::Base, "Cur HP:", true, nullptr, &Roster::pcCurHP},
    {"pcMaxHP", 0x26, ValueType::Integer, "txtMaxHP", Dialog::Base, "Max Hp:", true, nullptr, &Roster::pcMaxHP},
    detail::byteField("pcLore", 0x6B, "txtLore", Dialog::Base, "Lore:", &Roster::pcLore, false),
    // Armour class is one unsigned byte in the file; the byte after it is not ours.
    detail::byteField("pcAC", 0x48, "txtAC", Dialog::Base, "AC:", &Roster::pcAC),
    detail::byteField("pcThac0", 0x52, "txtThac0", Dialog::Base, "Thac0:", &Roster::pcThac0),
    {"pcExp", 0x18, ValueType::Long, "txtCurExp", Dialog::Base, "Exp:", true, nullptr, nullptr, &Roster::pcExp},
    detail::byteField("pcSaveDeath", 0x54, "txtsaveppd", Dialog::SavingThrows, "Paralyze/Poison/Death:",
                      &Roster::pcSaveDeath),
    detail::byteField("pcSaveWand", 0x55, "txtsaversw", Dialog::SavingThrows, "Rod/Staff/Wand:", &Roster::pcSaveWand),
    detail::byteField("pcSavePoly", 0x56, "txtsavepp", Dialog::SavingThrows, "Petrify/Polymorph:",
                      &Roster::pcSavePoly),
    detail::byteField("pcSaveBreath", 0x57, "txtsavebreath", Dialog::SavingThrows, "Breath Weapons:",
                      &Roster::pcSaveBreath),
    detail::byteField("pcSaveSpell", 0x58, "txtsavespell", Dialog::SavingThrows, "Spells:", &Roster::pcSaveSpell),
    detail::byteField("pcMagResist", 0x5D, "txtmagresist", Dialog::SavingThrows, "Magic Resistance:",
                      &Roster::pcMagResist, false),
    detail::byteField("pcOpenLock", 0x67, "txtOpenLock", Dialog::Thief, "Open Locks:", &Roster::pcOpenLock),
    detail::byteField("pcStealth", 0x68, "txtStealth", Dialog::Thief, "Stealth:", &Roster::pcStealth),
    detail::byteField("pcDetectTraps", 0x69, "txtDetectTraps", Dialog::Thief, "Detect Traps:", &Roster::pcDetectTraps),
    detail::byteField("pcPockets", 0x6A, "txtPockets", Dialog::Thief, "Pick Pockets:", &Roster::pcPockets),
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

// Row index of a field by roster name ("pcStr") or box name ("txtStr"), or -1.
int fieldIndex(std::string_view name);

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

}  // namespace gildmere
