// Weapon proficiencies: the bytes of the first game and Icewind Dale, the later editions' effects in
// both entry formats, which effects count, and what an edit writes.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "roster/FileIO.h"
#include "roster/Loader.h"
#include "roster/Proficiencies.h"
#include "roster/Saver.h"
#include "support/OpenedSave.h"

namespace gildmere {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Effect = fixture::MemberSpec::Effect;
using Stars = std::map<std::string, int>;

constexpr std::int64_t kProficiencyBytes = 0x6E;
// Where each entry format keeps param1, from the entry's start.
constexpr std::int64_t kParam1[] = {0x04, 0x14};

struct Opened : fixture::OpenedSave {
    using OpenedSave::OpenedSave;
    Stars stars(int slot) const {
        Stars out;
        for (const Proficiency& p : roster.proficiencies[slot]) out[p.id] = p.stars;
        return out;
    }
    std::vector<std::string> ids(int slot) const {
        std::vector<std::string> out;
        for (const Proficiency& p : roster.proficiencies[slot]) out.push_back(p.id);
        return out;
    }
    void setStars(int slot, const std::string& id, int stars) {
        Proficiency* p = findProficiency(roster, slot, id);
        ASSERT_NE(p, nullptr) << id;
        p->stars = static_cast<std::uint8_t>(stars);
    }
    std::int64_t param1(int slot, int index) const {
        return fixture::effectOffset(content, slot, index) + kParam1[content.members[slot].effectFormat];
    }
};

// Eight bytes in the first game, fifteen in Icewind Dale, each with its weapon class; the stars
// are bits 0 to 2 and an edit changes only those.
TEST(Proficiencies, BytesOfTheFirstGameAndIcewindDale) {
    const struct {
        Game game;
        std::vector<std::string> ids;
    } layouts[] = {
        {Game::BaldursGate, {"largesword", "smallsword", "bow", "spear", "blunt", "spiked", "axe", "missile"}},
        {Game::IcewindDale,
         {"largesword", "smallsword", "bow", "spear", "axe", "missile", "greatsword", "dagger", "halberd", "mace",
          "flail", "hammer", "club", "quarterstaff", "crossbow"}},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.game == Game::BaldursGate ? "bg" : "iwd");
        Opened o(l.game, "GAMEV1.1", [&](fixture::SaveSpec& s) {
            for (std::size_t i = 0; i < l.ids.size(); ++i)
                s.members[3].proficiencyBytes.push_back(static_cast<std::uint8_t>(i % 8 | (i % 3) << 3));
            // The byte after the last is not a proficiency.
            s.members[3].proficiencyBytes.push_back(5);
        });
        ASSERT_EQ(o.ids(3), l.ids);
        for (std::size_t i = 0; i < l.ids.size(); ++i) {
            const Proficiency& p = o.roster.proficiencies[3][i];
            EXPECT_EQ(p.stars, i % 8) << p.id;
            const std::int64_t at = fixture::creOffset(o.content, 3) + kProficiencyBytes + static_cast<std::int64_t>(i);
            EXPECT_EQ(p.places, std::vector<std::int64_t>{at}) << p.id;
        }
        // "spear" is byte 3 in both: 0x03 | 0 << 3; "bow" byte 2: 0x02 | 2 << 3.
        o.setStars(3, "bow", 7);
        o.setStars(3, "spear", 0);
        const WriteResult saved = o.save();
        ASSERT_TRUE(saved.ok()) << saved.reason;
        Bytes expected = o.before;
        const std::int64_t at = fixture::creOffset(o.content, 3) + kProficiencyBytes;
        expected[at + 2] = 0x17;
        expected[at + 3] = 0x00;
        EXPECT_EQ(fixture::readFile(o.file), expected);
        ASSERT_EQ(saved.changes.size(), 2u);
        EXPECT_EQ(saved.changes[0].field, "3.prof.bow");
        EXPECT_EQ(saved.changes[0].oldValue, 2);
        EXPECT_EQ(saved.changes[0].newValue, 7);
    }
}

