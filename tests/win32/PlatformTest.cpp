// The Win32 platform pieces: bitmaps found whatever their letter case, the Open dialog's start
// folder, the save folders the system names, paths beyond 260 characters, and a web address the
// shell cannot open reported as a failure.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/PathText.h"
#include "platform/WindowsSaveSources.h"
#include "roster/FileIO.h"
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

// The places the system names, set up in this prefix for the test and removed afterwards: a GOG
// install in its registry key, a Steam folder in HKCU, an Enhanced Edition's folder in Documents.
TEST(Win32SaveFolders, FindsWhatTheSystemNames) {
    fixture::TempDir dir;
    const fs::path gog = dir.path() / "GOG Games" / "Baldur's Gate 2";
    fs::create_directories(gog / "save" / "000000001-Quick Save");
    fixture::writeFile(gog / "save" / "000000001-Quick Save" / "BALDUR.GAM", {'G', 'A', 'M', 'E'});
    const fs::path steam = dir.path() / "Steam";
    fs::create_directories(steam / "steamapps" / "common" / "Icewind Dale" / "mpsave");

    const wchar_t* gogKey = L"SOFTWARE\\GOG.com\\Games\\1999999999";
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, gogKey, 0, nullptr, 0, KEY_WRITE | KEY_WOW64_32KEY, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    auto setText = [](HKEY k, const wchar_t* name, const std::wstring& value) {
        RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    };
    setText(key, L"path", gog.wstring());
    setText(key, L"gameName", L"Baldur's Gate 2 Complete");
    RegCloseKey(key);
    HKEY valve = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", 0, nullptr, 0, KEY_WRITE, nullptr, &valve,
                              nullptr),
              ERROR_SUCCESS);
    setText(valve, L"SteamPath", steam.wstring());
    RegCloseKey(valve);

    const SaveSearchRoots roots = windowsSaveSearchRoots();
    ASSERT_FALSE(roots.documents.empty());
    const fs::path enhanced = roots.documents / "Icewind Dale - Enhanced Edition";
    const bool made = fs::create_directories(enhanced / "save");
    std::vector<std::string> labels;
    for (const SaveFolder& f : findSaveFolders(roots)) labels.push_back(f.label + (f.holdsSaves ? " | saves" : ""));

    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, gogKey, KEY_WOW64_32KEY, 0);
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Valve\\Steam");
    if (made) fs::remove_all(enhanced);

    EXPECT_EQ(labels,
              (std::vector<std::string>{"BG2 save - GOG | saves", "IWD mpsave - Steam", "IWD:EE save - Documents"}));
}

// A save deeper than 260 characters opens; a folder named like a save is reported as a folder.
TEST(Win32Files, LongPathsOpenAndAFolderIsSaidToBeOne) {
    fixture::TempDir dir;
    std::wstring deep = fs::absolute(dir.path()).native();
    std::replace(deep.begin(), deep.end(), L'/', L'\\');
    std::vector<std::wstring> folders;
    while (deep.size() < 300) {
        deep += L"\\" + std::wstring(40, L'd');
        folders.push_back(L"\\\\?\\" + deep);
        ASSERT_TRUE(CreateDirectoryW(folders.back().c_str(), nullptr)) << GetLastError();
    }
    const std::wstring file = deep + L"\\BALDUR.GAM";
    EXPECT_EQ(longPathForm(file), L"\\\\?\\" + file);
    EXPECT_EQ(longPathForm(L"C:\\short\\BALDUR.GAM"), L"C:\\short\\BALDUR.GAM");
    HANDLE h = CreateFileW((L"\\\\?\\" + file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(h, "GAMEV1.1", 8, &written, nullptr);
    CloseHandle(h);

    std::string error;
    auto opened = nativeFileSystem().open(utf8FromWide(file), OpenMode::Read, error);
    ASSERT_TRUE(opened) << error;
    EXPECT_EQ(opened->stamp().size, 8);
    opened->close();
    DeleteFileW((L"\\\\?\\" + file).c_str());
    for (auto f = folders.rbegin(); f != folders.rend(); ++f) RemoveDirectoryW(f->c_str());

    fs::create_directories(dir.path() / "Folder" / "BALDUR.GAM");
    EXPECT_FALSE(nativeFileSystem().open(utf8FromPath(dir.path() / "Folder" / "BALDUR.GAM"), OpenMode::Read, error));
    EXPECT_EQ(error, "Is a folder, not a file");
}
