#include "support/SaveBuilder.h"

#include <atomic>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "roster/ByteOrder.h"

namespace gildmere::fixture {

namespace {

// Where the games keep each member value, written down here on their own rather than taken from
// the program's field table, so that a wrong offset there fails the round trips.
struct BuilderField {
    std::string_view rosterName;
    std::int64_t offset;    // CRE V1.0
    std::int64_t offsetV9;  // CRE V9.0
    int width;
};
constexpr std::array<BuilderField, kCreFieldCount> kMemberFields = {{
    {"pcExp", 0x18, 0x18, 4},
    {"pcCurHP", 0x24, 0x24, 2},
    {"pcMaxHP", 0x26, 0x26, 2},
    {"pcHide", 0x45, 0x45, 1},
    {"pcAC", 0x48, 0x48, 2},
    {"pcThac0", 0x52, 0x52, 1},
    {"pcSaveDeath", 0x54, 0x54, 1},
    {"pcSaveWand", 0x55, 0x55, 1},
    {"pcSavePoly", 0x56, 0x56, 1},
    {"pcSaveBreath", 0x57, 0x57, 1},
    {"pcSaveSpell", 0x58, 0x58, 1},
    {"pcResFire", 0x59, 0x59, 1},
    {"pcResCold", 0x5A, 0x5A, 1},
    {"pcResElec", 0x5B, 0x5B, 1},
    {"pcResAcid", 0x5C, 0x5C, 1},
    {"pcMagResist", 0x5D, 0x5D, 1},
    {"pcResMagicFire", 0x5E, 0x5E, 1},
    {"pcResMagicCold", 0x5F, 0x5F, 1},
    {"pcResSlash", 0x60, 0x60, 1},
    {"pcResCrush", 0x61, 0x61, 1},
    {"pcResPierce", 0x62, 0x62, 1},
    {"pcResMissile", 0x63, 0x63, 1},
    {"pcDetectIllusion", 0x64, 0x64, 1},
    {"pcSetTraps", 0x65, 0x65, 1},
    {"pcLore", 0x66, 0x66, 1},
    {"pcOpenLock", 0x67, 0x67, 1},
    {"pcStealth", 0x68, 0x68, 1},
    {"pcDetectTraps", 0x69, 0x69, 1},
    {"pcPockets", 0x6A, 0x6A, 1},
    {"pcLevel1", 0x234, 0x234, 1},
    {"pcLevel2", 0x235, 0x235, 1},
    {"pcLevel3", 0x236, 0x236, 1},
    {"pcStr", 0x238, 0x238, 1},
    {"pcStrEx", 0x239, 0x239, 1},
    {"pcInt", 0x23A, 0x23A, 1},
    {"pcWis", 0x23B, 0x23B, 1},
    {"pcDex", 0x23C, 0x23C, 1},
    {"pcCon", 0x23D, 0x23D, 1},
    {"pcChr", 0x23E, 0x23E, 1},
    {"pcKit", 0x244, 0x244, 4},  // the kit-list number with its halves swapped
    {"pcRace", 0x272, 0x2DA, 1},
    {"pcClass", 0x273, 0x2DB, 1},
    {"pcGender", 0x275, 0x2DD, 1},  // and its copy at 0x237
    {"pcAlignment", 0x27B, 0x2E3, 1},
}};
constexpr std::int64_t kGenderCopy = 0x237;
// Character-record bytes the editor does not read, with values unlike their neighbours'.
constexpr std::int64_t kFatigueField = 0x6B;
constexpr std::int64_t kProficiencyBytes = 0x6E;
// The effect list of a CRE V1.0 record, and where each entry format keeps its fields.
constexpr std::int64_t kEffectFormat = 0x33;
constexpr std::int64_t kEffectListOffset = 0x2C4;
constexpr std::int64_t kEffectListCount = 0x2C8;
constexpr std::int64_t kV9FieldShift = 0x68;  // CRE V9.0 keeps the table fields this much later
struct EntryFormat {
    std::int64_t size, opcode;
    int opcodeWidth;
    std::int64_t param1, param2, timing;
    int timingWidth;
};
constexpr EntryFormat kEntryV1{0x30, 0x00, 2, 0x04, 0x08, 0x0C, 1};
constexpr EntryFormat kEntryV2{0x108, 0x08, 4, 0x14, 0x18, 0x1C, 2};
constexpr const EntryFormat& entryFormat(std::uint8_t format) { return format == 1 ? kEntryV2 : kEntryV1; }

// Header fields beyond the three the editor reads, as the games write them.
constexpr std::int64_t kSelectedMemberOffset = 0x1C;  // party size minus one, 2 bytes
constexpr std::int64_t kPartyBlockOffsetField = 0x20;
constexpr std::int64_t kNonPartyOffsetField = 0x30;
constexpr std::int64_t kNonPartyCountField = 0x34;
constexpr std::int64_t kUnknown48Field = 0x48;
constexpr std::int64_t kFamiliarField = 0x68;
constexpr std::int64_t kLocationsField = 0x6C;
constexpr std::int64_t kPocketPlaneField = 0x78;
constexpr std::int32_t kFamiliarSize = 0x190;
constexpr std::int64_t kFamiliarEnd = 0x48;  // in the familiar block: the offset of its end
constexpr std::int64_t kGlobalsOffsetField = 0x38;
constexpr std::int64_t kGlobalsCountField = 0x3C;
constexpr std::int32_t kVariableSize = 0x54;
constexpr std::int64_t kJournalCountField = 0x4C;
constexpr std::int32_t kJournalEntrySize = 0x0C;
constexpr std::int64_t kMainAreaField = 0x40;
constexpr std::int64_t kJournalOffsetField = 0x50;
constexpr std::int64_t kReputationField = 0x54;
constexpr std::int64_t kCurrentAreaField = 0x58;
constexpr std::int64_t kAreaLength = 8;

// Party record fields beyond the offset and the name.
constexpr std::int64_t kLeaderField = 0x00;
constexpr std::int64_t kSlotField = 0x02;
constexpr std::int64_t kCreSizeField = 0x08;
constexpr std::int64_t kPartyNameLength = 32;

constexpr std::string_view creSignature(Game game) { return game == Game::BaldursGate ? "CRE V1.0" : "CRE V9.0"; }
constexpr std::int64_t kBaldursGateRecord = 0x160;
constexpr std::int64_t kIcewindDaleRecord = 0x180;
constexpr std::int64_t kPartyRecords = 0xB4;
constexpr std::int64_t kCreOffsetField = 0x04;
constexpr std::int64_t kNameField = 0xC0;
constexpr std::int64_t kCreName = 0x280;  // the script name
constexpr std::int64_t kScriptNameLength = 32;

void put(std::vector<std::uint8_t>& out, std::int64_t pos, std::int32_t value, int width) {
    storeLE(value,
            std::span<std::uint8_t>(out).subspan(static_cast<std::size_t>(pos), static_cast<std::size_t>(width)));
}

// A fixed-length text field: the bytes of `text`, cut or NUL-padded to `length`.
void putText(std::vector<std::uint8_t>& out, std::int64_t pos, std::string_view text, std::int64_t length) {
    for (std::int64_t i = 0; i < length; ++i)
        out[static_cast<std::size_t>(pos + i)] =
            i < static_cast<std::int64_t>(text.size()) ? static_cast<std::uint8_t>(text[i]) : 0;
}

// Values a real party of six might have, different in every slot.
std::int32_t plausibleValue(const CreField& f, int row, int slot) {
    // Armour classes from 4 down to -3: strong characters have negative ones.
    if (f.rosterName == "pcAC") return 4 - 2 * slot + slot / 3;
    switch (f.type) {
        case ValueType::I32:
            if (f.rosterName == "pcKit") return slot % 2 == 0 ? 0 : 0x4000 + slot;
            return 2000 * (slot + 1) * (slot + 3) + 150 * slot;
        case ValueType::I16:
            return 20 + 9 * slot + (f.offset - 0x24);  // current a little below maximum
        case ValueType::U8:
            break;
    }
    if (f.isAbility()) return 9 + (row * 3 + slot * 5) % 10;
    static constexpr std::array<std::int32_t, kSlots> kAlignments = {0x11, 0x22, 0x31, 0x13, 0x21, 0x33};
    if (f.rosterName == "pcRace") return 1 + slot;
    if (f.rosterName == "pcGender") return 1 + slot % 2;
    if (f.rosterName == "pcAlignment") return kAlignments[slot];
    if (f.rosterName == "pcClass") return 2 + slot * 3;
    if (f.rosterName == "pcStrEx") return slot * 20;
    if (f.rosterName == "pcLevel1") return 3 + slot;
    if (f.rosterName == "pcLevel2" || f.rosterName == "pcLevel3") return slot % 3 == 0 ? 1 : 2 + slot;
    switch (f.dialog) {
        case Dialog::Base:
            return 5 + (row * 7 + slot * 3) % 15;
        case Dialog::SavingThrows:
            return 8 + (row + slot) % 9;
        case Dialog::Thief:
            return 10 + (row * 13 + slot * 17) % 70;
        case Dialog::Resistances:
            return (row * 11 + slot * 7) % 60;
        case Dialog::Character:
        case Dialog::Proficiencies:
            break;
    }
    return 0;
}

using PixelFn = std::function<std::uint32_t(int x, int y)>;  // y = 0 is the top row

std::vector<std::uint8_t> encodeBitmap(int width, int height, const PixelFn& pixel) {
    const int rowSize = (width * 3 + 3) & ~3;
    const int imageSize = rowSize * height;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(54 + imageSize), 0);
    out[0] = 'B';
    out[1] = 'M';
    put(out, 2, 54 + imageSize, 4);
    put(out, 10, 54, 4);
    put(out, 14, 40, 4);
    put(out, 18, width, 4);
    put(out, 22, height, 4);
    put(out, 26, 1, 2);
    put(out, 28, 24, 2);
    put(out, 34, imageSize, 4);
    put(out, 38, 2835, 4);  // 72 dpi
    put(out, 42, 2835, 4);
    // Rows are stored bottom-up, pixels as blue, green, red.
    for (int row = 0; row < height; ++row) {
        const std::size_t base = static_cast<std::size_t>(54 + row * rowSize);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t rgb = pixel(x, height - 1 - row);
            out[base + x * 3] = static_cast<std::uint8_t>(rgb);
            out[base + x * 3 + 1] = static_cast<std::uint8_t>(rgb >> 8);
            out[base + x * 3 + 2] = static_cast<std::uint8_t>(rgb >> 16);
        }
    }
    return out;
}