// The later editions' proficiencies, read from effects in either entry format: only permanent
// ones naming a weapon class below 0x10000 count, and of a repeated one the last is shown.
TEST(Proficiencies, EffectsInBothEntryFormats) {
    for (const std::uint8_t format : {0, 1}) {
        SCOPED_TRACE("entry format " + std::to_string(format));
        Opened o(Game::BaldursGate, "GAMEV2.0", [&](fixture::SaveSpec& s) {
            s.members[1].effectFormat = format;
            s.members[1].effects = {
                {233, 0x1B, 89, 9},    // 3 stars, and 3 of the other class
                {233, 2, 90, 1},       //
                {233, 5, 91, 0},       // a temporary marker
                {233, 5, 0x1005C, 9},  // a mode in the high word
                {232, 5, 93, 9},       // another opcode
                {233, 0x24, 89, 1},    // 89 again: 4 stars
                {233, 0x300, 115, 9},  // stars are the low bits: 0
            };
            // Another member, so that the first's entries lie between two records.
            s.members[2].effectFormat = format;
            s.members[2].effects = {{233, 1, 100, 9}};
        });
        EXPECT_EQ(o.ids(1), (std::vector<std::string>{"89", "90", "115"}));
        EXPECT_EQ(o.stars(1), (Stars{{"89", 4}, {"90", 2}, {"115", 0}}));
        EXPECT_EQ(o.stars(2), (Stars{{"100", 1}}));
        EXPECT_TRUE(o.roster.read.effectList[1]);
        EXPECT_EQ(findProficiency(o.roster, 1, "89")->places,
                  (std::vector<std::int64_t>{o.param1(1, 0), o.param1(1, 5)}));
        // No byte of the first game's layout is read as a proficiency.
        EXPECT_EQ(findProficiency(o.roster, 1, "largesword"), nullptr);

        // Shown as read: nothing to write, though the two entries of 89 differ.
        EXPECT_TRUE(planSave(o.roster, o.roster.partyCP).empty());
        o.setStars(1, "89", 6);
        o.setStars(1, "90", 2);
        const WriteResult saved = o.save();
        ASSERT_TRUE(saved.ok()) << saved.reason;
        Bytes expected = o.before;
        expected[o.param1(1, 0)] = 0x1E;  // bits 3 to 5 kept
        expected[o.param1(1, 5)] = 0x26;
        EXPECT_EQ(fixture::readFile(o.file), expected);
        ASSERT_EQ(saved.changes.size(), 2u);
        EXPECT_EQ(saved.changes[0].field, "1.prof.89");
        EXPECT_EQ(saved.changes[1].position, o.param1(1, 5));
        // After the save the file is the one read: the same stars again write nothing.
        adoptSaved(o.roster.read, saved);
        EXPECT_TRUE(planSave(o.roster, o.roster.partyCP).empty());
    }
}

