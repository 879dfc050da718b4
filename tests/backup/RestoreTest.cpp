// Restoring a backup over its save: the save as it was is kept first, and the save is whole at
// every moment.

#include <gtest/gtest.h>

#include <filesystem>

#include "BackupStore.h"
#include "FaultyFileSystem.h"
#include "PathText.h"
#include "Restore.h"
#include "SaveBuilder.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class RestoreTest : public testing::Test {
protected:
    fixture::TempDir dir;
    fs::path save = fixture::writeSaveFolder(dir.path() / "Party", fixture::defaultSave(Game::IcewindDale));
    std::string savePath = utf8FromPath(save);
    Bytes first = fixture::readFile(save);
    BackupStore store{utf8FromPath(dir.path() / "backups")};

    Bytes changed(std::uint8_t gold) {
        Bytes b = first;
        b[0x18] = gold;
        return b;
    }
};

TEST_F(RestoreTest, PutsTheBackupBackAndKeepsTheFileAsItWasSoTheRestoreCanBeUndone) {
    const BackupResult original = store.copyFile(savePath, nativeFileSystem());
    ASSERT_TRUE(original.ok());
    fixture::writeFile(save, changed(7));

    const RestoreResult back = restoreBackup(store, savePath, original.id, nativeFileSystem());
    ASSERT_TRUE(back.ok()) << back.reason;
    EXPECT_EQ(fixture::readFile(save), first);
    EXPECT_EQ(back.from.id, original.id);
    ASSERT_TRUE(back.before.ok());
    EXPECT_EQ(fixture::readFile(pathFromUtf8(back.before.path)), changed(7));
    // Nothing but the save and its pictures beside it: the temporary file is gone.
    for (const auto& e : fs::directory_iterator(save.parent_path()))
        EXPECT_EQ(e.path().filename().string().find("restoring"), std::string::npos) << e.path();

    // The restore of the restore brings the changed file back.
    const RestoreResult undo = restoreBackup(store, savePath, back.before.id, nativeFileSystem());
    ASSERT_TRUE(undo.ok()) << undo.reason;
    EXPECT_EQ(fixture::readFile(save), changed(7));
    ASSERT_EQ(store.list(savePath).size(), 3u);
    EXPECT_EQ(store.list(savePath)[0].id, undo.before.id);
    EXPECT_EQ(fixture::readFile(pathFromUtf8(undo.before.path)), first);
}

TEST_F(RestoreTest, RefusesWhatItCannotDoAndLeavesTheSaveAsItWas) {
    const BackupResult original = store.copyFile(savePath, nativeFileSystem());
    ASSERT_TRUE(original.ok());
    fixture::writeFile(save, changed(9));

    const RestoreResult unknown = restoreBackup(store, savePath, "20000101-000000.000", nativeFileSystem());
    EXPECT_EQ(unknown.status, RestoreStatus::UnknownId);
    EXPECT_EQ(unknown.from.id, "20000101-000000.000");

    // The save as it is cannot be backed up first: nothing is written.
    fixture::FaultyFileSystem faulty(nativeFileSystem());
    faulty.faults.failRead = 2;  // the backup's own read passes, the copy of the save fails
    const RestoreResult notBackedUp = restoreBackup(store, savePath, original.id, faulty);
    EXPECT_EQ(notBackedUp.status, RestoreStatus::NotBackedUp);
    EXPECT_EQ(notBackedUp.reason, "Input/output error");

    // The save cannot be opened for writing (read-only, locked).
    fixture::FaultyFileSystem denied(nativeFileSystem());
    denied.faults.openError = "Permission denied";
    EXPECT_EQ(restoreBackup(store, savePath, original.id, denied).status, RestoreStatus::CannotRead);

    EXPECT_EQ(fixture::readFile(save), changed(9));
    EXPECT_EQ(store.list(savePath).size(), 1u);
}

}  // namespace
}  // namespace gildmere
