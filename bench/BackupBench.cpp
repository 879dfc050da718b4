// A Save with its backup against the same Save without one, for an 8 MiB save whose every byte is
// on the disk (not sparse): the backup reads and copies the whole file and flushes it. Beside them
// the floor any safe backup pays (the file copied, flushed, renamed, its folder flushed) and the
// whole Save command as the editor runs it (lock, backup, journal, write, journal removed).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "backup/BackupStore.h"
#include "platform/PathText.h"
#include "roster/FileIO.h"
#include "roster/Loader.h"
#include "roster/Saver.h"
#include "startup/SaveCommand.h"
#include "support/SaveBuilder.h"
#include "view/MemoryScreen.h"
#include "view/View.h"

namespace {

using namespace gildmere;
namespace fs = std::filesystem;

// One changed field saved, as in writeSave; with `backups`, the whole file is copied first.
void saveBenchmark(benchmark::State& state, const fs::path& file, BackupStore* backups) {
    Roster roster;
    const CreField& strength = kCreFields[fieldIndex("pcStr")];
    const BeforeWrite backUp = [&](SaveFileHandle& f, std::int64_t size, std::string& reason) {
        const BackupResult made = backups->copy(roster.saveFile, f, size);
        reason = made.reason;
        return made.ok();
    };
    for (auto _ : state) {
        state.PauseTiming();
        loadSave(roster, nativeFileSystem(), file.string(), Game::BaldursGate);
        setFieldValue(roster, strength, 0, fieldValue(roster, strength, 0) == 18 ? 17 : 18);
        state.ResumeTiming();
        const WriteResult result =
            writeSave(roster, nativeFileSystem(), roster.partyCP, backups ? backUp : BeforeWrite{});
        if (!result.ok()) {
            state.SkipWithError(result.reason.c_str());
            break;
        }
        // The backups beyond the kept number go, as after every save, outside the time: else the
        // folder would grow with every run and each backup list more of them.
        if (backups) {
            state.PauseTiming();
            backups->prune(roster.saveFile, {});
            state.ResumeTiming();
        }
    }
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
}

// The floor: the save copied as plainly as the system allows (read, write, flush, rename, the
// folder flushed), with nothing of Gildmere's in between. Its rename replaces the copy before,
// whose storage the system gives back then; with `freshName` that copy is removed outside the
// time, as a Save leaves the oldest backup's storage to be given back after it.
void copyFloorBenchmark(benchmark::State& state, const fs::path& file, const fs::path& folder, bool freshName) {
    fs::create_directories(folder);
    std::vector<char> buffer(1 << 20);
    const std::string temp = (folder / "copy.tmp").string(), final = (folder / "copy").string();
    for (auto _ : state) {
        if (freshName) {
            state.PauseTiming();
            ::unlink(final.c_str());
            state.ResumeTiming();
        }
        const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        bool ok = in >= 0 && out >= 0;
        for (ssize_t n; ok && (n = ::read(in, buffer.data(), buffer.size())) > 0;)
            ok = ::write(out, buffer.data(), static_cast<std::size_t>(n)) == n;
        ok = ok && ::fsync(out) == 0;
        ::close(in);
        ::close(out);
        ok = ok && ::rename(temp.c_str(), final.c_str()) == 0;
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = ok && dir >= 0 && ::fsync(dir) == 0;
        ::close(dir);
        if (!ok) {
            state.SkipWithError("the copy failed");
            break;
        }
    }
}

// The Save command whole: one changed field saved through saveParty, as File > Save and set do.
// Once twenty backups are kept, each save removes the oldest, whose storage the system gives back
// on a thread of the store's; with `waitForRemovals` the time includes that too. With `prepared`,
// as in the editor, the save's bytes were read and hashed after Open, while the player edited.
void saveCommandBenchmark(benchmark::State& state, const fs::path& file, const fs::path& folder, bool waitForRemovals,
                          bool prepared) {
    BackupStore backups(folder.string());
    Roster roster;
    MemoryScreen screen;
    const int str = fieldIndex("pcStr");
    for (auto _ : state) {
        state.PauseTiming();
        roster = Roster{};
        loadSave(roster, nativeFileSystem(), file.string(), Game::BaldursGate);
        clearEditBoxes(screen);
        screen.setText(TextItem::txtCash, goldText(roster.partyCP));
        screen.setText(TextItem::txtReputation, reputationText(roster.reputation));
        ShowPC(roster, screen, 0);
        screen.setBoxText(str, 0, fieldValue(roster, kCreFields[str], 0) == 18 ? "17" : "18");
        if (prepared) {
            backups.prepare(roster.saveFile);
            backups.finishPreparing();
        }
        state.ResumeTiming();
        const SaveCommandResult saved = saveParty(roster, screen, nativeFileSystem(), backups);
        if (!saved.ok()) {
            state.SkipWithError(saved.message.c_str());
            break;
        }
        if (waitForRemovals) backups.finishRemovals();
    }
}

}  // namespace

void registerBackupBenchmarks(const fs::path& dir) {
    // The save as built, then filled with non-zero bytes up to 8 MiB.
    const fs::path file = fixture::writeSaveFolder(dir / "backup-8MiB", fixture::defaultSave(Game::BaldursGate), false);
    auto bytes = fixture::readFile(file);
    for (std::size_t i = bytes.size(); i < (8u << 20); ++i) bytes.push_back(static_cast<std::uint8_t>(i * 131 + 7));
    fixture::writeFile(file, bytes);
    static BackupStore backups(utf8FromPath(dir / "backups"));
    benchmark::RegisterBenchmark("copyFsyncRenameFloor/8MiB", copyFloorBenchmark, file, dir / "floor", false)
        ->UseRealTime();
    benchmark::RegisterBenchmark("copyFsyncRenameFloorFreshName/8MiB", copyFloorBenchmark, file, dir / "floor-fresh",
                                 true)
        ->UseRealTime();
    benchmark::RegisterBenchmark("saveCommandWithBackup/BALDUR.GAM/8MiB", saveCommandBenchmark, file,
                                 dir / "backups-command", false, false)
        ->UseRealTime();
    benchmark::RegisterBenchmark("saveCommandWithBackupRemovalsFinished/BALDUR.GAM/8MiB", saveCommandBenchmark, file,
                                 dir / "backups-command-finished", true, false)
        ->UseRealTime();
    benchmark::RegisterBenchmark("saveCommandWithBackupPrepared/BALDUR.GAM/8MiB", saveCommandBenchmark, file,
                                 dir / "backups-command-prepared", false, true)
        ->UseRealTime();
    benchmark::RegisterBenchmark("saveCommandWithBackupPreparedRemovalsFinished/BALDUR.GAM/8MiB", saveCommandBenchmark,
                                 file, dir / "backups-command-prepared-finished", true, true)
        ->UseRealTime();
    benchmark::RegisterBenchmark("saveWithoutBackup/BALDUR.GAM/8MiB", saveBenchmark, file, nullptr)->UseRealTime();
    benchmark::RegisterBenchmark("saveWithBackup/BALDUR.GAM/8MiB", saveBenchmark, file, &backups)->UseRealTime();
    // Where the time goes: the same backup without its flush to the disk (never done by the program).
    static BackupStore unflushed(utf8FromPath(dir / "backups-unflushed"));
    unflushed.setSync(false);
    benchmark::RegisterBenchmark("saveWithUnflushedBackup/BALDUR.GAM/8MiB", saveBenchmark, file, &unflushed)
        ->UseRealTime();
}
