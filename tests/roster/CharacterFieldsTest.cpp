// The character's values beyond the first 22 (resistances, the later thief skills, levels, race,
// gender, alignment, class, kit, exceptional strength) and the party's reputation: where each lies
// in every layout, what is read, what an edit writes, and the names of values.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "roster/FileIO.h"
#include "roster/Layout.h"
#include "roster/Loader.h"
#include "roster/Saver.h"
#include "support/OpenedSave.h"
#include "view/View.h"

namespace gildmere {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Layout {
    const char* name;
    Game game;
    const char* signature;
    bool v9;
};
constexpr Layout kLayouts[] = {{"bg", Game::BaldursGate, "GAMEV1.1", false},
                               {"bg2", Game::BaldursGate, "GAMEV2.0", false},
                               {"iwd", Game::IcewindDale, "GAMEV1.1", true}};

// Where the games keep each new value, written down here on their own.
struct NewRow {
    const char* field;
    std::int32_t v1, v9;  // in a CRE V1.0 and a CRE V9.0 record
    std::int32_t max;     // the largest value an edit takes; -1: read-only
};
constexpr NewRow kNewRows[] = {
    {"pcStrEx", 0x239, 0x239, 100},        {"pcResFire", 0x59, 0x59, 255},     {"pcResCold", 0x5A, 0x5A, 255},
    {"pcResElec", 0x5B, 0x5B, 255},        {"pcResAcid", 0x5C, 0x5C, 255},     {"pcResMagicFire", 0x5E, 0x5E, 255},
    {"pcResMagicCold", 0x5F, 0x5F, 255},   {"pcResSlash", 0x60, 0x60, 255},    {"pcResCrush", 0x61, 0x61, 255},
    {"pcResPierce", 0x62, 0x62, 255},      {"pcResMissile", 0x63, 0x63, 255},  {"pcHide", 0x45, 0x45, 255},
    {"pcDetectIllusion", 0x64, 0x64, 255}, {"pcSetTraps", 0x65, 0x65, 255},    {"pcLevel1", 0x234, 0x234, 255},
    {"pcLevel2", 0x235, 0x235, 255},       {"pcLevel3", 0x236, 0x236, 255},    {"pcRace", 0x272, 0x2DA, 255},
    {"pcGender", 0x275, 0x2DD, 255},       {"pcAlignment", 0x27B, 0x2E3, 255}, {"pcClass", 0x273, 0x2DB, -1},
    {"pcKit", 0x244, 0x244, -1},
};
constexpr std::int32_t kGenderCopy = 0x237;
constexpr std::int64_t kReputation = 0x54;

struct Opened : fixture::OpenedSave {
    explicit Opened(const Layout& l, const std::function<void(fixture::SaveSpec&)>& shape = {})
        : OpenedSave(l.game, l.signature, shape) {}
    std::int64_t cre(int slot) const { return fixture::creOffset(content, slot); }
};

const CreField& fieldNamed(std::string_view name) { return kCreFields[fieldIndex(name)]; }

// Every new value is read from its own place in each layout, and an edit at each end of its range
// writes that byte (and, for the gender, its copy) and no other.
TEST(CharacterFields, ReadAndWrittenAtTheirPlacesInEveryLayout) {
    for (const Layout& l : kLayouts) {
        for (const NewRow& row : kNewRows) {
            SCOPED_TRACE(std::string(l.name) + " " + row.field);
            const CreField& f = fieldNamed(row.field);
            const int index = fieldIndex(row.field);
            Opened o(l);
            const std::int64_t at = o.cre(2) + (l.v9 ? row.v9 : row.v1);
            ASSERT_TRUE(o.roster.read.fields[2].test(static_cast<std::size_t>(index)));
            EXPECT_EQ(fieldValue(o.roster, f, 2), o.content.members[2].values[index]);
            if (row.max < 0) {
                EXPECT_FALSE(f.editable());
                EXPECT_FALSE(f.written());
                continue;
            }
            EXPECT_EQ(f.maxValue(), row.max);
            EXPECT_EQ(fieldFromText(f, std::to_string(row.max)).value, row.max);
            EXPECT_EQ(fieldFromText(f, std::to_string(row.max + 1)).error, ConvertError::Overflow);
            EXPECT_EQ(fieldFromText(f, "-1").error, ConvertError::Overflow);
            for (const std::int32_t edge : {0, row.max}) {
                if (edge == o.content.members[2].values[index]) continue;
                setFieldValue(o.roster, f, 2, edge);
                const WriteResult saved = o.save();
                ASSERT_TRUE(saved.ok()) << saved.reason;
                adoptSaved(o.roster.read, saved);
                Bytes expected = o.before;
                expected[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(edge);
                if (std::string_view(row.field) == "pcGender")
                    expected[static_cast<std::size_t>(o.cre(2) + kGenderCopy)] = static_cast<std::uint8_t>(edge);
                EXPECT_EQ(fixture::readFile(o.file), expected) << edge;
                o.before = expected;
            }
        }
    }
}

// The kit is a dword with its halves swapped: 0x40030000 in the file is kit 0x4003.
TEST(CharacterFields, KitShownWithItsHalvesSwapped) {
    Opened o(kLayouts[1]);
    const int kit = fieldIndex("pcKit");
    ASSERT_EQ(o.content.members[1].values[kit], 0x4001);
    const std::int64_t at = o.cre(1) + 0x244;
    EXPECT_EQ(o.before[at], 0);
    EXPECT_EQ(o.before[at + 1], 0);
    EXPECT_EQ(o.before[at + 2], 0x01);
    EXPECT_EQ(o.before[at + 3], 0x40);
    EXPECT_EQ(o.roster.pcKit[1], 0x4001);
}

// A copy that differs from the gender is left alone until the gender is edited; then both change.
TEST(CharacterFields, GenderCopyFollowsOnlyAnEdit) {
    Opened o(kLayouts[0], [](fixture::SaveSpec& s) { s.members[0].genderCopy = 9; });
    EXPECT_EQ(o.roster.pcGender[0], o.content.members[0].values[fieldIndex("pcGender")]);
    EXPECT_TRUE(planSave(o.roster, o.roster.partyCP).empty());
    o.roster.pcGender[0] = 2;
    const std::vector<FieldChange> plan = planSave(o.roster, o.roster.partyCP);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].position, o.cre(0) + 0x275);
    EXPECT_EQ(plan[1].position, o.cre(0) + kGenderCopy);
    EXPECT_EQ(plan[1].oldBytes, Bytes{9});
    EXPECT_EQ(plan[1].newBytes, Bytes{2});
}

