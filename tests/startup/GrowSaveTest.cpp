// Saving structural edits: the rewrite through the file seam, with a failure (or a death) at each
// step of the new file leaving the old file whole, a game save landing meanwhile kept, and a
// value edit made in the same rewrite.

#include <gtest/gtest.h>

#include <filesystem>

#include "roster/Loader.h"
#include "startup/Commands.h"
#include "startup/GrowCommand.h"
#include "startup/SaveCommand.h"
#include "support/TempFolders.h"
#include "support/TestProgram.h"
#include "view/View.h"

namespace gildmere {
namespace {

using fixture::Bytes;

fixture::SaveSpec tiled() {
    fixture::SaveSpec s = fixture::defaultSave(Game::BaldursGate, 2);
    s.signature = "GAMEV2.0";
    s.familiar = true;
    for (fixture::MemberSpec& m : s.members) {
        m.gamesOrder = true;
        m.slotWords.assign(40, 0xFFFF);
    }
    return s;
}

struct GrowWork : fixture::TempFolders, fixture::TestProgram {
    GrowWork() : TempFolders(tiled(), false) {
        EXPECT_TRUE(loadSave(roster, files, savePath, Game::BaldursGate).ok);
        screen.setText(TextItem::txtCash, numberToText(roster.partyCP));
        screen.setText(TextItem::txtReputation, reputationText(roster.reputation));
        screen.setFileMenus(true);
    }
    GrowResult grow(bool dryRun = false) {
        StructuralEdit add;
        add.member = 1;
        add.resref = "POTN08";
        return saveGrown(roster, screen, files, backups, {add}, dryRun);
    }
    Bytes now() const { return fixture::readFile(save); }
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(save.parent_path()))
            if (e.path().filename() != save.filename()) names.push_back(e.path().filename().string());
        return names;
    }
    BackupStore backups{backupRoot};
    Bytes before = fixture::readFile(save);
};

TEST(GrowSaveTest, TheRewriteIsBackedUpProvenAndPutInPlaceWithTheValueEdits) {
    GrowWork w;
    ShowPC(w.roster, w.screen, 0);
    w.screen.setBoxText(fieldIndex("pcStr"), 0, "18");
    const GrowResult dry = w.grow(true);
    ASSERT_TRUE(dry.ok()) << dry.message;
    EXPECT_EQ(w.now(), w.before);
    EXPECT_TRUE(w.backups.list(w.savePath).empty());

    const GrowResult saved = w.grow();
    ASSERT_TRUE(saved.ok()) << saved.message;
    EXPECT_EQ(w.now(), saved.edit.bytes);
    EXPECT_EQ(saved.edit.bytes, dry.edit.bytes);
    ASSERT_EQ(saved.valueChanges.size(), 1u);
    EXPECT_EQ(saved.edit.bytes[saved.valueChanges[0].position], 18);
    ASSERT_EQ(w.backups.list(w.savePath).size(), 1u);
    EXPECT_EQ(fixture::readFile(w.backups.list(w.savePath)[0].path), w.before);
    EXPECT_TRUE(w.leftovers().empty());
    EXPECT_EQ(grownStatus(saved, w.roster),
              "Saved: 1 item added to Aldric; the file grew by 20 bytes; 1 value; "
              "the file as it was is backup " +
                  std::string(saved.backup.id.substr(0, 6)) + ".");
    // A member the save gives no name is called by its place, as the windows call it.
    Roster nameless = w.roster;
    nameless.pcShownName[1].clear();
    EXPECT_EQ(grownStatus(saved, nameless).rfind("Saved: 1 item added to member 2;", 0), 0u)
        << grownStatus(saved, nameless);
}

