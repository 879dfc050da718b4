#pragma once
// Builds synthetic save files byte by byte, shaped like real ones, for tests, the fuzzer's seed
// corpus, the benchmarks and the demo saves.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "roster/Layout.h"
#include "roster/Roster.h"

namespace gildmere::fixture {

struct MemberSpec {
    std::string name;  // raw bytes; padded with NULs to the name field
    // The party record's own name (+0xC0) and, in Baldur's Gate, the character record's script name
    // (+0x280), 32 bytes each; unset: `name` in both.
    std::optional<std::string> recordName;
    std::optional<std::string> scriptName;
    // The character-record values, indexed like kCreFields; the kit as its kit-list number.
    std::array<std::int32_t, kCreFieldCount> values{};
    // The gender's copy at +0x237; unset: the gender.
    std::optional<std::uint8_t> genderCopy;
    std::uint8_t fatigue = 0;  // +0x6B, beside the thief skills; never read
    // Weapon proficiency bytes from +0x6E, as many as given (the first game has 8, Icewind Dale 15).
    std::vector<std::uint8_t> proficiencyBytes;
    // One entry of the effect list the builder puts after the record's fixed part (Baldur's Gate
    // records only). The later editions keep proficiencies as effects with opcode 233: param2 the
    // weapon class, param1 the stars, timing 1 or 9 when permanent.
    struct Effect {
        std::uint32_t opcode = 233;
        std::uint32_t param1 = 0;
        std::uint32_t param2 = 0;
        std::uint32_t timing = 9;
    };
    std::vector<Effect> effects;
    // +0x33: 0 for 0x30-byte entries, 1 for 0x108-byte entries.
    std::uint8_t effectFormat = 0;
    // The count stored at +0x2C8; unset: the number of effects.
    std::optional<std::uint32_t> effectCount;
    // The record's size stored in the party record; unset: the fixed part, the effects and the tables.
    std::optional<std::int32_t> recordSizeField;

