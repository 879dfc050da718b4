// A removal whose storage is given back later: the name is gone as soon as remove() returns, a
// link goes without its target, a pipe without anyone blocking on it, and a name already gone
// counts as removed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backup/LateRemoval.h"
#include "platform/PathText.h"
#include "support/SaveBuilder.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace gildmere {
namespace {

namespace fs = std::filesystem;

TEST(LateRemoval, TheNameIsGoneAtOnceAndNothingBeyondItIsTouched) {
    fixture::TempDir dir;
    const fs::path target = dir.path() / "target";
    std::ofstream(target) << "kept";
    enum class Kind { File, Link, Pipe, Missing };
    const struct {
        const char* name;
        Kind kind;
    } rows[] = {{"backup", Kind::File}, {"link", Kind::Link}, {"pipe", Kind::Pipe}, {"gone", Kind::Missing}};
    LateRemoval removals;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path path = dir.path() / row.name;
#ifdef _WIN32
        // Links and pipes need rights or calls of their own there.
        if (row.kind == Kind::Link || row.kind == Kind::Pipe) continue;
#endif
        switch (row.kind) {
            case Kind::File:
                std::ofstream(path, std::ios::binary) << std::string(3u << 20, 'x');
                break;
            case Kind::Link:
                fs::create_symlink(target, path);
                break;
            case Kind::Pipe:
#ifndef _WIN32
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
#endif
                break;
            case Kind::Missing:
                break;
        }
        std::string reason;
        EXPECT_TRUE(removals.remove(utf8FromPath(path), reason)) << reason;
        std::error_code ec;
        EXPECT_FALSE(fs::exists(fs::symlink_status(path, ec)));
    }
    removals.wait();
    std::ifstream in(target);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(fs::file_size(target), 4u);
}

}  // namespace
}  // namespace gildmere