// An entry counts only when it lies wholly inside the file and the record, after its fixed part;
// a list of a format that is neither 0 nor 1 is not read.
TEST(Proficiencies, EntriesOutsideTheFileOrTheRecordDoNotCount) {
    const std::vector<Effect> three = {{233, 1, 89, 9}, {233, 2, 90, 9}, {233, 3, 91, 9}};
    const struct {
        const char* name;
        int slot;
        std::function<void(fixture::SaveSpec&)> shape;
        Stars stars;
    } rows[] = {
        {"all inside", 5, [](fixture::SaveSpec&) {}, {{"89", 1}, {"90", 2}, {"91", 3}}},
        {"the record is one entry shorter",
         2,
         [](fixture::SaveSpec& s) { s.members[2].recordSizeField = fixture::recordSize(s, 2) - 0x30; },
         {{"89", 1}, {"90", 2}}},
        {"the file ends inside the last entry",
         5,
         [](fixture::SaveSpec& s) { s.truncateAt = static_cast<std::size_t>(fixture::effectOffset(s, 5, 2) + 0x2F); },
         {{"89", 1}, {"90", 2}}},
        {"the count runs past the file",
         5,
         [](fixture::SaveSpec& s) { s.members[5].effectCount = 0xFFFFFFFF; },
         {{"89", 1}, {"90", 2}, {"91", 3}}},
        {"a format of its own", 5, [](fixture::SaveSpec& s) { s.members[5].effectFormat = 2; }, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Opened o(Game::BaldursGate, "GAMEV2.1", [&](fixture::SaveSpec& s) {
            for (int slot = 0; slot < kSlots; ++slot) s.members[slot].effects = three;
            row.shape(s);
        });
        EXPECT_EQ(o.stars(row.slot), row.stars);
    }

    // The list's offset pointing into the record's fixed part: nothing there counts.
    Opened o(Game::BaldursGate, "GAMEV2.0", [&](fixture::SaveSpec& s) { s.members[0].effects = three; });
    Bytes bytes = o.before;
    const std::int64_t listField = fixture::creOffset(o.content, 0) + 0x2C4;
    bytes[listField] = 0x00;
    bytes[listField + 1] = 0x00;
    fixture::writeFile(o.file, bytes);
    Roster r;
    ASSERT_TRUE(loadSave(r, nativeFileSystem(), o.file.string(), Game::BaldursGate).ok);
    EXPECT_TRUE(r.proficiencies[0].empty());
}

// A byte that cannot be read keeps its weapon class with no stars and no place, and is not written;
// a save of an unknown edition has no proficiencies at all.
TEST(Proficiencies, UnreadBytesAndUnknownEditions) {
    Opened cut(Game::IcewindDale, "GAMEV1.1", [](fixture::SaveSpec& s) {
        s.members[5].proficiencyBytes.assign(15, 3);
        s.truncateAt = static_cast<std::size_t>(fixture::creOffset(s, 5) + kProficiencyBytes + 4);
    });
    ASSERT_EQ(cut.roster.proficiencies[5].size(), 15u);
    EXPECT_EQ(cut.roster.proficiencies[5][3].stars, 3);
    EXPECT_FALSE(cut.roster.proficiencies[5][3].places.empty());
    EXPECT_EQ(cut.roster.proficiencies[5][4].stars, 0);
    EXPECT_TRUE(cut.roster.proficiencies[5][4].places.empty());
    cut.roster.proficiencies[5][4].stars = 5;
    EXPECT_TRUE(planSave(cut.roster, cut.roster.partyCP).empty());

    for (const auto& [game, signature] : {std::pair{Game::BaldursGate, "GAMEV9.9"}, {Game::IcewindDale, "GAMEV2.0"}}) {
        SCOPED_TRACE(signature);
        Opened o(game, signature, [](fixture::SaveSpec& s) {
            s.members[0].proficiencyBytes.assign(8, 2);
            if (s.game == Game::BaldursGate) s.members[0].effects = {{233, 1, 89, 9}};
        });
        ASSERT_EQ(o.roster.read.edition, Edition::Unknown);
        EXPECT_TRUE(o.roster.proficiencies[0].empty());
        EXPECT_FALSE(o.roster.read.effectList[0]);
    }
}

// A member whose proficiency entry lies over another member's values: neither is written.
TEST(Proficiencies, EntriesOverAnotherMembersValuesMakeBothUnwritable) {
    Opened o(Game::BaldursGate, "GAMEV2.0", [](fixture::SaveSpec& s) {
        s.members[0].effectCount = 1;
        s.members[0].recordSizeField = 0x2D4 + 0x100;
    });
    // Member 0's list is pointed into member 1's record, at an entry whose stars byte is member 1's
    // hide in shadows (+0x45).
    Bytes bytes = o.before;
    const std::int64_t entry = fixture::creOffset(o.content, 1) + 0x41;
    const std::int64_t list = entry - fixture::creOffset(o.content, 0);
    const std::int64_t listField = fixture::creOffset(o.content, 0) + 0x2C4;
    bytes[listField] = static_cast<std::uint8_t>(list);
    bytes[listField + 1] = static_cast<std::uint8_t>(list >> 8);
    bytes[entry] = 233;
    bytes[entry + 1] = 0;
    for (int k = 0; k < 4; ++k) bytes[entry + 8 + k] = k == 0 ? 89 : 0;
    bytes[entry + 0x0C] = 9;
    fixture::writeFile(o.file, bytes);
    Roster r;
    ASSERT_TRUE(loadSave(r, nativeFileSystem(), o.file.string(), Game::BaldursGate).ok);
    ASSERT_NE(findProficiency(r, 0, "89"), nullptr);
    EXPECT_EQ(findProficiency(r, 0, "89")->places, std::vector<std::int64_t>{entry + 4});
    EXPECT_EQ(whyNotWritable(r, 0), NotWritable::Overlaps);
    EXPECT_EQ(whyNotWritable(r, 1), NotWritable::Overlaps);
    EXPECT_EQ(whyNotWritable(r, 2), NotWritable::None);
}

}  // namespace
}  // namespace gildmere