    // The long name's string reference at +0x08; unset: 0x4000 + slot.
    std::optional<std::uint32_t> nameRef;
    // The item, spell and memorisation tables, put after the effects in this order: known spells,
    // memorisation info, memorised spells, the slot table, items. An empty table stores offset 0;
    // the slot table is written only with items.
    struct Item {
        std::string resref;
        std::array<std::uint16_t, 3> charges{};
        std::uint32_t flags = 0;  // bit 0: identified
    };
    std::vector<Item> items;
    // The slot table's first words (an index into `items`, or 0xFFFF); the rest of it is 0xFFFF.
    std::vector<std::uint16_t> slotWords;
    // +0x7C: PST:EE keeps its slot table's size less one here (56); 0: a 40-word table.
    std::uint8_t slotCountByte = 0;
    struct Spell {
        std::string resref;
        std::uint16_t storedLevel = 0;  // as stored: the level less one
        std::uint16_t type = 0;         // 0 priest, 1 wizard, 2 innate
    };
    std::vector<Spell> knownSpells;
    struct MemorisationRow {
        std::uint16_t storedLevel = 0;
        std::uint16_t type = 0;
        std::uint32_t first = 0, count = 0;  // the memorised spells it covers
    };
    std::vector<MemorisationRow> memorisation;
    struct Memorised {
        std::string resref;
        std::uint32_t flags = 1;  // bit 0: memorised
    };
    std::vector<Memorised> memorisedSpells;
    // The games' own order: the tables right after the fixed part, the effects after them, and the
    // slot table written even without items (else: the effects first, the slot table only with items).
    bool gamesOrder = false;
    // Dwords written over the record last, at these offsets from its start: damaged tables.
    std::vector<std::pair<std::int32_t, std::uint32_t>> recordDwords;
};

struct SaveSpec {
    Game game = Game::BaldursGate;
    // The file's first 8 bytes: "GAMEV1.1" for the first games, "GAMEV2.0"/"GAMEV2.1" for the later
    // editions of BALDUR.GAM. Cut or NUL-padded to 8.
    std::string signature = "GAMEV1.1";
    // The first 8 bytes of every character record; empty: the game's own ("CRE V1.0" or "CRE V9.0").
    std::string creVersion;
    // The save's file name in writeSaveFolder; empty: the game's ("BALDUR.GAM").
    std::string fileName;
    int partySize = 6;  // 0 to 6; slots beyond it hold whatever follows
    std::int32_t gameTime = 100000;
    std::int32_t gold = 1000;
    std::int32_t reputation = 100;  // as stored: ten times what the game shows
    std::string area = "AR0100";    // main and current area
    std::array<MemberSpec, kSlots> members{};
    // Replaces the record offset stored in a slot's party record (negative, past the end, ...).
    std::array<std::optional<std::int32_t>, kSlots> pcOffsetOverride{};
    // Cuts the file after this many bytes.
    std::optional<std::size_t> truncateAt;
    // Entries of the sections the header places after the character records: variables (0x54
    // bytes each), then journal entries (0x0C bytes each).
    int variables = 0;
    int journalEntries = 0;
    // Characters outside the party: their records follow the party's character records, their
    // character records follow them. In creOffset and the like they are slots kOtherSlot + i.
    std::vector<MemberSpec> others;
    // The later editions' familiar block (0x190 bytes, its dword at +0x48 its end) and their empty
    // location lists after the journal; the header's 0x48 then holds 0xFFFFFFFF.
    bool familiar = false;
    // Bytes appended after the last character record and those sections.
    std::size_t trailingBytes = 0;
    // The pictures writeSaveFolder puts beside the save, in pixels: the first games' small ones by
    // default; the Enhanced Editions' portraits are 54 x 84, their screenshots 170 x 128 or 239 x 180.
    int portraitWidth = 38, portraitHeight = 60;
    int screenshotWidth = 102, screenshotHeight = 77;
};

// Six members with plausible, distinct values and names ("Imoen", ...).
SaveSpec defaultSave(Game game, int partySize = 6);

std::vector<std::uint8_t> buildSave(const SaveSpec& saveSpec);

// The slot number that stands for others[0] in creOffset, recordSize and the like.
inline constexpr int kOtherSlot = 100;
// The member of `slot`: a party slot, or kOtherSlot + i for others[i].
const MemberSpec& memberOf(const SaveSpec& saveSpec, int slot);
// Where other character i's record (in the list the header's 0x30 points at) begins.
std::int64_t otherRecordOffset(const SaveSpec& saveSpec, int i);
// Offset of slot's character record as the builder lays them out (before any override).
std::int32_t creOffset(const SaveSpec& saveSpec, int slot);

// Size of one character record's fixed part: 0x2D4 (Baldur's Gate) or 0x33C (Icewind Dale).
std::int32_t creSize(Game game);
// Size of slot's whole character record: the fixed part and its effects.
std::int32_t recordSize(const SaveSpec& saveSpec, int slot);
// Bytes the member's item, spell and memorisation tables take.
std::int32_t tablesSize(const SaveSpec& saveSpec, int slot);
// Where the builder puts the member's tables, from the record's start.
std::int32_t tablesOffset(const SaveSpec& saveSpec, int slot);
// Writes the member's long name reference, tables and recordDwords into the record at `cre`.
void putTables(std::vector<std::uint8_t>& out, const SaveSpec& saveSpec, int slot, std::int64_t cre);
// Size of one effect-list entry in the format of `effectFormat`: 0x30 or 0x108.
std::int32_t effectSize(std::uint8_t effectFormat);
// Where the builder puts effect `index` of the member in `slot`, from the file's start.
std::int64_t effectOffset(const SaveSpec& saveSpec, int slot, int index);

// Where slot's party record begins, whether or not the party has that many members.
std::int64_t partyRecordOffset(Game game, int slot);

// A 24-bit Windows bitmap of one colour.
std::vector<std::uint8_t> makeBitmap(int width, int height, std::uint32_t rgb);
// A head-and-shoulders portrait, its colours chosen by the slot, 38 x 60 unless told.
std::vector<std::uint8_t> makePortrait(int slot, int width = 38, int height = 60);
// A landscape for the save's screenshot, 102 x 77 unless told.
std::vector<std::uint8_t> makeScreenshot(Game game, int width = 102, int height = 77);

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> readFile(const std::filesystem::path& path);

// Writes the save as folder/BALDUR.GAM (or ICEWIND.GAM) with portrt0..5.bmp and the screenshot
// beside it, creating the folder; returns the save file's path.
std::filesystem::path writeSaveFolder(const std::filesystem::path& folder, const SaveSpec& saveSpec,
                                      bool withBitmaps = true);

// A fresh temporary folder, removed with everything in it when this goes out of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace gildmere::fixture
