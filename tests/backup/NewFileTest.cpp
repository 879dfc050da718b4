// A file written whole and renamed into place, when one of its steps fails: the file it was to
// replace is untouched, no temporary file is left, and the error is the failing step's reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backup/NewFile.h"
#include "platform/PathText.h"
#include "support/FaultyFileSystem.h"
#include "support/SaveBuilder.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using fixture::NewFileStep;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(utf8FromPath(e.path().filename()));
    return names;
}

TEST(NewFile, AFailingStepLeavesTheTargetAsItWasAndNoTemporaryFile) {
    const struct {
        NewFileStep step;
        const char* error;
    } rows[] = {
        {NewFileStep::None, ""},
        {NewFileStep::Create, "Permission denied"},
        {NewFileStep::Write, "No space left on device"},
        {NewFileStep::Sync, "Input/output error"},
        {NewFileStep::Rename, "Read-only file system"},
    };
    const Bytes old{1, 2, 3}, fresh{4, 5, 6, 7};
    for (const auto& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.step));
        fixture::TempDir dir;
        const fs::path target = dir.path() / "BALDUR.GAM";
        fixture::writeFile(target, old);
        fixture::FaultyFileSystem files{nativeFileSystem()};
        files.faults.failNewFile = 1;
        files.faults.newFileStep = r.step;
        files.faults.newFileError = r.error;

        bool ok = false;
        {
            NewFile file(files);
            ok = file.create(utf8FromPath(target)) && file.write(fresh) && file.commit();
            EXPECT_EQ(file.error(), r.error);
        }
        EXPECT_EQ(ok, r.step == NewFileStep::None);
        EXPECT_EQ(fixture::readFile(target), ok ? fresh : old);
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"BALDUR.GAM"});
        EXPECT_EQ(files.counts.newFiles, 1);
    }
}

// A name that is taken is said so, and the same file can then take another name.
TEST(NewFile, ATakenNameIsSaidSoAndAnotherNameCanFollow) {
    fixture::TempDir dir;
    fixture::writeFile(dir.path() / "one", {1});
    NewFile file;
    file.setReplace(false);
    ASSERT_TRUE(file.create(utf8FromPath(dir.path() / "one")));
    ASSERT_TRUE(file.write(Bytes{2}));
    EXPECT_FALSE(file.commit());
    EXPECT_TRUE(file.nameTaken());
    EXPECT_EQ(fixture::readFile(dir.path() / "one"), Bytes{1});
    ASSERT_TRUE(file.commitAs("two")) << file.error();
    EXPECT_FALSE(file.nameTaken());
    EXPECT_EQ(fixture::readFile(dir.path() / "two"), Bytes{2});
    EXPECT_EQ(namesIn(dir.path()).size(), 2u);
}

}  // namespace
}  // namespace gildmere
