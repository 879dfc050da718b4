// Writes the save fuzzer's seed corpus, or plain save files for comparing builds, made by the
// fixture builder.
//
//   gildmere_make_corpus seeds DIR   one fuzzer input per file
//   gildmere_make_corpus saves DIR   DIR/NAME/BALDUR.GAM (or ICEWIND.GAM), one folder per case

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "roster/Layout.h"
#include "support/SaveBuilder.h"

namespace fs = std::filesystem;
using namespace gildmere;
using fixture::SaveSpec;
using fuzz::EditSpec;

namespace {

struct Case {
    std::string name;
    SaveSpec saveSpec;
    std::vector<EditSpec> edits;
    // The game whose file name it is opened under, when not the one it was built for: a save of
    // one layout under the other game's name.
    std::optional<Game> openAs;
    // Replaces the member count byte.
    std::optional<std::uint8_t> countByte;
    // Only a fuzzer seed: the file is the same as another case's.
    bool seedOnly = false;
};

int row(std::string_view rosterName) { return fieldIndex(rosterName); }

std::string gameId(Game g) { return std::string(layoutOf(g).id); }

// Edits a user might make in a party: the gold, abilities, a negative hit point, the armour class
// byte, experience at its limits, and texts that do not convert.
std::vector<EditSpec> typicalEdits(int slot) {
    return {
        fuzz::typedNumber(0, fuzz::kGoldRow, 1500),
        fuzz::typedNumber(slot, row("pcStr"), 18),
        fuzz::typedNumber(slot, row("pcCurHP"), -1),
        fuzz::typedNumber(slot, row("pcAC"), 254),
        fuzz::typedNumber(slot, row("pcExp"), std::numeric_limits<std::int32_t>::max()),
        fuzz::typedTableText(slot, row("pcThac0"), 16),  // "12.5"
    };
}

std::vector<Case> cases() {
    std::vector<Case> out;
    auto add = [&out](std::string name, const SaveSpec& saveSpec, std::vector<EditSpec> edits) -> Case& {
        Case c;
        c.name = std::move(name);
        c.saveSpec = saveSpec;
        c.edits = std::move(edits);
        return out.emplace_back(std::move(c));
    };
    for (Game game : {Game::BaldursGate, Game::IcewindDale}) {
        const std::string g = gameId(game);
        // Proficiencies typed into: the weapon-class bytes of the first game and Icewind Dale, and
        // the later editions' effects (a repeated one, one with a dual-class's other stars, a
        // temporary marker), with stars in and out of range.
        SaveSpec proficient = fixture::defaultSave(game, 3);
        proficient.members[1].proficiencyBytes.assign(game == Game::BaldursGate ? 8 : 15, 0x0A);
        const std::vector<EditSpec> starEdits = {fuzz::typedNumber(1, fuzz::proficiencyCode(0), 6),
                                                 fuzz::typedNumber(1, fuzz::proficiencyCode(2), 9),
                                                 fuzz::typedNumber(2, fuzz::proficiencyCode(1), 3)};
        add(g + "-proficiencies", proficient, starEdits).seedOnly = true;
        if (game == Game::BaldursGate) {
            SaveSpec later = fixture::defaultSave(game, 3);
            later.signature = "GAMEV2.0";
            later.members[1].effects = {{233, 0x1A, 90, 9}, {233, 2, 104, 1}, {233, 3, 91, 2}, {233, 5, 90, 9}};
            add(g + "-later-proficiencies", later, starEdits).seedOnly = true;
        }
        // Records in the games' own order, which structural edits rewrite: items, spells, rows,
        // other characters and, in the later editions, the familiar block.
        for (const char* signature : {"GAMEV1.1", "GAMEV2.0"}) {
            if (game == Game::IcewindDale && std::string(signature) == "GAMEV2.0") continue;
            SaveSpec grown = fixture::defaultSave(game, 3);
            grown.signature = signature;
            grown.familiar = std::string(signature) == "GAMEV2.0";
            grown.variables = 2;
            for (fixture::MemberSpec& m : grown.members) {
                m.gamesOrder = true;
                m.items = {{"SW1H01", {}, 1}, {"POTN08", {3, 0, 0}, 0}};
                m.slotWords.assign(40, 0xFFFF);
                m.slotWords[9] = 0;
                m.slotWords[21] = 1;
                m.knownSpells = {{"SPWI112", 0, 1}, {"SPPR101", 0, 0}};
                m.memorisation = {{0, 1, 0, 1}, {0, 0, 1, 1}};
                m.memorisedSpells = {{"SPWI112", 1}, {"SPPR101", 1}};
                if (grown.familiar) m.effects = {{233, 2, 89, 9}};
            }
            grown.others = {grown.members[0]};
            add(g + "-grown-" + signature, grown, starEdits).seedOnly = true;
        }
        for (int party = 0; party <= kSlots; ++party) {
            const SaveSpec saveSpec = fixture::defaultSave(game, party);
            add(g + "-party" + std::to_string(party), saveSpec, {});
            // Edits inside the party and in the slot just past it, which must not be written.
            std::vector<EditSpec> edits = typicalEdits(std::max(0, party - 1));
            edits.push_back(fuzz::typedNumber(std::min(party, kSlots - 1), row("pcDex"), 17));
            edits.push_back(fuzz::typedNumber(std::min(party, kSlots - 1), row("pcSaveDeath"), 3));
            add(g + "-party" + std::to_string(party) + "-edited", saveSpec, edits).seedOnly = true;
        }

        SaveSpec full = fixture::defaultSave(game, kSlots);
        // Every text of the table in some box, one slot after another.
        for (std::size_t i = 0; i < fuzz::textTable().size(); ++i) {
            const int slot = static_cast<int>(i % kSlots);
            const int r = static_cast<int>(i % fuzz::kRowCodes);
            add(g + "-text" + std::to_string(i), full, {fuzz::typedTableText(slot, r, i)}).seedOnly = true;
        }

        // Record offsets that point anywhere: before the file, past its end, at its very end, near
        // the top of the signed range, into the header (experience over the gold, hit points over
        // the member count), over a record offset, onto another member's record, one byte into it.
        const std::int32_t size = static_cast<std::int32_t>(fixture::buildSave(full).size());
        const std::vector<std::pair<std::string, std::int32_t>> offsets = {
            {"negative", -1},
            {"negative-field", -0x20},
            {"past-end", size + 0x100},
            {"at-end", size - 0x23F},
            {"near-max", std::numeric_limits<std::int32_t>::max() - 0x10},
            {"max", std::numeric_limits<std::int32_t>::max()},
            {"min", std::numeric_limits<std::int32_t>::min()},
            {"header", 0},
            {"over-record-offset", static_cast<std::int32_t>(fixture::partyRecordOffset(game, 1) + 4 - 0x18)},
            {"party-block", static_cast<std::int32_t>(kPartyBlock)},
            {"shared", fixture::creOffset(full, 0)},
            {"overlap", fixture::creOffset(full, 0) + 1},
            {"odd", fixture::creOffset(full, 1) + 3},
        };
        for (const auto& [name, offset] : offsets) {
            SaveSpec saveSpec = full;
            saveSpec.pcOffsetOverride[1] = offset;
            std::vector<EditSpec> edits = typicalEdits(1);
            edits.push_back(fuzz::typedNumber(0, row("pcExp"), 77));
            add(g + "-offset-" + name, saveSpec, edits);
        }

        // Cut at every boundary that matters: inside the header fields, the party records, the
        // record offsets and the character records.
        const std::vector<std::size_t> cuts = {0,
                                               1,
                                               0x0A,
                                               0x1A,
                                               0x1C,
                                               0x24,
                                               0x25,
                                               0xB4,
                                               0xBA,
                                               static_cast<std::size_t>(fixture::creOffset(full, 0) + 0x20),
                                               static_cast<std::size_t>(fixture::creOffset(full, 5) + 0x23D),
                                               static_cast<std::size_t>(size - 1)};
        for (std::size_t cut : cuts) {
            SaveSpec saveSpec = full;
            saveSpec.truncateAt = cut;
            add(g + "-cut" + std::to_string(cut), saveSpec, typicalEdits(5));
        }

        // Names with NULs and bytes 0x80-0xFF, extreme values, trailing data.
        SaveSpec odd = full;
        odd.members[0].name = std::string("Na\0me", 5) + "\x80\xe9\xff";
        odd.members[1].name = std::string(30, '\xe4');
        odd.members[2].values[row("pcExp")] = std::numeric_limits<std::int32_t>::min();
        odd.members[2].values[row("pcCurHP")] = -32768;
        odd.members[3].values[row("pcAC")] = -2;
        odd.gold = -5;
        odd.gameTime = std::numeric_limits<std::int32_t>::min();
        odd.trailingBytes = 0x100;
        add(g + "-odd-values", odd, typicalEdits(2));

        // The later editions' signature, and one no edition writes.
        for (const char* signature : {"GAMEV2.0", "GAMEV9.9"}) {
            SaveSpec signed_ = full;
            signed_.signature = signature;
            add(g + "-" + signature, signed_, typicalEdits(4));
        }

        // Opened under the other game's name: the other party record size.
        const Game other = game == Game::BaldursGate ? Game::IcewindDale : Game::BaldursGate;
        add(g + "-as-" + gameId(other), full, typicalEdits(3)).openAs = other;

        // A member count byte above six, and counts below the records the file holds: the members
        // past the count have real character records, which must not be written.
        add(g + "-count9", full, typicalEdits(5)).countByte = 9;
        for (std::uint8_t count : {0, 3}) {
            std::vector<EditSpec> edits = typicalEdits(3);
            edits.push_back(fuzz::typedNumber(4, row("pcWis"), 4));
            edits.push_back(fuzz::typedNumber(5, row("pcExp"), 5));
            add(g + "-count" + std::to_string(count) + "-of6", full, edits).countByte = count;
        }
    }
    return out;
}

std::vector<std::uint8_t> fileOf(const Case& c) {
    std::vector<std::uint8_t> file = fixture::buildSave(c.saveSpec);
    if (c.countByte && file.size() > static_cast<std::size_t>(kPartyCountOffset))
        file[kPartyCountOffset] = *c.countByte;
    return file;
}

int usage() {
    std::fputs("usage: gildmere_make_corpus seeds|saves DIR\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return usage();
    const std::string mode = argv[1];
    const fs::path dir = argv[2];
    if (mode != "seeds" && mode != "saves") return usage();
    fs::create_directories(dir);
    int written = 0;
    for (const Case& c : cases()) {
        const Game game = c.openAs.value_or(c.saveSpec.game);
        if (mode == "seeds") {
            if (c.edits.size() > static_cast<std::size_t>(fuzz::kMaxEdits)) {
                std::fprintf(stderr, "%s: too many edits\n", c.name.c_str());
                return 1;
            }
            fixture::writeFile(dir / c.name, fuzz::encodeInput(game, c.edits, fileOf(c)));
        } else {
            if (c.seedOnly) continue;
            fs::create_directories(dir / c.name);
            fixture::writeFile(dir / c.name / std::string(layoutOf(game).saveName), fileOf(c));
        }
        ++written;
    }
    std::printf("%d %s in %s\n", written, mode.c_str(), dir.string().c_str());
    return 0;
}
