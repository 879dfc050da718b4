// Loading and saving read and write each field where it lies, so an 8 KiB save and a 256 MiB one
// should take the same time. The big one is sparse: built small, then stretched with resize_file.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "roster/FileIO.h"
#include "roster/Loader.h"
#include "roster/Saver.h"
#include "support/SaveBuilder.h"

namespace {

using namespace gildmere;
namespace fs = std::filesystem;

fs::path makeSave(const fs::path& dir, Game game, std::uintmax_t size) {
    const auto file = fixture::writeSaveFolder(dir / (std::string(layoutOf(game).id) + "-" + std::to_string(size)),
                                               fixture::defaultSave(game), false);
    fs::resize_file(file, size);
    return file;
}

// Bytes the file really takes on the disk, or -1 where the system does not say.
double diskBytes(const fs::path& file) {
#ifndef _WIN32
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) return static_cast<double>(st.st_blocks) * 512;
#endif
    (void)file;
    return -1;
}

void loadBenchmark(benchmark::State& state, const fs::path& file, Game game) {
    Roster roster;  // reused, as the editor reuses its roster for every Open
    for (auto _ : state) {
        const LoadResult result = loadSave(roster, nativeFileSystem(), file.string(), game);
        if (!result.ok) {
            state.SkipWithError(result.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(roster);
    }
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
    state.counters["disk_bytes"] = diskBytes(file);
    state.counters["reads"] = static_cast<double>(roster.read.log.size());
}

// One changed field saved: the checks of every byte read at Open, one write and one fsync. Each
// round opens the file again first (untimed), as the editor needs a fresh Open after a save.
void saveBenchmark(benchmark::State& state, const fs::path& file, Game game) {
    Roster roster;
    const CreField& strength = kCreFields[fieldIndex("pcStr")];
    for (auto _ : state) {
        state.PauseTiming();
        loadSave(roster, nativeFileSystem(), file.string(), game);
        setFieldValue(roster, strength, 0, fieldValue(roster, strength, 0) == 18 ? 17 : 18);
        state.ResumeTiming();
        const WriteResult result = writeSave(roster, nativeFileSystem(), roster.partyCP);
        if (!result.ok()) {
            state.SkipWithError(result.reason.c_str());
            break;
        }
    }
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
    state.counters["disk_bytes"] = diskBytes(file);
}

}  // namespace

// BackupBench.cpp
void registerBackupBenchmarks(const std::filesystem::path& dir);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    fixture::TempDir dir;
    const struct {
        const char* label;
        std::uintmax_t size;
    } sizes[] = {{"8KiB", 8u << 10}, {"256MiB", 256u << 20}};
    for (Game game : {Game::BaldursGate, Game::IcewindDale}) {
        for (const auto& s : sizes) {
            const auto file = makeSave(dir.path(), game, s.size);
            const std::string name = "loadSave/" + std::string(layoutOf(game).saveName) + "/" + s.label;
            benchmark::RegisterBenchmark(name.c_str(), loadBenchmark, file, game);
            const std::string saveName = "writeSave/" + std::string(layoutOf(game).saveName) + "/" + s.label;
            benchmark::RegisterBenchmark(saveName.c_str(), saveBenchmark, file, game);
        }
    }
    registerBackupBenchmarks(dir.path());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
