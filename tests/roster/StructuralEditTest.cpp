// Structural edits on fixture saves of each layout: each result is read again by the loader, and
// every byte outside the edited record is checked against the old file from this test's own
// offsets; then the edits and files that are refused.

#include <gtest/gtest.h>

#include <functional>

#include "roster/Layout.h"
#include "roster/Loader.h"
#include "roster/StructuralEdit.h"
#include "support/SaveBuilder.h"

namespace gildmere {
namespace {

using Kind = StructuralEdit::Kind;
using Member = fixture::MemberSpec;
using Bytes = std::vector<std::uint8_t>;

// One row for each layout the tests run on. The edition is handed to mapSections and applyEdits
// directly and is not derived here from the signature, so the fields of a row must agree. BG1 and
// IWD share the signature GAMEV1.1, and only the game and edition tell them apart.
struct SaveLayout {
    const char* name;
    Game game;
    const char* signature;
    Edition edition;
};
const SaveLayout kLayouts[] = {{"BG1", Game::BaldursGate, "GAMEV1.1", Edition::BaldursGate},
                               {"BG2/EE", Game::BaldursGate, "GAMEV2.0", Edition::BaldursGate2},
                               {"IWD", Game::IcewindDale, "GAMEV1.1", Edition::IcewindDale}};

// This test's own offsets: header fields, the party record's, the familiar block's end.
constexpr std::int64_t kOthersAt = 0x30, kVariablesAt = 0x38, kJournalAt = 0x50;
// The first three are file positions, but kFamiliarEnd counts from the start of the familiar
// block, whose own position is the dword stored at kFamiliarAt.
constexpr std::int64_t kFamiliarAt = 0x68, kLocationsAt = 0x6C, kPocketAt = 0x78, kFamiliarEnd = 0x48;
// Both count from the start of a character's entry as partyRecordOffset and otherRecordOffset give
// it, not from the start of the file.
constexpr std::int64_t kRecordOffset = 0x04, kRecordSize = 0x08;
// Indexes into a member's slot words. The backpack runs from 21 to 36 inclusive, sixteen slots.
constexpr int kHelmet = 0, kWeapon1 = 9, kInventory1 = 21, kInventory16 = 36;

// Reads four bytes, lowest first: 14 01 00 00 gives 0x114, or 276. The top byte is cast before its
// shift because a promoted int of 0x80 or more would run into the sign bit. Nothing checks the
// range, so at + 3 must lie inside the file.
std::uint32_t dword(const Bytes& b, std::int64_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Three members in the games' order: 0 with empty tables, 1 equipped and a caster, 2 with a full
// backpack; two other characters; variables, journal, and the later editions' familiar block.
fixture::SaveSpec shaped(const SaveLayout& layout) {
    fixture::SaveSpec s = fixture::defaultSave(layout.game, 3);
    s.signature = layout.signature;
    s.variables = 3;
    s.journalEntries = 2;
    // Only this layout has the familiar block, and expectOutsideKept adds the header fields and
    // the pointer that go with it on the same condition.
    s.familiar = layout.edition == Edition::BaldursGate2;
    for (Member& m : s.members) m.gamesOrder = true;
    Member& caster = s.members[1];
    // The table order differs on purpose from the slot order: the sword is entry 0, the helmet 1,
    // the potion 2. Removing the helmet therefore forces the potion's slot word from 2 down to 1,
    // while the sword's stays 0.
    caster.items = {{"SW1H01", {0, 0, 0}, 1}, {"HELM01", {3, 0, 0}, 0}, {"POTN08", {5, 1, 2}, 1}};
    // Words 0 to 37 each hold an index into the item table, with 0xFFFF for an empty slot. The
    // last two words are not item slots and are set separately below.
    caster.slotWords.assign(40, 0xFFFF);
    caster.slotWords[kHelmet] = 1;
    caster.slotWords[kWeapon1] = 0;
    caster.slotWords[kInventory16] = 2;
    caster.slotWords[38] = 0;  // the selected weapon: weapon1
    caster.slotWords[39] = 0;
    // Levels are stored from zero here, so SPWI211 with level 1 is listed as ":2" by spells().
    caster.knownSpells = {{"SPWI112", 0, 1}, {"SPWI211", 1, 1}, {"SPPR101", 0, 0}};
    // Each row is level, type, first index and count into the memorised list below: entries 0 and
    // 1 belong to the first row, 2 to the second, 3 to the third. The rows must stay contiguous
    // with the list, so a spell added to or taken from one row shifts the first index of the rows
    // after it.
    caster.memorisation = {{0, 1, 0, 2}, {1, 1, 2, 1}, {0, 0, 3, 1}};
    caster.memorisedSpells = {{"SPWI112", 1}, {"SPWI112", 1}, {"SPWI211", 1}, {"SPPR101", 1}};
    if (layout.edition == Edition::BaldursGate2) {
        // Member 1 alone gets the long effect entries, so the proficiency cases cover both sizes:
        // 0x108 bytes here and 0x30 for member 0. The second effect is not a proficiency, and the
        // new entry has to come after it.
        caster.effectFormat = 1;
        caster.effects = {{233, 2, 89, 9}, {12, 0, 0, 1}};
    }
    // Items 0 to 15 fill slots 21 to 36, so an added item only fits when the edit names a slot
    // elsewhere, as the helmet case does.
    Member& packer = s.members[2];
    packer.slotWords.assign(40, 0xFFFF);
    for (int i = 0; i < 16; ++i) {
        packer.items.push_back({"MISC0" + std::to_string(i % 10), {}, 1});
        packer.slotWords[static_cast<std::size_t>(kInventory1 + i)] = static_cast<std::uint16_t>(i);
    }
    // These records lie after the whole party, so whichever member is edited, the offsets to both
    // of them have to move.
    for (int i = 0; i < 2; ++i) {
        Member other = s.members[0];
        other.gamesOrder = true;
        other.items = {{"RING0" + std::to_string(i), {}, 1}};
        other.slotWords.assign(40, 0xFFFF);
        other.slotWords[4] = 0;
        s.others.push_back(other);
    }
    return s;
}

// The member is counted from zero. A slot of -1 names none, and an added item then goes to the
// backpack: the first case finds its potion in inventory1.
StructuralEdit edit(Kind kind, int member, std::string resref = {}, int slot = -1) {
    StructuralEdit e;
    e.kind = kind;
    e.member = member;
    e.resref = std::move(resref);
    e.slot = slot;
    return e;
}
// The level counts from one, unlike the fixture's stored levels: learning SPWI112 at level 1 reads
// back as "SPWI112:1".
StructuralEdit learn(int member, std::string resref, int type, int level) {
    StructuralEdit e = edit(Kind::LearnSpell, member, std::move(resref));
    e.spellType = type;
    e.spellLevel = level;
    return e;
}
StructuralEdit proficiency(int member, std::uint32_t id, std::uint8_t stars) {
    StructuralEdit e = edit(Kind::AddProficiency, member);
    e.proficiency = id;
    e.stars = stars;
    return e;
}

// The file name follows the game, and each call overwrites the one before in the same folder. A
// failed load is reported with EXPECT because ASSERT cannot be used in a function that returns a
// value.
Roster reload(const Bytes& bytes, Game game, const fixture::TempDir& dir) {
    const auto file = dir.path() / (game == Game::BaldursGate ? "BALDUR.GAM" : "ICEWIND.GAM");
    fixture::writeFile(file, bytes);
    Roster r;
    EXPECT_TRUE(loadSave(r, nativeFileSystem(), file.string(), game).ok);
    return r;
}

// Gives one line per item, such as "helmet HELM01 3": slot, name, first charge, and " id" when
// identified. The expected lists are in slot order, not table order. The second and third charges
// are left out, so these comparisons do not cover them.
std::vector<std::string> items(const MemberTables& t) {
    std::vector<std::string> out;
    for (const CarriedItem& i : t.items)
        out.push_back(i.slot + " " + i.resref + " " + std::to_string(i.charges[0]) + (i.identified() ? " id" : ""));
    return out;
}
// Known spells come first, then "|", then the memorised ones, so a spell moved from one table to
// the other changes the list. A memorised spell without a level shows as ":none", which no
// expected list contains.
std::vector<std::string> spells(const MemberTables& t) {
    std::vector<std::string> out;
    for (const KnownSpell& s : t.knownSpells) out.push_back(s.resref + ":" + std::to_string(s.level));
    out.push_back("|");
    for (const MemorisedSpell& s : t.memorisedSpells)
        out.push_back(s.resref + (s.level ? ":" + std::to_string(*s.level) : std::string(":none")));
    return out;
}

std::string proficiencyList(const Roster& r, int m) {
    std::string out;
    for (const Proficiency& p : r.proficiencies[m]) out += p.id + ":" + std::to_string(p.stars) + ",";
    return out;
}

// The new effect, the record's last entry: opcode, param1, param2, timing, probability at the
// entry format's own places (0x108 bytes: 0x08, 0x14, 0x18, 0x1C, 0x24; 0x30: 0x00, 0x04, 0x08,
// 0x0C, 0x12).
void expectProficiencyEntry(const fixture::SaveSpec& s, const Bytes& after, int slot, std::uint32_t id,
                            std::uint32_t stars) {
    // The record's start is taken from the old layout, which still holds because nothing in front
    // of the edited record changes size. Its end must come from the size field in the new file,
    // since the record has grown.
    const std::int64_t begin = fixture::creOffset(s, slot);
    const std::int64_t end = begin + dword(after, fixture::partyRecordOffset(s.game, slot) + kRecordSize);
    if (s.members[slot].effectFormat == 1) {
        const std::int64_t e = end - 0x108;
        EXPECT_EQ(dword(after, e + 0x08), 233u);
        EXPECT_EQ(dword(after, e + 0x14), stars);
        EXPECT_EQ(dword(after, e + 0x18), id);
        EXPECT_EQ(after[e + 0x1C], 9);
        EXPECT_EQ(after[e + 0x24], 100);
    } else {
        const std::int64_t e = end - 0x30;
        // The opcode is read as two bytes in this format, against four in the long one.
        EXPECT_EQ(after[e] | after[e + 1] << 8, 233);
        EXPECT_EQ(dword(after, e + 0x04), stars);
        EXPECT_EQ(dword(after, e + 0x08), id);
        EXPECT_EQ(after[e + 0x0C], 9);
        EXPECT_EQ(after[e + 0x12], 100);
    }
}

// Every byte outside member `slot`'s record is the old one at its shifted place, but the offsets
// and the size that must move, which moved by exactly the growth.
void expectOutsideKept(const fixture::SaveSpec& s, const Bytes& before, const Bytes& after, int slot) {
    // The end is one past the old record. Bytes between the two are not compared here; the
    // loader's reading covers them.
    const std::int64_t begin = fixture::creOffset(s, slot), end = begin + fixture::recordSize(s, slot);
    // Both sizes are made signed first because a removal shrinks the file, and an unsigned
    // difference would wrap.
    const std::int64_t delta = static_cast<std::int64_t>(after.size()) - static_cast<std::int64_t>(before.size());
    std::vector<std::int64_t> moving = {kOthersAt, kVariablesAt, kJournalAt,
                                        fixture::partyRecordOffset(s.game, slot) + kRecordSize};
    // The last entry is a pointer inside the familiar block, found through the old file's header.
    // Since the block lies after the party, both the place of that field and the value in it
    // shift.
    if (s.familiar)
        moving.insert(moving.end(), {kFamiliarAt, kLocationsAt, kPocketAt, dword(before, kFamiliarAt) + kFamiliarEnd});
    // Only members after the edited one have their record offset moved. The offsets of the edited
    // member and of those before it stay out of the list, so the loop below requires them to be
    // unchanged.
    for (int k = slot + 1; k < s.partySize; ++k)
        moving.push_back(fixture::partyRecordOffset(s.game, k) + kRecordOffset);
    for (int i = 0; i < static_cast<int>(s.others.size()); ++i)
        moving.push_back(fixture::otherRecordOffset(s, i) + kRecordOffset);
    auto isMoving = [&](std::int64_t x) {
        for (std::int64_t m : moving)
            if (x >= m && x < m + 4) return true;
        return false;
    };
    for (std::int64_t x = 0; x < static_cast<std::int64_t>(before.size()); ++x) {
        if (x >= begin && x < end) continue;
        // A byte before the record keeps its place and one after it shifts by the growth: with an
        // item of 20 bytes added, the old byte at `end` is looked for at end + 20.
        const std::int64_t y = x < begin ? x : x + delta;
        if (isMoving(x)) continue;
        // ASSERT stops at the first difference, as one misplaced section would otherwise report
        // thousands of bytes.
        ASSERT_EQ(after[y], before[x]) << "byte " << x;
    }
    // The positions in the list are those of the old file, so a field that lies after the record
    // is itself read at its shifted place. Offsets and the record size alike must have changed by
    // exactly the growth, which is negative for a removal.
    for (std::int64_t m : moving) {
        const std::int64_t y = m < begin ? m : m + delta;
        EXPECT_EQ(static_cast<std::int64_t>(dword(after, y)), static_cast<std::int64_t>(dword(before, m)) + delta)
            << "field at " << m;
    }
}

// The edits go to applyEdits as one list and must all concern `member`, since every other member
// is expected to read as before. An item entry counts 20 bytes and a known or memorised spell 12,
// which gives the growth.
struct Case {
    const char* what;
    std::vector<StructuralEdit> edits;
    int member;
    std::int64_t growth;  // in the layout's effect entries when the case adds a proficiency
    std::function<void(const MemberTables&)> check;
    bool laterEditionsOnly = false;
};

TEST(StructuralEditTest, EachEditOnEachLayoutRereadsAndKeepsEveryOtherByte) {
    const std::vector<Case> cases = {
        {"a first item into an empty table at offset 0",
         {edit(Kind::AddItem, 0, "POTN08")},
         0,
         20,
         [](const MemberTables& t) { EXPECT_EQ(items(t), (std::vector<std::string>{"inventory1 POTN08 0 id"})); }},
        {"into a full backpack, in a named slot",
         {edit(Kind::AddItem, 2, "HELM02", kHelmet)},
         2,
         20,
         [](const MemberTables& t) {
             // Sixteen from the backpack plus the helmet.
             ASSERT_EQ(t.items.size(), 17u);
             EXPECT_EQ(items(t).front(), "helmet HELM02 0 id");
         }},
        {"removing the last item",
         {edit(Kind::RemoveItem, 1, {}, kInventory16)},
         1,
         -20,
         [](const MemberTables& t) {
             EXPECT_EQ(items(t), (std::vector<std::string>{"helmet HELM01 3", "weapon1 SW1H01 0 id"}));
         }},
        {"removing a middle item",
         {edit(Kind::RemoveItem, 1, {}, kHelmet)},
         1,
         -20,
         [](const MemberTables& t) {
             // The potion must still be found in inventory16 although its table index dropped from
             // 2 to 1.
             EXPECT_EQ(items(t), (std::vector<std::string>{"weapon1 SW1H01 0 id", "inventory16 POTN08 5 id"}));
         }},
        {"memorising into a middle row",
         {edit(Kind::MemoriseSpell, 1, "SPWI211")},
         1,
         12,
         [](const MemberTables& t) {
             // The new copy joins the second row, at index 2 or 3, so SPPR101 moves from index 3
             // to 4 and the third row's first index must follow it.
             EXPECT_EQ(spells(t), (std::vector<std::string>{"SPWI112:1", "SPWI211:2", "SPPR101:1", "|", "SPWI112:1",
                                                            "SPWI112:1", "SPWI211:2", "SPWI211:2", "SPPR101:1"}));
         }},
        {"a first known spell into an empty table at offset 0",
         {learn(0, "SPWI112", 1, 1)},
         0,
         12,
         [](const MemberTables& t) {
             EXPECT_EQ(spells(t), (std::vector<std::string>{"SPWI112:1", "|"}));
         }},
        {"forgetting a spell and its copies",
         {edit(Kind::ForgetSpell, 1, "spwi112")},
         1,
         -36,
         [](const MemberTables& t) {
             // The name is given in lower case and still matches. One known entry and two
             // memorised copies go, 3 × 12 = 36 bytes, and the remaining rows now start at 0 and
             // 1.
             EXPECT_EQ(spells(t), (std::vector<std::string>{"SPWI211:2", "SPPR101:1", "|", "SPWI211:2", "SPPR101:1"}));
         }},
        {"unmemorising the last copy",
         {edit(Kind::UnmemoriseSpell, 1, "SPWI112")},
         1,
         -12,
         [](const MemberTables& t) {
             // One of the two copies goes; the spell stays known.
             EXPECT_EQ(spells(t), (std::vector<std::string>{"SPWI112:1", "SPWI211:2", "SPPR101:1", "|", "SPWI112:1",
                                                            "SPWI211:2", "SPPR101:1"}));
         }},
        {"several edits of one member in order",
         {edit(Kind::AddItem, 1, "AMUL01"), edit(Kind::RemoveItem, 1, {}, kHelmet), learn(1, "SPWI304", 1, 3)},
         1,
         12,
         [](const MemberTables& t) {
             // The growth is 20 - 20 + 12 = 12: an item in, an item out, a spell learnt.
             EXPECT_EQ(items(t), (std::vector<std::string>{"weapon1 SW1H01 0 id", "inventory1 AMUL01 0 id",
                                                           "inventory16 POTN08 5 id"}));
             EXPECT_EQ(t.knownSpells.back().resref, "SPWI304");
         }},
        {"a proficiency effect in the long entry format", {proficiency(1, 90, 3)}, 1, 0x108, {}, true},
        {"a proficiency effect in the short format, the list empty", {proficiency(0, 90, 2)}, 0, 0x30, {}, true},
    };
    for (const SaveLayout& layout : kLayouts) {
        const fixture::SaveSpec s = shaped(layout);
        const Bytes before = fixture::buildSave(s);
        // Structural edits are refused on a file that does not tile, so a faulty fixture is caught
        // here before it fails every case.
        ASSERT_TRUE(mapSections(before, layout.edition).tiles()) << mapSections(before, layout.edition).notTiling;
        fixture::TempDir dir;
        const Roster old = reload(before, layout.game, dir);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(layout.name) + ": " + c.what);
            // Every case starts from the same untouched bytes, so no case depends on the ones
            // before it.
            const EditResult result = applyEdits(before, layout.edition, c.edits);
            // The other two editions must refuse the proficiency cases, and there is no result to
            // examine after that.
            if (c.laterEditionsOnly && layout.edition != Edition::BaldursGate2) {
                EXPECT_NE(result.refusal.find("keeps proficiencies as bytes"), std::string::npos) << result.refusal;
                continue;
            }
            ASSERT_TRUE(result.ok()) << result.refusal;
            EXPECT_EQ(static_cast<std::int64_t>(result.bytes.size()) - static_cast<std::int64_t>(before.size()),
                      c.growth);
            const Roster now = reload(result.bytes, layout.game, dir);
            for (int m = 0; m < s.partySize; ++m) {
                const MemberTables& t = now.tables[m];
                EXPECT_TRUE(t.itemsRead && t.knownSpellsRead && t.memorisedSpellsRead) << m;
                if (m != c.member) {
                    EXPECT_EQ(items(t), items(old.tables[m]));
                    EXPECT_EQ(spells(t), spells(old.tables[m]));
                }
            }
            // The proficiency cases leave the check empty, and calling an empty std::function
            // throws.
            if (c.check) c.check(now.tables[c.member]);
            // The first edit decides whether the effect is examined, so a proficiency edit placed
            // later in a list would go unchecked.
            if (const StructuralEdit& e = c.edits.front(); e.kind == Kind::AddProficiency) {
                EXPECT_NE(proficiencyList(now, c.member).find("90:" + std::to_string(e.stars)), std::string::npos)
                    << proficiencyList(now, c.member);
                expectProficiencyEntry(s, result.bytes, c.member, e.proficiency, e.stars);
            }
            expectOutsideKept(s, before, result.bytes, c.member);
        }
    }
}

}  // namespace
}  // namespace gildmere