// In a save of an unknown edition the fields whose place depends on the record's version are not
// read at all; the rest are read as ever, and nothing is written.
TEST(CharacterFields, UnknownEditionLeavesVersionedFieldsOut) {
    Opened o({"unknown", Game::BaldursGate, "GAMEV9.9", false});
    ASSERT_EQ(o.roster.read.edition, Edition::Unknown);
    for (const NewRow& row : kNewRows) {
        const bool versioned = row.v1 != row.v9;
        EXPECT_EQ(o.roster.read.fields[0].test(static_cast<std::size_t>(fieldIndex(row.field))), !versioned)
            << row.field;
    }
    for (const NewRow& row : kNewRows)
        if (row.max >= 0) setFieldValue(o.roster, fieldNamed(row.field), 0, 7);
    EXPECT_TRUE(planSave(o.roster, o.roster.partyCP).empty());
    EXPECT_EQ(o.save().status, WriteStatus::UnknownEdition);
    EXPECT_EQ(fixture::readFile(o.file), o.before);
}

// A record cut short: what lies past the end is not read, and an edit of it writes nothing.
TEST(CharacterFields, BytesPastTheFileAreUnread) {
    Opened o(kLayouts[0],
             [](fixture::SaveSpec& s) { s.truncateAt = static_cast<std::size_t>(fixture::creOffset(s, 5) + 0x273); });
    const auto readAt = [&](std::string_view name) {
        return o.roster.read.fields[5].test(static_cast<std::size_t>(fieldIndex(name)));
    };
    EXPECT_TRUE(readAt("pcKit"));
    EXPECT_TRUE(readAt("pcRace"));
    EXPECT_FALSE(readAt("pcClass"));
    EXPECT_FALSE(readAt("pcGender"));
    EXPECT_FALSE(readAt("pcAlignment"));
}

