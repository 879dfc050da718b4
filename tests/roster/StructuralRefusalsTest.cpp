// What structural edits refuse: files that do not tile, layouts that are not rewritten, and edits
// that cannot apply to the member as it is. Nothing of the file is changed by a refusal.

#include <gtest/gtest.h>

#include <functional>

#include "roster/StructuralEdit.h"
#include "support/SaveBuilder.h"

namespace gildmere {
namespace {

using Kind = StructuralEdit::Kind;
using Member = fixture::MemberSpec;

constexpr int kHelmet = 0, kWeapon1 = 9, kInventory1 = 21;

// A slot of -1 names none, which leaves the choice of a backpack slot to the edit.
StructuralEdit edit(Kind kind, int member, std::string resref = {}, int slot = -1) {
    StructuralEdit e;
    e.kind = kind;
    e.member = member;
    e.resref = std::move(resref);
    e.slot = slot;
    return e;
}

// Member 0 wields a sword in weapon1 (selected) and knows one spell; member 1's backpack is full.
fixture::SaveSpec tiled(const char* signature = "GAMEV2.0") {
    // Every case starts from this save, which can be rewritten as it stands; a refusal then comes
    // from the one thing a case changes.
    fixture::SaveSpec s = fixture::defaultSave(Game::BaldursGate, 2);
    s.signature = signature;
    for (Member& m : s.members) m.gamesOrder = true;
    Member& m = s.members[0];
    m.items = {{"SW1H01", {}, 1}};
    m.slotWords.assign(40, 0xFFFF);
    m.slotWords[kWeapon1] = 0;
    // This word counts weapons from weapon1 and is not an item index, so 0 selects slot 9. That is
    // what makes removing the sword a refusal.
    m.slotWords[38] = 0;
    m.knownSpells = {{"SPWI112", 0, 1}};
    Member& full = s.members[1];
    full.slotWords.assign(40, 0xFFFF);
    // Items 0 to 15 take slots 21 to 36, leaving no backpack slot for an edit that names none.
    for (int i = 0; i < 16; ++i) {
        full.items.push_back({"MISC01", {}, 1});
        full.slotWords[static_cast<std::size_t>(kInventory1 + i)] = static_cast<std::uint16_t>(i);
    }
    return s;
}

TEST(StructuralRefusalsTest, FilesThatDoNotTileOrLayoutsNotRewrittenRefuseEveryStructuralEdit) {
    // Each case spoils one thing in a fresh save. `says` is a fragment of the refusal expected for
    // an added item, and `inPlaceWorks` tells whether a flag edit, which shifts no bytes, is still
    // accepted on the same file.
    struct Case {
        const char* what;
        std::function<void(fixture::SaveSpec&)> shape;
        const char* says;
        bool inPlaceWorks;  // an item's edit where it lies still applies
    };
    const std::vector<Case> cases = {
        {"bytes after the last section", [](auto& s) { s.trailingBytes = 4; }, "bytes after its last section", true},
        {"a record whose tables come after its effects",
         [](auto& s) {
             // The effect is needed as well as the changed order: the case turns on tables that
             // come after the effects.
             s.members[0].gamesOrder = false;
             s.members[0].effects = {{233, 1, 89, 9}};
         },
         "not at", true},
        {"a record larger than its tables",
         [](auto& s) { s.members[0].recordSizeField = fixture::recordSize(s, 0) + 4; }, "bytes after its last table",
         true},
        {"an unknown signature", [](auto& s) { s.signature = "GAMEV9.9"; }, "not a save of a layout", false},
        {"the second game's other signature", [](auto& s) { s.signature = "GAMEV2.1"; }, "not a save of a layout",
         true},
        {"a slot table of another size", [](auto& s) { s.members[0].slotCountByte = 56; }, "another size", false},
        {"a record of another version", [](auto& s) { s.creVersion = "CRE V2.2"; }, "not a CRE V1.0 record", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::SaveSpec s = tiled();
        c.shape(s);
        const auto bytes = fixture::buildSave(s);
        // The edition is worked out from the first eight bytes of the built file, so the signature
        // cases pass through editionOf and are not simply told their edition.
        std::optional<std::array<std::uint8_t, 8>> sig = std::array<std::uint8_t, 8>{};
        std::copy_n(bytes.begin(), 8, sig->begin());
        const Edition edition = editionOf(Game::BaldursGate, sig);
        const EditResult r = applyEdits(bytes, edition, {edit(Kind::AddItem, 0, "POTN08")});
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.refusal.find(c.says), std::string::npos) << r.refusal;
        StructuralEdit identify = edit(Kind::SetIdentified, 0, {}, kWeapon1);
        // The fixture's sword is identified, so clearing the flag is a real change; setting it
        // would leave no byte different.
        identify.identified = false;
        const EditResult in = applyEdits(bytes, edition, {identify});
        EXPECT_EQ(in.ok(), c.inPlaceWorks) << in.refusal;
        if (!in.ok()) continue;
        // ASSERT, because the loop below indexes the result by the old file's length.
        ASSERT_EQ(in.bytes.size(), bytes.size());
        std::size_t differing = 0;
        // Each comparison adds 0 or 1, and exactly one byte, the one holding the flag, may differ.
        for (std::size_t i = 0; i < bytes.size(); ++i) differing += bytes[i] != in.bytes[i];
        EXPECT_EQ(differing, 1u);
    }
}

TEST(StructuralRefusalsTest, EditsThatCannotApplySayWhy) {
    StructuralEdit charges = edit(Kind::SetCharges, 0, {}, kHelmet);
    charges.charges[0] = 3;
    // Lower case on purpose: it must be recognised as the SPWI112 that member 0 already knows.
    StructuralEdit known = edit(Kind::LearnSpell, 0, "spwi112");
    known.spellType = 1;
    // The fixture has a reason for each refusal: member 1's backpack is full, member 0 has nothing
    // in the helmet slot, and SPWI112 is known but has neither a memorisation row nor a memorised
    // copy. With two members, index 2 is the first that does not exist.
    const std::vector<std::pair<StructuralEdit, const char*>> cases = {
        {edit(Kind::AddItem, 1, "POTN08"), "the backpack is full; name an empty slot with @SLOT"},
        {edit(Kind::AddItem, 0, "POTN08", kWeapon1), "weapon1 is not empty"},
        {edit(Kind::AddItem, 0, "TOOLONGNAME"), "is not a resource name"},
        {edit(Kind::AddItem, 0, "POTN08", 38), "no such slot"},
        {edit(Kind::RemoveItem, 0, {}, kHelmet), "helmet is empty"},
        {edit(Kind::RemoveItem, 0, {}, kWeapon1), "weapon1 holds the selected weapon"},
        {edit(Kind::RemoveItem, 0, {}, 39), "no such slot"},
        {charges, "helmet is empty"},
        {known, "is already known"},
        {edit(Kind::ForgetSpell, 0, "SPWI999"), "SPWI999 is not known"},
        {edit(Kind::MemoriseSpell, 0, "SPWI999"), "SPWI999 is not known"},
        {edit(Kind::MemoriseSpell, 0, "SPWI112"), "no memorisation row"},
        {edit(Kind::UnmemoriseSpell, 0, "SPWI112"), "SPWI112 is not memorised"},
        {edit(Kind::AddItem, 2, "POTN08"), "no such party member"},
    };
    const auto bytes = fixture::buildSave(tiled());
    for (const auto& [e, says] : cases) {
        SCOPED_TRACE(says);
        // After a good edit, so that a refusal later in the list refuses the whole list.
        const EditResult r = applyEdits(bytes, Edition::BaldursGate2, {edit(Kind::AddItem, 0, "AMUL01"), e});
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.refusal.find(says), std::string::npos) << r.refusal;
    }
    // The selected weapon is in a weapon slot (0 to 3), a quiver (-24 to -21: a launcher firing from
    // it) or the magic weapon slot (-1); the fist (1000) holds no slot.
    for (const auto& [selected, slot] : std::vector<std::pair<std::uint16_t, int>>{
             {1, kWeapon1 + 1}, {0xFFE8, 13}, {0xFFEB, 16}, {0xFFFF, 37}, {1000, -1}}) {
        // Read as signed 16-bit numbers, 0xFFE8 is -24 and 0xFFEB is -21, and adding 37 gives
        // slots 13 and 16. 0xFFFF is -1 here and means slot 37, whereas in an ordinary slot word
        // it marks an empty slot. A plain 1 is the second weapon, slot 10.
        SCOPED_TRACE(selected);
        fixture::SaveSpec s = tiled();
        Member& m = s.members[0];
        // The table order again differs from the slot order: slot 10 holds entry 2, the bow, and
        // slot 13 holds entry 1, the first arrows. A check that took the selected number for an
        // item index would refuse the wrong removal.
        m.items = {{"SW1H01", {}, 1}, {"AROW01", {}, 1}, {"BOW01", {}, 1}, {"AROW02", {}, 1}, {"MAGIC1", {}, 1}};
        m.slotWords[kWeapon1] = 0;
        m.slotWords[kWeapon1 + 1] = 2;
        m.slotWords[13] = 1;
        m.slotWords[16] = 3;
        m.slotWords[37] = 4;
        m.slotWords[38] = selected;
        const auto file = fixture::buildSave(s);
        // Four removals are tried on the same file for each selection, and only the one from the
        // selected slot may be refused. For the fist the expected slot is -1, which matches none
        // of them, so all four must succeed.
        for (const int remove : {kWeapon1 + 1, 13, 16, 37}) {
            const EditResult r = applyEdits(file, Edition::BaldursGate2, {edit(Kind::RemoveItem, 0, {}, remove)});
            EXPECT_EQ(r.ok(), remove != slot) << remove << ": " << r.refusal;
        }
    }

    // The in-place edits move nothing.
    StructuralEdit identify = edit(Kind::SetIdentified, 0, {}, kWeapon1);
    identify.identified = false;
    StructuralEdit recharge = edit(Kind::SetCharges, 0, {}, kWeapon1);
    // Only the second charge is set. The other two keep their old values, as the reported "0,7,0"
    // shows.
    recharge.charges[1] = 7;
    const EditResult r = applyEdits(bytes, Edition::BaldursGate2, {identify, recharge});
    ASSERT_TRUE(r.ok()) << r.refusal;
    EXPECT_EQ(r.bytes.size(), bytes.size());
    EXPECT_TRUE(r.changes.moved.empty());
    // The descriptions come in the order of the edits in the list.
    EXPECT_EQ(r.changes.inPlace, (std::vector<std::string>{"party member 0: weapon1 not identified",
                                                           "party member 0: weapon1 charges 0,7,0"}));
    // The charge goes from 0 to 7, which alters one byte, and clearing the flag alters another.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) differing += bytes[i] != r.bytes[i];
    EXPECT_EQ(differing, 2u);  // the flags' low byte and the second charge's
}

}  // namespace
}  // namespace gildmere
