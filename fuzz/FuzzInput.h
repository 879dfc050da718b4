#pragma once
// The save fuzzer's input format, shared by the fuzzer and the corpus maker.
//
//   byte 0       bit 0 picks the file name: 0 "BALDUR.GAM", 1 "ICEWIND.GAM"
//   byte 1       number of edits, modulo 9
//   7 per edit   slot, row (a field-table row; kGoldRow: the gold box; kGoldRow + 1 + i: the
//                member's i-th proficiency), kind, four parameter bytes
//   the rest     the save file
//
// A short input simply has fewer edits and an empty file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "roster/Roster.h"

namespace gildmere::fuzz {

inline constexpr int kGoldRow = kCreFieldCount;  // an edit of this row types into txtCash
// Edits of the rows after it type into the member's proficiencies, as many as the first game's
// and Icewind Dale's weapon-class bytes.
inline constexpr int kProficiencyCodes = 15;
constexpr int proficiencyCode(int index) { return kGoldRow + 1 + index; }
// How many row codes an edit's row byte is taken modulo.
inline constexpr int kRowCodes = proficiencyCode(kProficiencyCodes);
inline constexpr int kMaxEdits = 8;
inline constexpr std::size_t kEditSize = 7;

// One text typed into a box.
struct Edit {
    int slot = 0;
    int row = 0;        // box row (view/BoxRows.h)
    bool gold = false;  // typed into the gold box instead
    std::string text;
};

struct FuzzCase {
    Game game = Game::BaldursGate;
    std::vector<Edit> edits;
    std::span<const std::uint8_t> file;
};

FuzzCase decodeInput(std::span<const std::uint8_t> input);

// How an edit's text is made from its parameter bytes.
enum class TextKind : std::uint8_t {
    Table,        // one of textTable(), by the first parameter byte
    Long,         // the four bytes as a signed 32-bit number, in decimal
    Byte,         // the first byte, in decimal
    Integer,      // the first two bytes as a signed 16-bit number, in decimal
    LongAndHalf,  // as Long, followed by ".5"
    Padded,       // the first byte in decimal with blanks around it
    Raw,          // up to three raw bytes
    Small,        // the first byte minus 128, in decimal
    Count
};

// Texts that users (and bug reports) type: signs, fractions, separators, overflow, non-ASCII digits.
const std::vector<std::string>& textTable();

struct EditSpec {
    int slot = 0;
    int row = 0;
    TextKind kind = TextKind::Table;
    std::array<std::uint8_t, 4> param{};
};

EditSpec typedNumber(int slot, int row, std::int32_t value);
EditSpec typedTableText(int slot, int row, std::size_t tableIndex);

std::vector<std::uint8_t> encodeInput(Game game, const std::vector<EditSpec>& edits,
                                      const std::vector<std::uint8_t>& file);

}  // namespace gildmere::fuzz
