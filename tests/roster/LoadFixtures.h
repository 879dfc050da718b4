#pragma once
// Helpers shared by the loading tests: a save whose every value is distinct, and the expectations
// that follow from its bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "roster/ByteOrder.h"
#include "roster/FileIO.h"
#include "roster/Layout.h"
#include "roster/Loader.h"
#include "support/SaveBuilder.h"

namespace gildmere::loadtest {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::array kGames = {Game::BaldursGate, Game::IcewindDale};

inline const char* gameName(Game g) { return g == Game::BaldursGate ? "Baldur's Gate" : "Icewind Dale"; }

// Every field of every slot holds a value of its own; Integer and Long values are negative in odd
// slots and bytes have the high bit set, so a wrong width or sign shows. Names cover short ones
// (NUL-padded), a full 24 characters, bytes 0x80-0xFF, an inner NUL, an empty one and one longer
// than any name field.
inline fixture::SaveSpec numberedSave(Game game, int partySize = 6) {
    static const std::array<std::string, kSlots> kNames = {
        "Imoen", "ABCDEFGHIJKLMNOPQRSTUVWX",        "Caf\xE9\x80\xFF", std::string("A\0B", 3),
        "",      "Twentyfour-and-then-more-letters"};
    fixture::SaveSpec saveSpec = fixture::defaultSave(game, partySize);
    saveSpec.gameTime = 100000;
    saveSpec.gold = 123456;
    for (int slot = 0; slot < kSlots; ++slot) {
        const int sign = slot % 2 ? -1 : 1;
        saveSpec.members[slot].name = kNames[slot];
        for (int row = 0; row < kCreFieldCount; ++row) {
            auto& v = saveSpec.members[slot].values[row];
            switch (kCreFields[row].type) {
                case ValueType::U8:
                    v = 0x80 + (slot * kCreFieldCount + row) % 0x80;
                    break;
                case ValueType::I16:
                    v = sign * (1000 * (slot + 1) + row);
                    break;
                case ValueType::I32:
                    v = sign * (100000 * (slot + 1) + row);
                    break;
            }
        }
    }
    return saveSpec;
}

// A field's place in the records of the game's own version (the first game's or Icewind Dale's).
inline std::int32_t placeIn(const CreField& f, Game g) {
    return *f.offsetIn(g == Game::IcewindDale ? Edition::IcewindDale : Edition::BaldursGate);
}

// The name the roster holds: the field's bytes, NUL padding included.
inline std::string expectedName(const std::string& name, int length) {
    std::string out = name.substr(0, static_cast<std::size_t>(length));
    out.resize(static_cast<std::size_t>(length), '\0');
    return out;
}

inline std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

inline Roster loadFile(const std::filesystem::path& file, Game game, Roster r = {}) {
    const LoadResult loaded = loadSave(r, nativeFileSystem(), file.string(), game);
    EXPECT_TRUE(loaded.ok) << file << ": " << loaded.error;
    return r;
}

inline void poke(Bytes& bytes, std::int64_t pos, std::string_view data) {
    std::copy(data.begin(), data.end(), bytes.begin() + pos);
}

// The value of field f stored at pos, as the file holds it.
inline std::int32_t valueAt(const Bytes& bytes, std::int64_t pos, const CreField& f) {
    const std::span<const std::uint8_t> b(bytes.data() + pos, static_cast<std::size_t>(f.width()));
    return f.type == ValueType::U8 ? b[0] : loadSignedLE(b);
}

// Every field of `slot` has the value the builder was given and counts as read.
inline void expectMemberAsBuilt(const Roster& r, const fixture::SaveSpec& saveSpec, int slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    EXPECT_TRUE(r.read.PCOffset[slot]);
    EXPECT_EQ(r.PCOffset[slot], fixture::creOffset(saveSpec, slot));
    EXPECT_TRUE(r.read.creSignature[slot]);
    EXPECT_TRUE(r.read.fields[slot].all());
    for (int row = 0; row < kCreFieldCount; ++row)
        EXPECT_EQ(fieldValue(r, kCreFields[row], slot), saveSpec.members[slot].values[row])
            << kCreFields[row].rosterName;
}

// Every field of `slot` still holds its value from `before` and counts as not read.
inline void expectMemberKept(const Roster& r, const Roster& before, int slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    EXPECT_TRUE(r.read.fields[slot].none());
    for (const CreField& f : kCreFields) EXPECT_EQ(fieldValue(r, f, slot), fieldValue(before, f, slot)) << f.rosterName;
}

}  // namespace gildmere::loadtest
