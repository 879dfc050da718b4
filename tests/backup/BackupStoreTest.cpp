// Backups of a save: where they go, what they hold, how many stay, and what stops one.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "backup/BackupNames.h"
#include "backup/BackupStore.h"
#include "backup/Journal.h"
#include "backup/Sha256.h"
#include "platform/FullPath.h"
#include "support/FaultyFileSystem.h"
#include "support/TempFolders.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;
using fixture::Bytes;
using fixture::FaultyFileSystem;

std::string utf8(const fs::path& p) { return utf8FromPath(p); }

TEST(BackupNames, IdsAreTheUtcTimeToTheMillisecondAndReadBack) {
    const struct {
        std::int64_t ms;
        const char* id;
        const char* iso;
    } rows[] = {
        {0, "19700101-000000.000", "1970-01-01T00:00:00.000Z"},
        {1797156902123, "20261213-101502.123", "2026-12-13T10:15:02.123Z"},
        {951782399999, "20000228-235959.999", "2000-02-28T23:59:59.999Z"},
        {951868800001, "20000301-000000.001", "2000-03-01T00:00:00.001Z"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(backupId(r.ms), r.id);
        EXPECT_EQ(isoUtcText(r.ms), r.iso);
        EXPECT_EQ(timeOfBackupId(r.id), r.ms);
    }
    for (const char* notId : {"", "20261213-101502", "20261213-101502.12x", "20261313-101502.123",
                              "20261213_101502.123", "20261213-101502.1234"})
        EXPECT_FALSE(timeOfBackupId(notId)) << notId;
}

TEST(BackupNames, FolderIsTheSaveFolderMadeSafePlusAHashOfThePath) {
    const struct {
        const char* folder;
        const char* prefix;
    } rows[] = {
        {"Chapter 3 - Baldur's Gate", "Chapter 3 - Baldur's Gate-"},
        {"ab:c*d?e\"f<g>h|i", "ab_c_d_e_f_g_h_i-"},
        {"CON", "save_CON-"},
        {"lpt1.txt", "save_lpt1.txt-"},
        {"...", "save_-"},
        {"Partie \xC3\xA9t\xC3\xA9", "Partie __t__-"},
        {"trailing. ", "trailing-"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.folder);
        const std::string name = backupFolderName("/games/save/" + std::string(r.folder) + "/BALDUR.GAM");
        EXPECT_EQ(name.rfind(r.prefix, 0), 0u) << name;
        // 128 bits of SHA-256 in hex.
        EXPECT_EQ(name.size(), std::string(r.prefix).size() + 32) << name;
    }
    const std::string long_ = backupFolderName("/g/" + std::string(300, 'x') + "/BALDUR.GAM");
    EXPECT_LE(long_.size(), 48u + 33u);
}

TEST(BackupNames, SavesInFoldersOfTheSameNameKeepApartAndOneSaveKeepsOneFolder) {
    fixture::TempDir dir;
    const fs::path a = dir.path() / "bg" / "save" / "000000001-Quick-Save" / "BALDUR.GAM";
    const fs::path b = dir.path() / "bg2" / "save" / "000000001-Quick-Save" / "BALDUR.GAM";
    EXPECT_NE(backupFolderName(utf8(a)), backupFolderName(utf8(b)));
}

// The journal, the lock and the backups of one save are found by every spelling of its path, and
// only by it.
TEST(BackupNames, EverySpellingOfASavesPathFindsItsOneFolder) {
    fixture::TempDir dir;
    const fs::path root = fs::canonical(dir.path());
    const fs::path slot = root / "bg" / "save" / "000000001-Quick-Save";
    fs::create_directories(slot);
#ifndef _WIN32
    fs::create_directory_symlink(slot, root / "linked");
#endif
    const BackupStore store(utf8(root / "backups"));
    const std::string folder = store.folderFor(utf8(slot / "BALDUR.GAM"));
    const fs::path previous = fs::current_path();
    fs::current_path(root / "bg");
    for (const std::string& spelling : {
             root.string() + "//bg/save/000000001-Quick-Save/BALDUR.GAM",
             (slot / "." / "BALDUR.GAM").string(),
             (slot / ".." / "000000001-Quick-Save" / "BALDUR.GAM").string(),
             std::string("save/000000001-Quick-Save/BALDUR.GAM"),
             std::string("./save//000000001-Quick-Save/BALDUR.GAM"),
#ifndef _WIN32
             (root / "linked" / "BALDUR.GAM").string(),
#endif
#ifdef __linux__
             std::string("/proc/self/cwd/save/000000001-Quick-Save/BALDUR.GAM"),
#endif
         }) {
        SCOPED_TRACE(spelling);
        EXPECT_EQ(store.folderFor(spelling), folder);
        EXPECT_EQ(journalPath(store, spelling), utf8(pathFromUtf8(folder) / "journal"));
    }
    fs::current_path(previous);
    // Another slot of the same name in another game's folder is another save.
    EXPECT_NE(store.folderFor(utf8(root / "bg2" / "save" / "000000001-Quick-Save" / "BALDUR.GAM")), folder);
}

class BackupStoreTest : public testing::Test, protected fixture::TempFolders {
protected:
    BackupStoreTest() : TempFolders(fixture::defaultSave(Game::BaldursGate), true, fs::path("game") / "Party") {}
    Bytes bytes = fixture::readFile(save);
    BackupStore store{backupRoot};

    // The save filled past two 1 MiB pieces and a part, so that a copy reads it in several.
    Bytes severalPieces() const {
        Bytes large = bytes;
        for (std::size_t i = large.size(); i < (5u << 20) / 2 + 3; ++i)
            large.push_back(static_cast<std::uint8_t>(i * 7));
        return large;
    }
    static std::string sha256Of(const Bytes& b) {
        Sha256 hash;
        hash.add(b);
        return hash.hex();
    }

    std::set<std::string> filesIn(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.insert(utf8(e.path().filename()));
        return names;
    }
};

TEST_F(BackupStoreTest, ABackupHoldsTheWholeFileReadOnlyOutsideTheGamesFolders) {
    const BackupResult made = store.copyFile(utf8(save), nativeFileSystem());
    ASSERT_TRUE(made.ok()) << made.reason;
    const fs::path path = pathFromUtf8(made.path);
    EXPECT_EQ(fixture::readFile(path), bytes);
    EXPECT_EQ(path.parent_path(), pathFromUtf8(store.folderFor(utf8(save))));
    EXPECT_EQ(path.parent_path().parent_path(), dir.path() / "backups");
    EXPECT_EQ(utf8(path.filename()), made.id + "-BALDUR.GAM");
    EXPECT_TRUE(timeOfBackupId(made.id));
    EXPECT_EQ(parseBackupId(made.id)->sequence, 1u);
    // Only the backup, its checksum and the record of whose backups the folder holds: no temporary
    // file stays, nothing appears beside the save.
    const std::string sum = utf8(path.filename()) + ".sha256";
    EXPECT_EQ(filesIn(path.parent_path()), (std::set<std::string>{utf8(path.filename()), sum, "save"}));
    EXPECT_FALSE(filesIn(save.parent_path()).contains(utf8(path.filename())));
    // As sha256sum writes it, so that the user can check it too.
    const Bytes line = fixture::readFile(path.parent_path() / sum);
    EXPECT_EQ(std::string(line.begin() + 64, line.end()), "  " + utf8(path.filename()) + "\n");
#ifndef _WIN32
    // Private: read-only to the owner, in folders only the owner can open.
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0400u);
    for (const fs::path& folder : {path.parent_path(), path.parent_path().parent_path()}) {
        ASSERT_EQ(::stat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
#endif
    const auto listed = store.list(utf8(save));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].id, made.id);
    EXPECT_EQ(listed[0].size, static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(listed[0].path, made.path);
}

// A save of several pieces (read, hashed and written one piece after another, the hash beside the
// writing) is kept whole, and its checksum is that of all its bytes.
TEST_F(BackupStoreTest, ASaveOfManyPiecesIsKeptWholeWithTheChecksumOfAllItsBytes) {
    const Bytes large = severalPieces();
    fixture::writeFile(save, large);
    const BackupResult made = store.copyFile(utf8(save), nativeFileSystem());
    ASSERT_TRUE(made.ok()) << made.reason;
    EXPECT_EQ(fixture::readFile(pathFromUtf8(made.path)), large);
    const std::string whole = sha256Of(large);
    EXPECT_EQ(made.sha256, whole);
    auto listed = store.list(utf8(save));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].sha256, whole);
    EXPECT_TRUE(store.verify(listed[0], utf8(save), nativeFileSystem())) << listed[0].damaged;
}

