// The character record's item, spell and memorisation tables, written from the builder's own
// offsets (CRE V1.0 / V9.0), never the program's.

#include <stdexcept>

#include "roster/ByteOrder.h"
#include "support/SaveBuilder.h"

namespace gildmere::fixture {

namespace {

constexpr std::int64_t kNameRef = 0x08;
constexpr std::int64_t kSlotCountByte = 0x7C;
struct Fields {
    std::int64_t knownAt, knownCount, infoAt, infoCount, memorisedAt, memorisedCount, slotsAt, itemsAt, itemsCount;
};
constexpr Fields kCreV1{0x2A0, 0x2A4, 0x2A8, 0x2AC, 0x2B0, 0x2B4, 0x2B8, 0x2BC, 0x2C0};
constexpr Fields kCreV9{0x308, 0x30C, 0x310, 0x314, 0x318, 0x31C, 0x320, 0x324, 0x328};
constexpr std::int32_t kKnownSize = 12, kInfoSize = 16, kMemorisedSize = 12, kItemSize = 20;

int slotTableSize(const MemberSpec& m) { return m.slotCountByte ? m.slotCountByte + 1 : 40; }

void put(std::vector<std::uint8_t>& out, std::int64_t pos, std::uint32_t value, int width) {
    storeLE(static_cast<std::int32_t>(value),
            std::span<std::uint8_t>(out).subspan(static_cast<std::size_t>(pos), static_cast<std::size_t>(width)));
}
void putResref(std::vector<std::uint8_t>& out, std::int64_t pos, const std::string& resref) {
    for (std::size_t i = 0; i < 8; ++i)
        out[static_cast<std::size_t>(pos) + i] = i < resref.size() ? static_cast<std::uint8_t>(resref[i]) : 0;
}

}  // namespace

std::int32_t tablesSize(const SaveSpec& saveSpec, int slot) {
    const MemberSpec& m = memberOf(saveSpec, slot);
    const std::size_t bytes =
        m.knownSpells.size() * kKnownSize + m.memorisation.size() * kInfoSize +
        m.memorisedSpells.size() * kMemorisedSize +
        (m.items.empty() && !m.gamesOrder ? 0 : slotTableSize(m) * 2 + m.items.size() * kItemSize);
    return static_cast<std::int32_t>(bytes);
}

std::int32_t tablesOffset(const SaveSpec& saveSpec, int slot) {
    if (memberOf(saveSpec, slot).gamesOrder) return creSize(saveSpec.game);
    return recordSize(saveSpec, slot) - tablesSize(saveSpec, slot);
}

void putTables(std::vector<std::uint8_t>& out, const SaveSpec& saveSpec, int slot, std::int64_t cre) {
    const MemberSpec& m = memberOf(saveSpec, slot);
    const Fields& f = saveSpec.game == Game::IcewindDale ? kCreV9 : kCreV1;
    put(out, cre + kNameRef, m.nameRef.value_or(0x4000 + slot), 4);
    std::int64_t at = tablesOffset(saveSpec, slot);
    // Each table's offset and count; an empty one stores offset 0.
    auto table = [&](std::int64_t offsetField, std::int64_t countField, std::size_t count, std::int32_t size) {
        put(out, cre + offsetField, count ? static_cast<std::uint32_t>(at) : 0, 4);
        if (countField >= 0) put(out, cre + countField, static_cast<std::uint32_t>(count), 4);
        const std::int64_t first = cre + at;
        at += static_cast<std::int64_t>(count) * size;
        return first;
    };
    std::int64_t p = table(f.knownAt, f.knownCount, m.knownSpells.size(), kKnownSize);
    for (const MemberSpec::Spell& s : m.knownSpells) {
        putResref(out, p, s.resref);
        put(out, p + 8, s.storedLevel, 2);
        put(out, p + 10, s.type, 2);
        p += kKnownSize;
    }
    p = table(f.infoAt, f.infoCount, m.memorisation.size(), kInfoSize);
    for (const MemberSpec::MemorisationRow& row : m.memorisation) {
        put(out, p, row.storedLevel, 2);
        put(out, p + 2, row.count, 2);  // how many may be memorised, twice
        put(out, p + 4, row.count, 2);
        put(out, p + 6, row.type, 2);
        put(out, p + 8, row.first, 4);
        put(out, p + 12, row.count, 4);
        p += kInfoSize;
    }
    p = table(f.memorisedAt, f.memorisedCount, m.memorisedSpells.size(), kMemorisedSize);
    for (const MemberSpec::Memorised& s : m.memorisedSpells) {
        putResref(out, p, s.resref);
        put(out, p + 8, s.flags, 4);
        p += kMemorisedSize;
    }
    if (m.slotCountByte) put(out, cre + kSlotCountByte, m.slotCountByte, 1);
    if (!m.items.empty() || m.gamesOrder) {
        if (m.slotWords.size() > static_cast<std::size_t>(slotTableSize(m)))
            throw std::invalid_argument("too many slots");
        p = table(f.slotsAt, -1, static_cast<std::size_t>(slotTableSize(m)), 2);
        for (int i = 0; i < slotTableSize(m); ++i)
            put(out, p + i * 2,
                i < static_cast<int>(m.slotWords.size()) ? m.slotWords[static_cast<std::size_t>(i)] : 0xFFFF, 2);
    }
    p = table(f.itemsAt, f.itemsCount, m.items.size(), kItemSize);
    for (const MemberSpec::Item& item : m.items) {
        putResref(out, p, item.resref);
        for (int c = 0; c < 3; ++c) put(out, p + 0x0A + c * 2, item.charges[static_cast<std::size_t>(c)], 2);
        put(out, p + 0x10, item.flags, 4);
        p += kItemSize;
    }
    for (const auto& [offset, value] : m.recordDwords) put(out, cre + offset, value, 4);
}

}  // namespace gildmere::fixture
