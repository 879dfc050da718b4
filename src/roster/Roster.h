#pragma once
// The party roster: everything the program knows about the open save, shared by every layer.

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gildmere {

inline constexpr int kSlots = 6;           // member slots, whatever the party's size
inline constexpr int kCreFieldCount = 44;  // character-record fields the editor reads and writes

enum class Game { BaldursGate, IcewindDale };

// The edition a save was written by, told by its file name and signature together.
enum class Edition { BaldursGate, BaldursGate2, IcewindDale, Unknown };

// Size, modification time and identity of a file, as seen through an open handle. The identity
// (device and inode, or volume and file index on Windows) tells a file replaced by a rename from
// the one that was read.
struct FileStamp {
    std::int64_t size = -1;
    std::int64_t mtimeNs = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool sameFile(const FileStamp& other) const { return device == other.device && inode == other.inode; }
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// One weapon proficiency of a member: which, its stars, and the bytes that hold them.
struct Proficiency {
    // The weapon class: "largesword" in the first game's and Icewind Dale's records; in the later
    // editions' the stats-list number the game gives it, as text ("89").
    std::string id;
    std::uint8_t stars = 0;  // 0 to 7
    // File positions of the bytes whose bits 0 to 2 hold the stars, in file order (a proficiency may
    // repeat in the effect list; the last is the one shown). Empty: the byte could not be read.
    std::vector<std::int64_t> places;
    // Added by an edit that waits for Save (no byte holds it yet): its stars go into that edit.
    bool pending = false;
};

// What a member carries and knows: the character record's item, spell and memorisation tables,
// read for showing only (never written back).
struct CarriedItem {
    std::string slot;    // "helmet", "weapon1", "inventory3"; "slot0"... in a table of another size
    std::string resref;  // as stored, up to its first NUL
    std::array<std::uint16_t, 3> charges{};
    std::uint32_t flags = 0;  // bit 0: identified
    bool identified() const { return (flags & 1) != 0; }
};
struct KnownSpell {
    std::string resref;
    int level = 0;  // 1-based; the record stores it less one
    int type = 0;   // 0 priest, 1 wizard, 2 innate
};
struct MemorisedSpell {
    std::string resref;
    std::uint32_t flags = 0;  // bit 0: memorised
    // From the memorisation row whose range holds the entry; none when no row does.
    std::optional<int> level, type;
};
struct MemberTables {
    std::optional<std::uint32_t> nameRef;  // the long name's string reference (+0x08)
    bool ownName = false;                  // the party record holds a name of its own
    std::vector<CarriedItem> items;        // the filled slots in slot order
    std::vector<KnownSpell> knownSpells;
    std::vector<MemorisedSpell> memorisedSpells;
    // Each list was read: its tables lie wholly inside the record and the file.
    bool itemsRead = false, knownSpellsRead = false, memorisedSpellsRead = false;
};

// One successful read of the open file: where, and the bytes it gave.
struct ReadRecord {
    std::int64_t position = 0;
    std::vector<std::uint8_t> bytes;
};

// What was read from the file that is open now. Saving writes only values read here, and only
// while every byte in `log` still holds what it held at Open.
struct ReadState {
    bool gameTime = false;
    bool partyCP = false;
    bool partyCount = false;
    bool reputation = false;
    std::array<bool, kSlots> PCOffset{};
    std::array<bool, kSlots> pcName{};
    // The 8-byte signature at the start of the file, when the file holds that many bytes.
    std::optional<std::array<std::uint8_t, 8>> signature;
    Edition edition = Edition::Unknown;
    // The record at PCOffset starts with the character-record version the edition writes.
    std::array<bool, kSlots> creSignature{};
    // The member's written fields lie over the header, the party records or another member's fields.
    std::array<bool, kSlots> overlaps{};
    std::array<std::bitset<kCreFieldCount>, kSlots> fields{};
    // In the later editions: the place, format and size of the member's effect list were read.
    std::array<bool, kSlots> effectList{};
    std::vector<ReadRecord> log;
    FileStamp stamp;
    // The header's later sections (kHeaderSections) that run past the end of the file, by index,
    // and the byte the farthest of them reaches; never read, but a file that ends before them was
    // cut short.
    std::vector<int> sectionsCut;
    std::int64_t sectionsReach = 0;
};

struct Roster {
    // Per member slot. pcName holds the raw bytes of the name field (20 or 24, padding kept);
    // it is decoded through the ANSI code page only for display.
    std::array<std::string, kSlots> pcName{};
    // The member's name as the windows show it, raw bytes of up to 32 (see kMemberNameLength);
    // empty when the save gives none.
    std::array<std::string, kSlots> pcShownName{};
    std::array<std::string, kSlots> pcPortrait{};
    std::array<std::int32_t, kSlots> PCOffset{};
    std::array<std::int32_t, kSlots> pcExp{};
    std::array<std::int16_t, kSlots> pcCurHP{};
    std::array<std::int16_t, kSlots> pcMaxHP{};
    std::array<std::int16_t, kSlots> pcAC{};
    std::array<std::uint8_t, kSlots> pcThac0{};
    std::array<std::uint8_t, kSlots> pcSaveDeath{};
    std::array<std::uint8_t, kSlots> pcSaveWand{};
    std::array<std::uint8_t, kSlots> pcSavePoly{};
    std::array<std::uint8_t, kSlots> pcSaveBreath{};
    std::array<std::uint8_t, kSlots> pcSaveSpell{};
    std::array<std::uint8_t, kSlots> pcMagResist{};
    std::array<std::uint8_t, kSlots> pcOpenLock{};
    std::array<std::uint8_t, kSlots> pcStealth{};
    std::array<std::uint8_t, kSlots> pcDetectTraps{};
    std::array<std::uint8_t, kSlots> pcPockets{};
    std::array<std::uint8_t, kSlots> pcLore{};
    std::array<std::uint8_t, kSlots> pcStr{};
    std::array<std::uint8_t, kSlots> pcInt{};
    std::array<std::uint8_t, kSlots> pcWis{};
    std::array<std::uint8_t, kSlots> pcDex{};
    std::array<std::uint8_t, kSlots> pcCon{};
    std::array<std::uint8_t, kSlots> pcChr{};
    std::array<std::uint8_t, kSlots> pcStrEx{};
    std::array<std::uint8_t, kSlots> pcHide{};
    std::array<std::uint8_t, kSlots> pcDetectIllusion{};
    std::array<std::uint8_t, kSlots> pcSetTraps{};
    std::array<std::uint8_t, kSlots> pcRace{};
    std::array<std::uint8_t, kSlots> pcGender{};
    std::array<std::uint8_t, kSlots> pcAlignment{};
    std::array<std::uint8_t, kSlots> pcClass{};
    std::array<std::int32_t, kSlots> pcKit{};  // the kit-list number, halves put back in order
    std::array<std::uint8_t, kSlots> pcLevel1{};
    std::array<std::uint8_t, kSlots> pcLevel2{};
    std::array<std::uint8_t, kSlots> pcLevel3{};
    std::array<std::uint8_t, kSlots> pcResFire{};
    std::array<std::uint8_t, kSlots> pcResCold{};
    std::array<std::uint8_t, kSlots> pcResElec{};
    std::array<std::uint8_t, kSlots> pcResAcid{};
    std::array<std::uint8_t, kSlots> pcResMagicFire{};
    std::array<std::uint8_t, kSlots> pcResMagicCold{};
    std::array<std::uint8_t, kSlots> pcResSlash{};
    std::array<std::uint8_t, kSlots> pcResCrush{};
    std::array<std::uint8_t, kSlots> pcResPierce{};
    std::array<std::uint8_t, kSlots> pcResMissile{};
    // The weapon proficiencies each member has, in file order; none in a save of an unknown edition.
    std::array<std::vector<Proficiency>, kSlots> proficiencies{};
    // Items, spells and the long name's reference; empty in a save of an unknown edition.
    std::array<MemberTables, kSlots> tables{};

    // Party-level values.
    std::string saveFile;  // paths are UTF-8
    std::string saveFolder;
    std::string BGPath;  // Windows folders as the registry gives them: ANSI code page
    std::string IWDPath;
    std::int32_t fileNum = 0;
    std::int32_t gameTime = 0;
    std::int16_t gameDays = 0;
    std::int16_t gameHours = 0;
    std::int32_t partyCP = 0;
    // The party's reputation as the file stores it: ten times what the game shows.
    std::int32_t reputation = 0;
    std::int32_t Savecp = 0;
    std::uint8_t partyCount = 0;
    std::int16_t curPC = 0;

    // The game of the open file and what was read from it.
    Game game = Game::BaldursGate;
    bool fileOpen = false;
    ReadState read;
};

}  // namespace gildmere