bool insideEllipse(int x, int y, int cx, int cy, int rx, int ry) {
    const double dx = static_cast<double>(x - cx) / rx;
    const double dy = static_cast<double>(y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

}  // namespace

SaveSpec defaultSave(Game game, int partySize) {
    static constexpr std::array<std::string_view, kSlots> kNames = {"Imoen",  "Aldric", "Brenna",
                                                                    "Corvin", "Dalia",  "Evander"};
    SaveSpec saveSpec;
    saveSpec.game = game;
    saveSpec.partySize = partySize;
    for (int slot = 0; slot < kSlots; ++slot) {
        saveSpec.members[slot].name = kNames[slot];
        saveSpec.members[slot].fatigue = static_cast<std::uint8_t>(200 + slot);
        for (int row = 0; row < kCreFieldCount; ++row)
            saveSpec.members[slot].values[row] = plausibleValue(kCreFields[row], row, slot);
    }
    return saveSpec;
}

std::int32_t creSize(Game game) { return game == Game::BaldursGate ? 0x2D4 : 0x33C; }

std::int64_t partyRecordOffset(Game game, int slot) {
    return kPartyRecords + slot * (game == Game::BaldursGate ? kBaldursGateRecord : kIcewindDaleRecord);
}

std::int32_t effectSize(std::uint8_t effectFormat) { return static_cast<std::int32_t>(entryFormat(effectFormat).size); }

const MemberSpec& memberOf(const SaveSpec& saveSpec, int slot) {
    return slot < kOtherSlot ? saveSpec.members.at(static_cast<std::size_t>(slot))
                             : saveSpec.others.at(static_cast<std::size_t>(slot - kOtherSlot));
}

std::int32_t recordSize(const SaveSpec& saveSpec, int slot) {
    const MemberSpec& m = memberOf(saveSpec, slot);
    return creSize(saveSpec.game) + static_cast<std::int32_t>(m.effects.size()) * effectSize(m.effectFormat) +
           tablesSize(saveSpec, slot);
}

std::int64_t otherRecordOffset(const SaveSpec& saveSpec, int i) {
    return creOffset(saveSpec, saveSpec.partySize) + i * (partyRecordOffset(saveSpec.game, 1) - kPartyRecords);
}

std::int32_t creOffset(const SaveSpec& saveSpec, int slot) {
    std::int64_t at = partyRecordOffset(saveSpec.game, saveSpec.partySize);
    if (slot >= kOtherSlot) {
        at = otherRecordOffset(saveSpec, static_cast<int>(saveSpec.others.size()));
        for (int k = kOtherSlot; k < slot; ++k) at += recordSize(saveSpec, k);
        return static_cast<std::int32_t>(at);
    }
    for (int k = 0; k < slot; ++k) at += recordSize(saveSpec, k);
    return static_cast<std::int32_t>(at);
}

std::int64_t effectOffset(const SaveSpec& saveSpec, int slot, int index) {
    const MemberSpec& m = memberOf(saveSpec, slot);
    return creOffset(saveSpec, slot) + creSize(saveSpec.game) + (m.gamesOrder ? tablesSize(saveSpec, slot) : 0) +
           static_cast<std::int64_t>(index) * effectSize(m.effectFormat);
}

std::vector<std::uint8_t> buildSave(const SaveSpec& saveSpec) {
    if (saveSpec.partySize < 0 || saveSpec.partySize > kSlots) throw std::invalid_argument("party size must be 0 to 6");
    const int size = saveSpec.partySize;
    const std::int32_t partyEnd = creOffset(saveSpec, size);  // just past the party's character records
    const int otherCount = static_cast<int>(saveSpec.others.size());
    // Just past the last character record: the others' follow the party's.
    const std::int32_t end = otherCount ? creOffset(saveSpec, kOtherSlot + otherCount) : partyEnd;
    // The variables and the journal follow the character records, as the games write them.
    const std::int32_t journal = end + saveSpec.variables * kVariableSize;
    const std::int32_t familiar = journal + saveSpec.journalEntries * kJournalEntrySize;
    const std::int32_t sectionsEnd = familiar + (saveSpec.familiar ? kFamiliarSize : 0);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(sectionsEnd) + saveSpec.trailingBytes, 0);

    putText(out, 0, saveSpec.signature, 8);
    put(out, 0x08, saveSpec.gameTime, 4);
    put(out, 0x18, saveSpec.gold, 4);
    put(out, kSelectedMemberOffset, size > 0 ? size - 1 : 0, 2);
    put(out, kPartyBlockOffsetField, static_cast<std::int32_t>(kPartyRecords), 4);
    put(out, 0x24, size, 4);
    // Without other characters their offset points past the last character record.
    put(out, kNonPartyOffsetField, otherCount ? partyEnd : end, 4);
    put(out, kNonPartyCountField, otherCount, 4);
    if (saveSpec.familiar) {
        put(out, kFamiliarField, familiar, 4);
        put(out, familiar + kFamiliarEnd, sectionsEnd, 4);
        put(out, kLocationsField, sectionsEnd, 4);
        put(out, kPocketPlaneField, sectionsEnd, 4);
        put(out, kUnknown48Field, -1, 4);
    }
    put(out, kGlobalsOffsetField, end, 4);
    put(out, kGlobalsCountField, saveSpec.variables, 4);
    put(out, kJournalOffsetField, journal, 4);
    put(out, kJournalCountField, saveSpec.journalEntries, 4);
    // Each variable's name, so that the section is not all zeros.
    for (int i = 0; i < saveSpec.variables; ++i) putText(out, end + i * kVariableSize, "VARIABLE", 8);
    putText(out, kMainAreaField, saveSpec.area, kAreaLength);
    putText(out, kCurrentAreaField, saveSpec.area, kAreaLength);
    put(out, kReputationField, saveSpec.reputation, 4);

    // A party member (slot below kOtherSlot) or another character, its record at `record`.
    auto writeMember = [&](int slot, std::int64_t record) {
        const MemberSpec& member = memberOf(saveSpec, slot);
        put(out, record + kLeaderField, slot == 0 ? 1 : 0, 2);
        put(out, record + kSlotField, slot < kOtherSlot ? slot : 0xFFFF, 2);
        put(out, record + kCreOffsetField, creOffset(saveSpec, slot), 4);
        put(out, record + kCreSizeField, member.recordSizeField.value_or(recordSize(saveSpec, slot)), 4);
        putText(out, record + kNameField, member.recordName.value_or(member.name), kPartyNameLength);

        const std::int64_t cre = creOffset(saveSpec, slot);
        const std::string_view signature =
            saveSpec.creVersion.empty() ? creSignature(saveSpec.game) : std::string_view(saveSpec.creVersion);
        putText(out, cre, signature, 8);
        put(out, cre + kFatigueField, member.fatigue, 1);
        for (const BuilderField& f : kMemberFields) {
            const int row = fieldIndex(f.rosterName);
            if (row < 0) throw std::logic_error("the program has no field " + std::string(f.rosterName));
            std::int32_t value = member.values[row];
            if (f.rosterName == "pcKit") {
                const auto u = static_cast<std::uint32_t>(value);
                value = static_cast<std::int32_t>((u << 16) | (u >> 16));
            }
            put(out, cre + (saveSpec.game == Game::IcewindDale ? f.offsetV9 : f.offset), value, f.width);
            if (f.rosterName == "pcGender") put(out, cre + kGenderCopy, member.genderCopy.value_or(value), 1);
        }
        if (saveSpec.game == Game::BaldursGate)
            putText(out, cre + kCreName, member.scriptName.value_or(member.name), kScriptNameLength);
        for (std::size_t i = 0; i < member.proficiencyBytes.size(); ++i)
            put(out, cre + kProficiencyBytes + static_cast<std::int64_t>(i), member.proficiencyBytes[i], 1);
        const std::int64_t v9 = saveSpec.game == Game::IcewindDale && member.gamesOrder ? kV9FieldShift : 0;
        if (member.gamesOrder) put(out, cre + kEffectFormat, member.effectFormat, 1);
        if (!member.effects.empty() || member.effectCount) {
            const EntryFormat& format = entryFormat(member.effectFormat);
            put(out, cre + kEffectFormat, member.effectFormat, 1);
            put(out, cre + kEffectListOffset + v9,
                static_cast<std::int32_t>(effectOffset(saveSpec, slot, 0) - creOffset(saveSpec, slot)), 4);
            put(out, cre + kEffectListCount + v9,
                static_cast<std::int32_t>(
                    member.effectCount.value_or(static_cast<std::uint32_t>(member.effects.size()))),
                4);
            for (std::size_t i = 0; i < member.effects.size(); ++i) {
                const MemberSpec::Effect& e = member.effects[i];
                const std::int64_t at = effectOffset(saveSpec, slot, static_cast<int>(i));
                put(out, at + format.opcode, static_cast<std::int32_t>(e.opcode), format.opcodeWidth);
                put(out, at + format.param1, static_cast<std::int32_t>(e.param1), 4);
                put(out, at + format.param2, static_cast<std::int32_t>(e.param2), 4);
                put(out, at + format.timing, static_cast<std::int32_t>(e.timing), format.timingWidth);
            }
        }
        putTables(out, saveSpec, slot, cre);
    };
    for (int slot = 0; slot < size; ++slot) writeMember(slot, partyRecordOffset(saveSpec.game, slot));
    for (int i = 0; i < otherCount; ++i) writeMember(kOtherSlot + i, otherRecordOffset(saveSpec, i));

    // An override beyond the party lands in whatever follows the real records; the file grows
    // with zeros when it does not reach that far.
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!saveSpec.pcOffsetOverride[slot]) continue;
        const std::int64_t pos = partyRecordOffset(saveSpec.game, slot) + kCreOffsetField;
        if (static_cast<std::size_t>(pos + 4) > out.size()) out.resize(static_cast<std::size_t>(pos + 4), 0);
        put(out, pos, *saveSpec.pcOffsetOverride[slot], 4);
    }
    if (saveSpec.truncateAt && *saveSpec.truncateAt < out.size()) out.resize(*saveSpec.truncateAt);
    return out;
}

