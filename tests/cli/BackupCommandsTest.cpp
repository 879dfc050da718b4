// gildmere-cli set with its backup, and the backups and restore commands, run as the built program.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PathText.h"
#include "RunCli.h"
#include "SaveBuilder.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

void setBackupDir(const fs::path& dir) {
#ifdef _WIN32
    _putenv_s("GILDMERE_BACKUP_DIR", dir.string().c_str());
#else
    setenv("GILDMERE_BACKUP_DIR", dir.c_str(), 1);
#endif
}

struct BackupCommands : testing::Test {
    BackupCommands() { setBackupDir(backupDir); }
    ~BackupCommands() override { setBackupDir(previous); }

    clitest::Outcome cli(const std::vector<std::string>& args) {
        return clitest::runProgram(GILDMERE_CLI, args, dir.path());
    }
    nlohmann::json list() {
        const clitest::Outcome run = cli({"backups", utf8FromPath(file)});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return nlohmann::json::parse(run.out);
    }
    Bytes now() const { return fixture::readFile(file); }

    fixture::TempDir dir;
    fs::path backupDir = dir.path() / "backups";
    fs::path previous = std::getenv("GILDMERE_BACKUP_DIR") ? std::getenv("GILDMERE_BACKUP_DIR") : "";
    fs::path file = fixture::writeSaveFolder(dir.path() / "Party", fixture::defaultSave(Game::BaldursGate), false);
    Bytes before = fixture::readFile(file);
};

TEST_F(BackupCommands, SetBacksUpListRestoreAndRestoreTheRestore) {
    ASSERT_EQ(cli({"set", utf8FromPath(file), "--dry-run", "gold=1500"}).exitCode, 0);
    EXPECT_EQ(list(), nlohmann::json::array());

    ASSERT_EQ(cli({"set", utf8FromPath(file), "gold=1500"}).exitCode, 0);
    const Bytes edited = now();
    const nlohmann::json one = list();
    ASSERT_EQ(one.size(), 1u);
    const std::string id = one[0]["id"];
    EXPECT_EQ(one[0]["size"], before.size());
    EXPECT_EQ(fixture::readFile(pathFromUtf8(one[0]["path"].get<std::string>())), before);
    const std::string time = one[0]["time"];
    EXPECT_EQ(time.substr(0, 4) + time.substr(5, 2) + time.substr(8, 2) + "-" + time.substr(11, 2) +
                  time.substr(14, 2) + time.substr(17, 6),
              id);
    EXPECT_EQ(time.back(), 'Z');

    const clitest::Outcome restored = cli({"restore", utf8FromPath(file), id});
    ASSERT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_EQ(now(), before);
    EXPECT_NE(restored.out.find("from backup " + id), std::string::npos) << restored.out;
    const nlohmann::json two = list();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(restored.out.find(two[0]["id"].get<std::string>()), std::string::npos) << restored.out;

    ASSERT_EQ(cli({"restore", utf8FromPath(file), two[0]["id"]}).exitCode, 0);
    EXPECT_EQ(now(), edited);
}

#ifndef _WIN32
// The backup was put back but what was done could not be printed: that is no "nothing written".
TEST_F(BackupCommands, RestoredButNotReportedHasItsOwnExitCode) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    ASSERT_EQ(cli({"set", utf8FromPath(file), "gold=1500"}).exitCode, 0);
    const std::string id = list()[0]["id"];
    const clitest::Outcome run =
        clitest::runProgram(GILDMERE_CLI, {"restore", utf8FromPath(file), id}, dir.path(), {}, "/dev/full");
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_NE(run.err.find("the backup was restored"), std::string::npos) << run.err;
    EXPECT_EQ(now(), before);
}
#endif

TEST_F(BackupCommands, RefusalsAndFailuresHaveTheirExitCodes) {
    const std::string path = utf8FromPath(file);
    const clitest::Outcome wrongId = cli({"restore", path, "20000101-000000.000"});
    EXPECT_EQ(wrongId.exitCode, 1);
    EXPECT_EQ(wrongId.err, "Cannot restore \"" + path + "\": it has no backup \"20000101-000000.000\".\n");
    EXPECT_EQ(cli({"backups", utf8FromPath(dir.path() / "notes.txt")}).exitCode, 5);
    EXPECT_EQ(cli({"restore", path}).exitCode, 2);
    EXPECT_EQ(cli({"backups"}).exitCode, 2);

    // No backup can be made: set writes nothing and exits 3.
    fixture::writeFile(backupDir, {1});
    const clitest::Outcome blocked = cli({"set", path, "gold=1500"});
    EXPECT_EQ(blocked.exitCode, 3);
    EXPECT_EQ(blocked.err.rfind("Cannot save \"" + path + "\": the backup \"" + utf8FromPath(backupDir), 0), 0u)
        << blocked.err;
    EXPECT_NE(blocked.err.find("Nothing was written"), std::string::npos) << blocked.err;
    EXPECT_EQ(now(), before);
}

}  // namespace
}  // namespace gildmere
