// gildmere-make-fixtures OUTDIR: writes one demo save per game, six members each, with portraits
// and screenshot, laid out as the games keep them:
//   OUTDIR/bg/save/000000001-Demo/BALDUR.GAM
//   OUTDIR/iwd/mpsave/000000001-Demo/ICEWIND.GAM
//   OUTDIR/bg2/save/000000001-Demo/BALDUR.GAM   (a later edition: "GAMEV2.0", names in UTF-8)

#include <array>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "support/SaveBuilder.h"

namespace {

using namespace gildmere;

// Game time for a number of days and hours; the game counts from 2100. The editor rounds the days,
// so hours before noon keep the count as given.
constexpr std::int32_t gameTimeOf(int days, int hours) { return 2100 + days * 7200 + hours * 300; }

fixture::SaveSpec baldursGateDemo() {
    auto saveSpec = fixture::defaultSave(Game::BaldursGate, 6);
    saveSpec.gameTime = gameTimeOf(7, 5);
    saveSpec.gold = 2760;
    saveSpec.reputation = 120;
    saveSpec.area = "AR2600";
    // Stars in the first game's eight weapon-class bytes.
    for (int slot = 0; slot < kSlots; ++slot)
        for (int i = 0; i < 8; ++i)
            saveSpec.members[slot].proficiencyBytes.push_back(static_cast<std::uint8_t>((i + slot) % 3 == 0 ? 2 : 0));
    return saveSpec;
}

fixture::SaveSpec icewindDaleDemo() {
    // Names up to the 24 characters this game keeps.
    static constexpr std::array<std::string_view, kSlots> kNames = {
        "Hrothgar Snowmane", "Ysolde of the Northwind", "Kessa", "Bram Ironhollow", "Liria", "Old Tarn Greybeard"};
    auto saveSpec = fixture::defaultSave(Game::IcewindDale, 6);
    for (int slot = 0; slot < kSlots; ++slot) saveSpec.members[slot].name = kNames[slot];
    saveSpec.gameTime = gameTimeOf(23, 9);
    saveSpec.gold = 18450;
    saveSpec.reputation = 140;
    saveSpec.area = "AR1000";
    // Icewind Dale's fifteen weapon-class bytes.
    for (int slot = 0; slot < kSlots; ++slot)
        for (int i = 0; i < 15; ++i)
            saveSpec.members[slot].proficiencyBytes.push_back(
                static_cast<std::uint8_t>((i * 2 + slot) % 5 == 0 ? 1 : 0));
    return saveSpec;
}

fixture::SaveSpec laterEditionDemo() {
    // UTF-8 names, each within the 20 bytes the name field keeps.
    static constexpr std::array<std::string_view, kSlots> kNames = {
        "Zo\xC3\xAB",         "Bj\xC3\xB6rn \xC3\x85s",  "\xC5\x81ucja",
        "Ji\xC5\x99\xC3\xAD", "Saoirse \xC3\x93 Briain", "\xC3\x86thelred"};
    auto saveSpec = fixture::defaultSave(Game::BaldursGate, 6);
    saveSpec.signature = "GAMEV2.0";
    for (int slot = 0; slot < kSlots; ++slot) saveSpec.members[slot].name = kNames[slot];
    saveSpec.gameTime = gameTimeOf(41, 3);
    saveSpec.gold = 30125;
    saveSpec.reputation = 160;
    saveSpec.area = "AR0602";
    // Proficiencies as the later editions keep them, effects of opcode 233 (param1 the stars,
    // param2 the weapon class): a long sword and a weapon style each, a dual-classed member's
    // other stars in bits 3 to 5, and a temporary marker that is no proficiency.
    for (int slot = 0; slot < kSlots; ++slot) {
        auto& effects = saveSpec.members[slot].effects;
        effects.push_back({233, static_cast<std::uint32_t>(1 + slot % 3), 90, 9});
        effects.push_back({233, 2, static_cast<std::uint32_t>(111 + slot % 4), 9});
        if (slot == 2) effects.push_back({233, 0x1A, 104, 1});
        if (slot == 4) effects.push_back({233, 1, 96, 2});
    }
    return saveSpec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: gildmere-make-fixtures OUTDIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    try {
        for (const auto& [folder, saveSpec] : {std::pair{out / "bg" / "save" / "000000001-Demo", baldursGateDemo()},
                                               std::pair{out / "iwd" / "mpsave" / "000000001-Demo", icewindDaleDemo()},
                                               std::pair{out / "bg2" / "save" / "000000001-Demo", laterEditionDemo()}})
            std::cout << fixture::writeSaveFolder(folder, saveSpec).string() << '\n';
    } catch (const std::exception& e) {
        std::cerr << "gildmere-make-fixtures: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