std::vector<std::uint8_t> makeBitmap(int width, int height, std::uint32_t rgb) {
    return encodeBitmap(width, height, [rgb](int, int) { return rgb; });
}

std::vector<std::uint8_t> makePortrait(int slot, int width, int height) {
    static constexpr std::array<std::uint32_t, kSlots> kGrounds = {0x7A3B3B, 0x3B5A7A, 0x3B7A4A,
                                                                   0x6A5A2A, 0x5A3B7A, 0x2A6A6A};
    static constexpr std::array<std::uint32_t, kSlots> kTunics = {0xC8A040, 0xB03030, 0x405080,
                                                                  0x508040, 0x906030, 0x803070};
    const std::uint32_t ground = kGrounds.at(static_cast<std::size_t>(slot) % kSlots);
    const std::uint32_t tunic = kTunics.at(static_cast<std::size_t>(slot) % kSlots);
    // Drawn on a 38 x 60 grid, stretched to the size asked for.
    return encodeBitmap(width, height, [=](int px, int py) -> std::uint32_t {
        const int x = px * 38 / width, y = py * 60 / height;
        if (insideEllipse(x, y, 19, 16, 10, 8) && y < 15) return 0x4A3020;  // hair
        if (insideEllipse(x, y, 19, 21, 8, 10)) return 0xE8C0A0;            // face
        if (insideEllipse(x, y, 19, 62, 17, 26)) return tunic;
        return ground;
    });
}

