// gildmere_e2e_save DIR GOLD: writes the end-to-end test's save with its portraits and screenshot
// as DIR/save/MySave/BALDUR.GAM, and DIR/expected.GAM: the same save with member 2's strength 18
// and the gold GOLD, the only changes the test makes through the window.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "roster/Layout.h"
#include "support/SaveBuilder.h"

using namespace gildmere;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gildmere_e2e_save DIR GOLD\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    fixture::SaveSpec saveSpec = fixture::defaultSave(Game::BaldursGate, 6);
    saveSpec.members[2].values[fieldIndex("pcStr")] = 11;
    fixture::writeSaveFolder(dir / "save" / "MySave", saveSpec);

    saveSpec.members[2].values[fieldIndex("pcStr")] = 18;
    saveSpec.gold = std::atoi(argv[2]);
    fixture::writeFile(dir / "expected.GAM", fixture::buildSave(saveSpec));
    return 0;
}
