/*
 * Turns edit bytes into structural edits, applies them in memory and checks the outcome by
 * arithmetic on the old file's bytes. recordsOf reads where the old records lie, and the change in
 * the edited ones' size fields feeds shift, which the offset check and the byte check both use.
 * The offset check has to run first, because it marks in skip the fields the byte comparison
 * passes over. At the end the loader reads the old and the new bytes through the scratch file, and
 * the two rosters are compared.
 */
#include "StructuralCheck.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "roster/Layout.h"
#include "roster/Loader.h"
#include "roster/StructuralEdit.h"

namespace gildmere::fuzz {

namespace {

using Kind = StructuralEdit::Kind;
constexpr std::size_t kEditBytes = 7;

// Reads four little-endian bytes, or gives 0 when they do not all lie inside b, so a wild offset
// can be read without a check first. The top byte is widened before its shift, as 0x80 or more
// would land in the sign bit of an int.
std::uint32_t dword(std::span<const std::uint8_t> b, std::int64_t at) {
    if (at < 0 || at + 4 > static_cast<std::int64_t>(b.size())) return 0;
    const auto* p = b.data() + at;
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// A record of the old file: where its party or other record keeps its offset, and its extent.
struct OldRecord {
    std::int64_t field = 0;  // the party or other record's start
    std::int64_t begin = 0, end = 0;
    int partySlot = -1;
};

// Party records come first, from the offset and count at 0x20 and 0x24, then the list at 0x30 and
// 0x34, whose slot stays -1. With 0x160-byte records starting at 0xB4, entry 2 begins at 0x374,
// its offset is read at 0x378 and its size at 0x37C.
std::vector<OldRecord> recordsOf(std::span<const std::uint8_t> file, Game game) {
    const std::int64_t size = game == Game::IcewindDale ? 0x180 : 0x160;
    std::vector<OldRecord> out;
    const std::int64_t lists[2][2] = {{dword(file, 0x20), dword(file, 0x24)}, {dword(file, 0x30), dword(file, 0x34)}};
    // The counts come straight from the input, so the cap of 0x10000 keeps a huge one from running
    // on for billions of entries.
    for (int list = 0; list < 2; ++list)
        for (std::int64_t i = 0; i < std::min<std::int64_t>(lists[list][1], 0x10000); ++i) {
            const std::int64_t at = lists[list][0] + i * size;
            out.push_back({at, dword(file, at + 4), dword(file, at + 4) + dword(file, at + 8),
                           list == 0 ? static_cast<int>(i) : -1});
        }
    return out;
}

std::vector<StructuralEdit> editsOf(std::span<const std::uint8_t> bytes) {
    static const char* const kResrefs[] = {"POTN08", "SW1H01", "SPWI112", "SPPR101", "SPWI211", "RING01", "MISC01", ""};
    std::vector<StructuralEdit> out;
    // An incomplete group at the end is dropped.
    for (std::size_t at = 0; at + kEditBytes <= bytes.size(); at += kEditBytes) {
        const auto e = bytes.subspan(at, kEditBytes);
        StructuralEdit edit;
        edit.member = e[0] % kSlots;
        edit.kind = static_cast<Kind>(e[2] % 9);
        // Gives 0 to 39, or -1 for a remainder of 40: a byte of 81 becomes -1.
        edit.slot = e[3] % 41 == 40 ? -1 : e[3] % 41;
        edit.resref = kResrefs[e[4] % 8];
        edit.spellType = e[5] % 3;
        // One byte sets type and level independently: 100 gives type 1 and level 1 + 33 % 9 = 7.
        edit.spellLevel = 1 + e[5] / 3 % 9;
        edit.identified = e[6] & 1;
        edit.charges[e[6] % 3] = e[5];
        edit.proficiency = 89 + e[6] % 30;
        edit.stars = e[6] % 8;
        out.push_back(edit);
    }
    return out;
}

}  // namespace

bool checkStructuralEdits(std::span<const std::uint8_t> file, Game game, std::span<const std::uint8_t> edits,
                          const std::filesystem::path& scratch, const Breach& breach) {
    std::optional<Signature> signature;
    if (file.size() >= 8) std::copy_n(file.begin(), 8, signature.emplace().begin());
    const Edition edition = editionOf(game, signature);
    const EditResult result = applyEdits(file, edition, editsOf(edits));
    if (!result.ok()) return false;
    const std::span<const std::uint8_t> after = result.bytes;

    // Each edited record grew by what its size field says; every byte outside them moves by the
    // growth of the edited records before it.
    const std::vector<OldRecord> old = recordsOf(file, game);
    std::vector<std::pair<OldRecord, std::int64_t>> edited;
    std::int64_t growth = 0;
    for (const OldRecord& r : old)
        if (r.partySlot >= 0 && std::count(result.members.begin(), result.members.end(), r.partySlot)) {
            // Widened to signed 64 bits so that a record that shrank gives a negative growth
            // instead of wrapping. The new size is read at the old position, which relies on the
            // party records lying before the bytes that move.
            const std::int64_t d = std::int64_t{dword(after, r.field + 8)} - dword(file, r.field + 8);
            edited.emplace_back(r, d);
            growth += d;
        }
    if (growth != static_cast<std::int64_t>(after.size()) - static_cast<std::int64_t>(file.size()))
        breach("the edited records' sizes do not add up to the file's growth");
    std::sort(edited.begin(), edited.end(), [](const auto& a, const auto& b) { return a.first.begin < b.first.begin; });
    auto shift = [&](std::int64_t x) {
        for (const auto& [r, d] : edited)
            if (x >= r.end) x += d;
        return x;
    };
    // The offsets that move (0 stays 0), at their places in the old file.
    std::vector<std::int64_t> moving = {0x30, 0x38, 0x50};
    const std::string sig = signature ? std::string(signature->begin(), signature->end()) : std::string();
    const bool later = edition == Edition::BaldursGate2;
    if (later) moving.insert(moving.end(), {0x68, 0x6C, 0x78});
    // All ones is left out of the moving offsets, so the byte comparison requires it unchanged.
    if (later && dword(file, 0x48) != 0xFFFFFFFF) moving.push_back(0x48);
    if (edition == Edition::IcewindDale)
        for (std::int64_t f : {0x68, 0x6C, 0x78})
            if (dword(file, f) != 0 && dword(file, f) <= file.size()) moving.push_back(f);
    // This offset lies inside the block that 0x68 points at, so its own place comes from the file.
    if (later && dword(file, 0x68) != 0) moving.push_back(dword(file, 0x68) + 0x48);
    for (const OldRecord& r : old) moving.push_back(r.field + 4);
    std::vector<bool> skip(file.size(), false);
    for (const auto& [r, d] : edited) {
        for (std::int64_t x = r.begin; x < r.end; ++x) skip[static_cast<std::size_t>(x)] = true;
        for (int i = 0; i < 4; ++i) skip[static_cast<std::size_t>(r.field + 8 + i)] = true;
    }
    for (const std::int64_t m : moving) {
        const std::uint32_t v = dword(file, m);
        const std::int64_t expected = v == 0 ? 0 : shift(v);
        // The field itself may lie behind an edited record, so its place is shifted as well as its
        // value.
        if (dword(after, shift(m)) != expected)
            breach("the offset at " + std::to_string(m) + " did not move with the bytes it points at");
        for (int i = 0; i < 4; ++i) skip[static_cast<std::size_t>(m + i)] = true;
    }
    for (std::size_t x = 0; x < file.size(); ++x)
        if (!skip[x] && after[static_cast<std::size_t>(shift(static_cast<std::int64_t>(x)))] != file[x])
            breach("byte " + std::to_string(x) + " outside the edited records changed");

    // The loader reads the result as it read the file: every list it read is read again.
    const auto readAll = [&](std::span<const std::uint8_t> bytes) {
        {
            // The stream is a temporary, closed at the end of this statement, so the bytes are
            // written out before the loader opens the file.
            std::ofstream(scratch, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        Roster r;
        loadSave(r, nativeFileSystem(), scratch.string(), game);
        return r;
    };
    // Both go through the same scratch file, which is left holding the edited bytes; the fuzz
    // target writes the input there afterwards.
    const Roster was = readAll(file), now = readAll(after);
    for (int slot = 0; slot < kSlots; ++slot) {
        const MemberTables &a = was.tables[slot], &b = now.tables[slot];
        // Only a loss counts: a table unread before may be read now.
        if ((a.itemsRead && !b.itemsRead) || (a.knownSpellsRead && !b.knownSpellsRead) ||
            (a.memorisedSpellsRead && !b.memorisedSpellsRead))
            breach("member " + std::to_string(slot) + "'s tables are not read after the edit");
    }
    return true;
}

}  // namespace gildmere::fuzz