TEST(CharacterFields, ReputationStoredTimesTen) {
    const struct {
        std::int32_t stored;
        std::int32_t shown;
        std::int32_t typed;
        std::int32_t written;  // what is stored after the typed value
    } rows[] = {
        {100, 10, 10, 100},
        {200, 20, 1, 10},
        {45, 4, 4, 45},
        {55, 6, 6, 55},
        {45, 4, 5, 50},
        {44, 4, 20, 200},
        {0, 0, 1, 10},
        {-5, 0, 3, 30},
        // The ends of a dword, as a damaged save may hold them.
        {INT32_MIN, -214748365, 1, 10},
        {INT32_MAX, 214748365, 20, 200},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        EXPECT_EQ(reputationShown(row.stored), row.shown);
        EXPECT_EQ(reputationStored(row.typed, row.stored), row.written);
    }

    Opened o(kLayouts[2], [](fixture::SaveSpec& s) { s.reputation = 135; });
    EXPECT_TRUE(o.roster.read.reputation);
    EXPECT_EQ(o.roster.reputation, 135);
    EXPECT_TRUE(planSave(o.roster, o.roster.partyCP).empty());
    o.roster.reputation = reputationStored(19, o.roster.reputation);
    const WriteResult saved = o.save();
    ASSERT_TRUE(saved.ok()) << saved.reason;
    Bytes expected = o.before;
    expected[kReputation] = 190;
    EXPECT_EQ(fixture::readFile(o.file), expected);

    // A file too short to hold it: not read, never written.
    Opened cut(kLayouts[0], [](fixture::SaveSpec& s) { s.truncateAt = 0x56; });
    EXPECT_FALSE(cut.roster.read.reputation);
    cut.roster.reputation = 150;
    EXPECT_TRUE(planSave(cut.roster, cut.roster.partyCP).empty());
}

TEST(CharacterFields, NamesOfValues) {
    const struct {
        const char* field;
        std::int32_t value;
        const char* text;
    } shown[] = {
        {"pcRace", 1, "human"},
        {"pcRace", 7, "half-orc"},
        {"pcRace", 8, "8"},
        {"pcGender", 2, "female"},
        {"pcGender", 0, "0"},
        {"pcAlignment", 0x22, "true neutral"},
        {"pcAlignment", 0x33, "chaotic evil"},
        {"pcAlignment", 0x14, "20"},
        {"pcClass", 10, "fighter/mage/thief"},
        {"pcClass", 20, "monk"},
        {"pcClass", 21, "21"},
        {"pcKit", 0x4003, "16387"},
        {"pcLevel1", 1, "1"},
    };
    for (const auto& row : shown) {
        SCOPED_TRACE(std::string(row.field) + " " + row.text);
        EXPECT_EQ(fieldText(fieldNamed(row.field), row.value), row.text);
        const Converted back = fieldFromText(fieldNamed(row.field), row.text);
        EXPECT_TRUE(back.ok());
        EXPECT_EQ(back.value, row.value);
    }
    EXPECT_EQ(fieldFromText(fieldNamed("pcAlignment"), " Chaotic Good ").value, 0x31);
    EXPECT_EQ(fieldFromText(fieldNamed("pcGender"), "elf").error, ConvertError::TypeMismatch);
    EXPECT_EQ(fieldFromText(fieldNamed("pcLevel1"), "human").error, ConvertError::TypeMismatch);
}

}  // namespace
}  // namespace gildmere