std::vector<std::uint8_t> makeScreenshot(Game game, int width, int height) {
    const bool snow = game == Game::IcewindDale;
    // Drawn on a 102 x 77 grid, stretched to the size asked for.
    return encodeBitmap(width, height, [=](int px, int py) -> std::uint32_t {
        const double x = px * 102.0 / width, y = py * 77.0 / height;
        const double ridge = 40 + 6 * std::sin(x / 9.0) + 3 * std::sin(x / 4.0 + 1);
        if (y < ridge) return snow ? 0x8CA8C8 : 0x70A8E0;  // sky
        if (y < ridge + 4) return snow ? 0xF0F4FA : 0x4C8A3C;
        return snow ? 0xD8E0EA : 0x3A6E2E;
    });
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path writeSaveFolder(const std::filesystem::path& folder, const SaveSpec& saveSpec, bool withBitmaps) {
    std::filesystem::create_directories(folder);
    const GameLayout& layout = layoutOf(saveSpec.game);
    const auto save = folder / (saveSpec.fileName.empty() ? std::string(layout.saveName) : saveSpec.fileName);
    writeFile(save, buildSave(saveSpec));
    if (withBitmaps) {
        for (int slot = 0; slot < kSlots; ++slot)
            writeFile(folder / ("portrt" + std::to_string(slot) + ".bmp"),
                      makePortrait(slot, saveSpec.portraitWidth, saveSpec.portraitHeight));
        writeFile(folder / std::string(layout.screenshot),
                  makeScreenshot(saveSpec.game, saveSpec.screenshotWidth, saveSpec.screenshotHeight));
    }
    return save;
}

TempDir::TempDir() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto name = "gildmere-test-" + std::to_string(random()) + "-" + std::to_string(counter++);
        std::error_code ec;
        if (std::filesystem::create_directory(base / name, ec)) {
            path_ = base / name;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder in " + base.string());
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace gildmere::fixture
