// A Save with its backup against the same Save without one, for an 8 MiB save whose every byte is
// on the disk (not sparse): the backup reads and copies the whole file and flushes it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "backup/BackupStore.h"
#include "platform/PathText.h"
#include "roster/FileIO.h"
#include "roster/Loader.h"
#include "roster/Saver.h"
#include "support/SaveBuilder.h"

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
    }
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
}

}  // namespace

void registerBackupBenchmarks(const fs::path& dir) {
    // The save as built, then filled with non-zero bytes up to 8 MiB.
    const fs::path file = fixture::writeSaveFolder(dir / "backup-8MiB", fixture::defaultSave(Game::BaldursGate), false);
    auto bytes = fixture::readFile(file);
    for (std::size_t i = bytes.size(); i < (8u << 20); ++i) bytes.push_back(static_cast<std::uint8_t>(i * 131 + 7));
    fixture::writeFile(file, bytes);
    static BackupStore backups(utf8FromPath(dir / "backups"));
    benchmark::RegisterBenchmark("saveWithoutBackup/BALDUR.GAM/8MiB", saveBenchmark, file, nullptr)->UseRealTime();
    benchmark::RegisterBenchmark("saveWithBackup/BALDUR.GAM/8MiB", saveBenchmark, file, &backups)->UseRealTime();
    // Where the time goes: the same backup without its flush to the disk (never done by the program).
    static BackupStore unflushed(utf8FromPath(dir / "backups-unflushed"));
    unflushed.setSync(false);
    benchmark::RegisterBenchmark("saveWithUnflushedBackup/BALDUR.GAM/8MiB", saveBenchmark, file, &unflushed)
        ->UseRealTime();
}
