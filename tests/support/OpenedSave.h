#pragma once
// A synthetic save written to a temporary folder and opened with the real loader: what a test of
// reading and writing the character record starts from.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "roster/FileIO.h"
#include "roster/Loader.h"
#include "roster/Saver.h"
#include "support/SaveBuilder.h"

namespace gildmere::fixture {

struct OpenedSave {
    TempDir dir;
    SaveSpec content;
    std::filesystem::path file;
    std::vector<std::uint8_t> before;  // the file as written
    Roster roster;

    // The default save of `game` with `signature`, shaped further by `shape` (when given).
    OpenedSave(Game game, const char* signature, const std::function<void(SaveSpec&)>& shape = {}) {
        content = defaultSave(game);
        content.signature = signature;
        if (shape) shape(content);
        file = writeSaveFolder(dir.path(), content, false);
        before = readFile(file);
        const LoadResult loaded = loadSave(roster, nativeFileSystem(), file.string(), game);
        EXPECT_TRUE(loaded.ok) << loaded.error;
    }
    WriteResult save() { return writeSave(roster, nativeFileSystem(), roster.partyCP); }
};

}  // namespace gildmere::fixture
