// gildmere-cli set run many times at once on one save, and while another Gildmere holds its lock.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "backup/BackupStore.h"
#include "backup/SaveLock.h"
#include "cli/RunCli.h"
#include "support/TempFolders.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;

struct SaveLockCli : testing::Test, fixture::TempFolders {
    SaveLockCli() : TempFolders(fixture::defaultSave(Game::BaldursGate), false) {}

    fixture::BackupDirVariable backupVariable{backupDir};
    const fs::path& file = save;
    const std::string& path = savePath;
};

// Every set that succeeds started from the value the one before it wrote: the successes form one
// chain from the first gold to the file's last, and none was lost on the way.
TEST_F(SaveLockCli, ConcurrentSetsNeverBothSucceedFromTheSameOldValue) {
    constexpr int kRuns = 20;
    std::vector<clitest::Outcome> runs(kRuns);
    std::vector<std::thread> threads;
    for (int i = 0; i < kRuns; ++i) {
        const fs::path scratch = dir.path() / ("run" + std::to_string(i));
        fs::create_directories(scratch);
        threads.emplace_back([&, i, scratch] {
            runs[i] = clitest::runProgram(GILDMERE_CLI, {"set", path, "gold=" + std::to_string(2000 + i)}, scratch);
        });
    }
    for (std::thread& t : threads) t.join();

    std::vector<std::pair<long, long>> written;  // old -> new of each success
    const std::regex line("0x000018 gold (\\d+) -> (\\d+)\n");
    for (const clitest::Outcome& run : runs) {
        if (run.exitCode == 0) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(run.out, m, line)) << run.out;
            written.emplace_back(std::stol(m[1]), std::stol(m[2]));
        } else {
            // The only refusal: another run held the lock for the whole wait.
            EXPECT_EQ(run.exitCode, 1) << run.err;
            EXPECT_NE(run.err.find("another Gildmere is saving it"), std::string::npos) << run.err;
        }
    }
    ASSERT_FALSE(written.empty());
    long gold = 1000;  // the fixture's
    while (!written.empty()) {
        const auto next = std::find_if(written.begin(), written.end(), [&](const auto& w) { return w.first == gold; });
        ASSERT_NE(next, written.end()) << "a set succeeded from a gold no earlier set had left: " << gold;
        gold = next->second;
        written.erase(next);
    }
    const auto bytes = fixture::readFile(file);
    EXPECT_EQ(bytes[0x18] | bytes[0x19] << 8 | bytes[0x1A] << 16 | bytes[0x1B] << 24, gold);
}

TEST_F(SaveLockCli, AHeldLockRefusesSetAndRestoreButNotShow) {
    ASSERT_EQ(clitest::runProgram(GILDMERE_CLI, {"set", path, "gold=1200"}, dir.path()).exitCode, 0);
    const auto before = fixture::readFile(file);
    const BackupStore store(utf8FromPath(backupDir));
    ASSERT_EQ(store.list(path).size(), 1u);
    const std::string id = store.list(path)[0].id;
    const SaveLock other = SaveLock::acquire(store, path);
    ASSERT_TRUE(other.held());

    const clitest::Outcome set = clitest::runProgram(GILDMERE_CLI, {"set", path, "gold=1500"}, dir.path());
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_EQ(set.err, "cannot save " + path + ": another Gildmere is saving it; nothing was written\n");
    EXPECT_EQ(fixture::readFile(file), before);

    const clitest::Outcome restore = clitest::runProgram(GILDMERE_CLI, {"restore", path, id}, dir.path());
    EXPECT_EQ(restore.exitCode, 1);
    EXPECT_NE(restore.err.find("another Gildmere is saving it"), std::string::npos) << restore.err;
    EXPECT_EQ(fixture::readFile(file), before);

    // Reading takes no lock, and a dry run writes nothing.
    EXPECT_EQ(clitest::runProgram(GILDMERE_CLI, {"show", path}, dir.path()).exitCode, 0);
    EXPECT_EQ(clitest::runProgram(GILDMERE_CLI, {"set", path, "--dry-run", "gold=1500"}, dir.path()).exitCode, 0);
    EXPECT_EQ(fixture::readFile(file), before);
}

}  // namespace
}  // namespace gildmere