// The digest of bytes read beforehand stands for the copy's only while the copy equals them: a
// file changed after it was prepared, in any piece or in size, or another save prepared, gets the
// checksum of what was copied.
TEST_F(BackupStoreTest, APreparedDigestIsTakenOnlyForTheBytesItWasTakenOf) {
    const Bytes base = severalPieces();
    const fs::path other = dir.path() / "other" / "BALDUR.GAM";
    fs::create_directories(other.parent_path());
    fixture::writeFile(other, base);
    const struct {
        const char* name;
        std::size_t changedAt;  // SIZE_MAX: no byte changed
        bool longer;
        bool prepareOther;
    } cases[] = {
        {"unchanged", SIZE_MAX, false, false},
        {"first piece changed", 10, false, false},
        {"third piece changed", (2u << 20) + 5, false, false},
        {"last byte changed", base.size() - 1, false, false},
        {"one byte longer", SIZE_MAX, true, false},
        {"another save prepared", SIZE_MAX, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::writeFile(save, base);
        store.prepare(utf8(c.prepareOther ? other : save));
        store.finishPreparing();
        Bytes now = base;
        if (c.changedAt != SIZE_MAX) now[c.changedAt] ^= 0x5a;
        if (c.longer) now.push_back(1);
        // Changed after the snapshot, as a game writing while the player edits would.
        fixture::writeFile(save, now);
        const BackupResult made = store.copyFile(utf8(save), nativeFileSystem());
        ASSERT_TRUE(made.ok()) << made.reason;
        EXPECT_EQ(fixture::readFile(pathFromUtf8(made.path)), now);
        EXPECT_EQ(made.sha256, sha256Of(now));
        auto found = store.find(utf8(save), made.id);
        ASSERT_TRUE(found);
        EXPECT_TRUE(store.verify(*found, utf8(save), nativeFileSystem())) << found->damaged;
    }
}

TEST_F(BackupStoreTest, KeepsTheNewestTwentyNewestFirst) {
    std::vector<std::string> made;
    for (int i = 0; i < BackupStore::kKeep + 5; ++i) {
        Bytes version = bytes;
        version[0x18] = static_cast<std::uint8_t>(i);
        fixture::writeFile(save, version);
        const BackupResult r = store.copyFile(utf8(save), nativeFileSystem());
        ASSERT_TRUE(r.ok()) << r.reason;
        store.prune(utf8(save), r.id);
        made.push_back(r.id);
    }
    // Made within the same millisecond or not, every backup got its own, later id.
    EXPECT_EQ(std::set<std::string>(made.begin(), made.end()).size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(parseBackupId(made[i])->sequence, i + 1);

    const auto listed = store.list(utf8(save));
    ASSERT_EQ(listed.size(), static_cast<std::size_t>(BackupStore::kKeep));
    for (int i = 0; i < BackupStore::kKeep; ++i) {
        const std::size_t newest = made.size() - 1 - static_cast<std::size_t>(i);
        EXPECT_EQ(listed[static_cast<std::size_t>(i)].id, made[newest]);
        EXPECT_EQ(fixture::readFile(pathFromUtf8(listed[static_cast<std::size_t>(i)].path))[0x18], newest);
    }
    // Each with its checksum, and the folder's record of its save.
    EXPECT_EQ(filesIn(pathFromUtf8(store.folderFor(utf8(save)))).size(), 2u * BackupStore::kKeep + 1);
}

TEST_F(BackupStoreTest, AFailedBackupSaysWhereAndWhyAndLeavesNothing) {
    // The backup folder's place is taken by a file.
    fixture::writeFile(dir.path() / "blocked", {1});
    BackupStore blocked(utf8(dir.path() / "blocked"));
    const BackupResult notFolder = blocked.copyFile(utf8(save), nativeFileSystem());
    EXPECT_EQ(notFolder.status, BackupStatus::CannotWrite);
    EXPECT_EQ(notFolder.path, blocked.folderFor(utf8(save)));
    EXPECT_FALSE(notFolder.reason.empty());

    // The save cannot be read half-way through the copy.
    FaultyFileSystem faulty(nativeFileSystem());
    faulty.faults.failRead = 1;
    const BackupResult unread = store.copyFile(utf8(save), faulty);
    EXPECT_EQ(unread.status, BackupStatus::CannotRead);
    EXPECT_EQ(unread.reason, "Input/output error");
    EXPECT_TRUE(store.list(utf8(save)).empty());
    EXPECT_TRUE(filesIn(pathFromUtf8(store.folderFor(utf8(save)))).empty());

    // No folder known at all.
    const BackupResult none = BackupStore(std::string()).copyFile(utf8(save), nativeFileSystem());
    EXPECT_EQ(none.status, BackupStatus::NoFolder);
    EXPECT_FALSE(none.reason.empty());
    EXPECT_EQ(fixture::readFile(save), bytes);
}

TEST_F(BackupStoreTest, AReadOnlyBackupFolderStopsTheBackup) {
#ifdef _WIN32
    GTEST_SKIP() << "folder permissions are POSIX";
#else
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const fs::path folder = pathFromUtf8(store.folderFor(utf8(save)));
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const BackupResult r = store.copyFile(utf8(save), nativeFileSystem());
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(r.status, BackupStatus::CannotWrite);
    EXPECT_FALSE(r.reason.empty());
#endif
}

#ifdef _WIN32
// Windows names one file in any letter case: the backups of "BALDUR.GAM" are those of "baldur.gam".
TEST_F(BackupStoreTest, WindowsListsBackupsWhateverTheLetterCaseOfTheName) {
    const BackupResult made = store.copyFile(utf8(save), nativeFileSystem());
    ASSERT_TRUE(made.ok()) << made.reason;
    const std::string lower = utf8(save.parent_path() / "baldur.gam");
    ASSERT_EQ(store.list(lower).size(), 1u);
    EXPECT_EQ(store.list(lower)[0].id, made.id);
    EXPECT_EQ(store.copyFile(lower, nativeFileSystem()).id, made.id);  // the same bytes: that backup stands
}
#endif

// Backups made by earlier versions sit in a folder keyed by a 32-bit hash, which two saves of one
// slot name can share: they stay listed and restorable, marked, and nothing new goes there.
TEST_F(BackupStoreTest, BackupsInTheOldFolderAreListedMarkedAndNeverAddedTo) {
    const fs::path old = backupDir / oldBackupFolderName(savePath);
    fs::create_directories(old);
    const std::string oldName = "000007-20261213-101502.123-BALDUR.GAM";
    fixture::writeFile(old / oldName, bytes);
    Sha256 hash;
    hash.add(bytes);
    const std::string line = hash.hex() + "  " + oldName + "\n";
    fixture::writeFile(old / (oldName + ".sha256"), Bytes(line.begin(), line.end()));

    fixture::writeFile(save, Bytes(bytes.begin(), bytes.end() - 1));
    const BackupResult made = store.copyFile(savePath, nativeFileSystem());
    ASSERT_TRUE(made.ok()) << made.reason;
    EXPECT_EQ(pathFromUtf8(made.path).parent_path(), pathFromUtf8(store.folderFor(savePath)));
    EXPECT_NE(pathFromUtf8(made.path).parent_path(), old);
    // Numbered after the old ones, so that ids never repeat.
    EXPECT_EQ(made.id.substr(0, 7), "000008-");

    const auto listed = store.list(savePath);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_FALSE(listed[0].fromOldFolder);
    EXPECT_TRUE(listed[1].fromOldFolder);
    BackupInfo oldOne = listed[1];
    EXPECT_TRUE(store.verify(oldOne, savePath, nativeFileSystem())) << oldOne.damaged;
    // Pruning leaves them alone.
    store.prune(savePath, made.id);
    EXPECT_TRUE(fs::exists(old / oldName));
}

TEST_F(BackupStoreTest, AFolderHoldingAnotherSavesBackupsIsNeverUsedForThisOne) {
    ASSERT_TRUE(store.copyFile(savePath, nativeFileSystem()).ok());
    const fs::path folder = pathFromUtf8(store.folderFor(savePath));
    EXPECT_EQ(BackupStore::recordedSave(utf8(folder)), saveIdentity(fullPath(savePath)));
    // The record names another save, as a folder planted or shared would.
    fs::permissions(folder / "save", fs::perms::owner_write, fs::perm_options::add);
    fixture::writeFile(folder / "save", Bytes{'/', 'o', 't', 'h', 'e', 'r', '\n'});
    fixture::writeFile(save, Bytes(bytes.begin(), bytes.end() - 1));
    const BackupResult refused = store.copyFile(savePath, nativeFileSystem());
    EXPECT_EQ(refused.status, BackupStatus::OtherSave);
    EXPECT_NE(refused.reason.find("/other"), std::string::npos) << refused.reason;
    EXPECT_TRUE(store.list(savePath).empty());
}

// Only names of Gildmere's own form count: an odd one never hides the history or takes the numbers.
TEST_F(BackupStoreTest, FilesOfOtherNamesNeitherNumberNorHideTheBackups) {
    const fs::path folder = pathFromUtf8(store.folderFor(savePath));
    fs::create_directories(folder);
    for (const char* odd : {"999999999999999999-20261213-101502.123-BALDUR.GAM", "1-20261213-101502.123-BALDUR.GAM",
                            "0000042-20261213-101502.123-BALDUR.GAM", "notes.txt"})
        fixture::writeFile(folder / odd, bytes);
    for (int i = 0; i < 3; ++i) {
        fixture::writeFile(save, Bytes(bytes.begin(), bytes.end() - i));
        const BackupResult made = store.copyFile(savePath, nativeFileSystem());
        ASSERT_TRUE(made.ok()) << made.reason;
        EXPECT_EQ(made.id.substr(0, 7), "00000" + std::to_string(i + 1) + "-");
        EXPECT_TRUE(store.find(savePath, made.id)) << made.id << " is not listed";
        store.prune(savePath, made.id);
    }
    EXPECT_EQ(store.list(savePath).size(), 3u);
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
}

TEST(BackupStoreEnvironment, ARelativeFolderIsRefusedWithItsName) {
#ifdef _WIN32
    GTEST_SKIP() << "setenv is POSIX";
#else
    const char* previous = std::getenv("GILDMERE_BACKUP_DIR");
    const std::string kept = previous ? previous : "";
    setenv("GILDMERE_BACKUP_DIR", "backups", 1);
    const BackupStore store = BackupStore::fromEnvironment();
    if (previous)
        setenv("GILDMERE_BACKUP_DIR", kept.c_str(), 1);
    else
        unsetenv("GILDMERE_BACKUP_DIR");
    EXPECT_TRUE(store.root().empty());
    const fixture::TempFolders folders;
    BackupStore copy = store;
    const BackupResult r = copy.copyFile(folders.savePath, nativeFileSystem());
    EXPECT_EQ(r.status, BackupStatus::NoFolder);
    EXPECT_EQ(r.reason, "GILDMERE_BACKUP_DIR is not an absolute path (\"backups\")");
#endif
}

}  // namespace
}  // namespace gildmere