TEST(GrowSaveTest, TheEditorsSaveOpensTheGrownFileAgain) {
    GrowWork w;
    w.program.backups = BackupStore(w.backupRoot);
    ShowPC(w.roster, w.screen, 1);
    StructuralEdit add;
    add.member = 1;
    add.resref = "RING02";
    add.slot = 4;  // leftRing
    ASSERT_TRUE(SaveGrownGame(w.program, {add})) << (w.messages.shown.empty() ? "" : w.messages.shown[0]);
    EXPECT_TRUE(w.roster.fileOpen);
    EXPECT_EQ(w.roster.curPC, 1);
    ASSERT_EQ(w.roster.tables[1].items.size(), 1u);
    EXPECT_EQ(w.roster.tables[1].items[0].slot, "leftRing");
    EXPECT_EQ(w.roster.read.stamp.size, static_cast<std::int64_t>(w.before.size()) + 20);
    EXPECT_NE(w.screen.status().find("Saved: 1 item added to Aldric; the file grew by 20 bytes"), std::string::npos)
        << w.screen.status();
    // A refusal says why and leaves the file.
    const Bytes grown = w.now();
    add.slot = 4;
    EXPECT_FALSE(SaveGrownGame(w.program, {add}));
    ASSERT_EQ(w.messages.shown.size(), 1u);
    EXPECT_NE(w.messages.shown[0].find("leftRing is not empty"), std::string::npos) << w.messages.shown[0];
    EXPECT_EQ(w.now(), grown);
}

TEST(GrowSaveTest, AFailureAtEachStepOfTheNewFileLeavesTheOldFile) {
    for (const fixture::NewFileStep step : {fixture::NewFileStep::Create, fixture::NewFileStep::Write,
                                            fixture::NewFileStep::Sync, fixture::NewFileStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        // The backup's files come first; the rewrite is the last new file of a save.
        const int rewrite = [] {
            GrowWork probe;
            EXPECT_TRUE(probe.grow().ok());
            return probe.files.counts.newFiles;
        }();
        GrowWork w;
        w.files.faults.failNewFile = rewrite;
        w.files.faults.newFileStep = step;
        const GrowResult failed = w.grow();
        EXPECT_EQ(failed.step, GrowStep::WriteFailed);
        EXPECT_NE(failed.message.find("No space left on device"), std::string::npos) << failed.message;
        EXPECT_EQ(w.now(), w.before);
        EXPECT_TRUE(w.leftovers().empty()) << w.leftovers().front();
        // The next try starts from the file as it is and succeeds.
        w.files.faults = {};
        EXPECT_TRUE(w.grow().ok());
    }
}

TEST(GrowSaveTest, AGameSaveLandingBeforeTheRenameIsKept) {
    // The last check before the rename reads the save whole, the last read of a save.
    const int last = [] {
        GrowWork probe;
        EXPECT_TRUE(probe.grow().ok());
        return probe.files.counts.reads;
    }();
    GrowWork w;
    Bytes game = w.before;
    game[0x18] ^= 0x55;  // the game changed the gold, in place, just before that check
    w.files.faults.beforeRead = [&](int n) {
        if (n == last) fixture::writeFile(w.save, game);
    };
    const GrowResult refused = w.grow();
    EXPECT_EQ(refused.step, GrowStep::WriteRefused) << refused.message;
    EXPECT_EQ(w.now(), game);
    EXPECT_TRUE(w.leftovers().empty());
}

TEST(GrowSaveTest, AFileThatDoesNotTileIsRefusedAndValueEditsStillSave) {
    fixture::SaveSpec s = tiled();
    s.trailingBytes = 8;
    fixture::TempFolders folders(s, false);
    fixture::TestProgram p;
    ASSERT_TRUE(loadSave(p.roster, p.files, folders.savePath, Game::BaldursGate).ok);
    p.screen.setText(TextItem::txtCash, numberToText(p.roster.partyCP));
    p.screen.setText(TextItem::txtReputation, reputationText(p.roster.reputation));
    BackupStore backups{folders.backupRoot};
    StructuralEdit add;
    add.resref = "POTN08";
    const Bytes before = fixture::readFile(folders.save);
    const GrowResult refused = saveGrown(p.roster, p.screen, p.files, backups, {add});
    EXPECT_EQ(refused.step, GrowStep::Refused);
    EXPECT_NE(refused.message.find("8 bytes after its last section"), std::string::npos) << refused.message;
    EXPECT_EQ(fixture::readFile(folders.save), before);
    p.screen.setText(TextItem::txtCash, "77");
    EXPECT_TRUE(saveParty(p.roster, p.screen, p.files, backups).ok());
    EXPECT_EQ(fixture::readFile(folders.save)[0x18], 77);
}

}  // namespace
}  // namespace gildmere
