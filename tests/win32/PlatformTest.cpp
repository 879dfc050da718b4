// The Win32 platform pieces: bitmaps found whatever their letter case, the Open dialog's start
// folder, and a web address the shell cannot open reported as a failure.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "platform/PathText.h"
#include "support/SaveBuilder.h"
#include "win32/Win32Platform.h"

namespace fs = std::filesystem;
using namespace gildmere;

TEST(Win32Bitmaps, LoadWhateverTheLetterCaseAndRefuseWhatIsNoBitmap) {
    fixture::TempDir dir;
    fixture::writeFile(dir.path() / "PORTRT1.BMP", fixture::makeBitmap(21, 33, 0x336699));
    fixture::writeFile(dir.path() / "notes.bmp", {'n', 'o', 't', ' ', 'a', ' ', 'b', 'm', 'p'});

    auto loaded = loadBitmapFile(utf8FromPath(dir.path() / "portrt1.bmp"));
    ASSERT_TRUE(loaded && *loaded);
    BITMAP info{};
    GetObjectW(loaded->get(), sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 21);
    EXPECT_EQ(std::abs(info.bmHeight), 33);

    const auto cleared = loadBitmapFile("");
    ASSERT_TRUE(cleared);
    EXPECT_FALSE(*cleared);
    EXPECT_FALSE(loadBitmapFile(utf8FromPath(dir.path() / "portrt2.bmp")));
    EXPECT_FALSE(loadBitmapFile(utf8FromPath(dir.path() / "notes.bmp")));
}

TEST(Win32Bitmaps, LoadFromAFolderNoCodePageHolds) {
    fixture::TempDir dir;
    const fs::path folder = dir.path() / pathFromUtf8("Partie \xC3\xA9t\xC3\xA9 \xCE\xA9 \xE5\xAD\x98");
    fs::create_directories(folder);
    fixture::writeFile(folder / "Portrt0.bmp", fixture::makeBitmap(4, 4, 0xFF0000));
    EXPECT_TRUE(loadBitmapFile(utf8FromPath(folder / "PORTRT0.BMP")).value_or(Bitmap()));
}

TEST(Win32OpenDialog, StartsInTheSaveFolderWhenItExists) {
    fixture::TempDir dir;
    const std::string folder = utf8FromPath(dir.path());
    EXPECT_EQ(openDialogFolder(folder), pathFromUtf8(folder).native());
    EXPECT_EQ(openDialogFolder("C:\\"), L"C:\\");
    EXPECT_EQ(openDialogFolder(folder + "\\no such folder"), L"");
    EXPECT_EQ(openDialogFolder(""), L"");
}

TEST(Win32UrlOpener, AnAddressNothingOpensIsAFailure) {
    Win32UrlOpener urls;
    EXPECT_FALSE(urls.openUrl("gildmere-no-such-scheme:nothing"));
}
