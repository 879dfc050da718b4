// The Wine prefix's registry file, read the way RegQueryValueExA answers.

#include <gtest/gtest.h>

#include <fstream>
#ifndef _WIN32
#include <sys/stat.h>
#endif
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "support/SaveBuilder.h"

namespace gildmere {
namespace {

// The key as a caller passes it, with single backslashes once C++ has read the literal. The
// section constants below hold the same path as the registry file spells it, with each backslash
// doubled.
constexpr std::string_view kBG = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\BGMain.exe";
constexpr std::string_view kIWD = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IDMain.exe";
const std::string kBGSection =
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\BGMain.exe] 1797107894\n";
const std::string kIWDSection =
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\IDMain.exe] 1797107894\n";

// What one lookup gave. When the key does not open, only rc is set, so data stays empty and size
// stays 0.
struct Answer {
    long rc = -1;
    std::string data;  // the bytes written, terminating zero included
    std::uint32_t size = 0;
};

// Googletest builds a new fixture for each test, so each one writes its registry text into a
// temporary directory of its own.
class WineRegistryTest : public testing::Test {
protected:
    // The unnamed stream is destroyed at the end of its statement, which flushes and closes the
    // file before wineRegistry gets its path. A second call in the same test overwrites the first
    // text.
    std::unique_ptr<Registry> load(const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
        return wineRegistry(file.string());
    }
    // Puts the header in front of the sections. It has no #arch line, so a test of the 64-bit view
    // must write its own header.
    static std::string regText(std::string body) {
        return "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n" + body;
    }

    // Runs one whole open, query and close. The size goes in as the buffer's capacity and comes
    // back as the bytes written, or as the bytes needed when the answer is kRegMoreData.
    static Answer query(Registry& registry, std::string_view subKey, std::string_view value = "Path",
                        std::uint32_t bufferSize = 256) {
        Answer a;
        RegKey key = 0;
        if ((a.rc = registry.openKey(subKey, key)) != kRegOk) return a;
        // Filled with spaces so that a test can tell whether a refused query wrote anything.
        std::string buffer(bufferSize, ' ');
        a.size = bufferSize;
        a.rc = registry.queryValue(key, value, buffer.data(), a.size);
        if (a.rc == kRegOk) a.data = buffer.substr(0, a.size);
        if (a.rc == kRegMoreData) a.data = buffer;  // untouched
        EXPECT_EQ(registry.closeKey(key), kRegOk);
        return a;
    }
    // Adds a real zero character. A zero typed at the end of a plain literal would be lost,
    // because the conversion to std::string stops at the first one.
    static std::string z(std::string text) { return text + '\0'; }

    fixture::TempDir dir;
    // Must stay declared after dir, since members are initialized in order of declaration and this
    // one uses dir.path().
    std::filesystem::path file = dir.path() / "system.reg";
};

TEST_F(WineRegistryTest, ReadsBothGamesKeys) {
    auto registry = load(regText(kBGSection + "#time=1d8f0e3c1a2b3c4\n\"Path\"=\"C:\\\\Games\\\\BG\\\\\"\n\n" +
                                 kIWDSection + "@=\"C:\\\\IWD\\\\IDMain.exe\"\n\"Path\"=\"D:\\\\IWD\"\n"));
    const Answer bg = query(*registry, kBG);
    EXPECT_EQ(bg.rc, kRegOk);
    EXPECT_EQ(bg.data, z("C:\\Games\\BG\\"));
    // Twelve characters of path and the terminating zero.
    EXPECT_EQ(bg.size, 13u);
    EXPECT_EQ(query(*registry, kIWD).data, z("D:\\IWD"));
    // An empty value name asks for the key's default value, which the file writes as @.
    EXPECT_EQ(query(*registry, kIWD, "").data, z("C:\\IWD\\IDMain.exe"));
}

TEST_F(WineRegistryTest, KeyAndValueNamesIgnoreLetterCase) {
    auto registry = load(regText(kBGSection + "\"PATH\"=\"C:\\\\BG\"\n"));
    EXPECT_EQ(query(*registry, "SOFTWARE\\microsoft\\WINDOWS\\currentversion\\app paths\\bgmain.EXE", "path").data,
              z("C:\\BG"));
}

TEST_F(WineRegistryTest, KeyWithoutPathOpensButHasNoValue) {
    // The stored name only begins with the one asked for, so a match by prefix would wrongly find
    // it.
    auto registry = load(regText(kBGSection + "\"Pathname\"=\"C:\\\\BG\"\n"));
    RegKey key = 0;
    ASSERT_EQ(registry->openKey(kBG, key), kRegOk);
    char buffer[256];
    std::uint32_t size = sizeof buffer;
    EXPECT_EQ(registry->queryValue(key, "Path", buffer, size), kRegNotFound);
    EXPECT_EQ(registry->closeKey(key), kRegOk);
    // The first close ends the handle's life: closing it again or querying through it gives an
    // error code.
    EXPECT_EQ(registry->closeKey(key), kRegInvalidHandle);
    EXPECT_EQ(registry->queryValue(key, "Path", buffer, size), kRegInvalidHandle);
}

TEST_F(WineRegistryTest, AValueMustFitTheBufferWithItsTerminatingZero) {
    // The limit from both sides with the default buffer of 256: 255 characters and the zero fill
    // it exactly, while 256 characters need 257 bytes and are refused.
    auto registry = load(regText(kBGSection + "\"Path\"=\"" + std::string(255, 'a') + "\"\n" + kIWDSection +
                                 "\"Path\"=\"" + std::string(256, 'b') + "\"\n"));
    const Answer fits = query(*registry, kBG);
    EXPECT_EQ(fits.rc, kRegOk);
    EXPECT_EQ(fits.size, 256u);
    const Answer tooLong = query(*registry, kIWD);
    EXPECT_EQ(tooLong.rc, kRegMoreData);
    EXPECT_EQ(tooLong.size, 257u);
    EXPECT_EQ(tooLong.data, std::string(256, ' '));
}

TEST_F(WineRegistryTest, UnescapesNamesAndStringsAsWineWritesThem) {
    struct Case {
        const char* stored;  // the value's data as it stands in the file
        std::string expected;
    };
    // Expected values wrapped in z end in one zero. The dword comes back as four bytes, lowest
    // first, and the plain hex value as its two bytes with no zero added.
    const std::vector<Case> cases = {
        {R"("C:\\Games\\\"Quoted\"\\")", z("C:\\Games\\\"Quoted\"\\")},
        {R"(str(2):"%ProgramFiles%\\Black Isle\\BG")", z("%ProgramFiles%\\Black Isle\\BG")},
        {R"("C:\\Caf\xe9\\")", z("C:\\Caf\xE9\\")},  // a UTF-16 unit, into the ANSI code page
        {R"("C:\\\x20ac\\")", z("C:\\\x80\\")},      // the euro sign is 0x80 in Windows-1252
        {R"("C:\\\x4e2d")", z("C:\\?")},             // no ANSI byte for it
        {R"("tab\there\101")", z("tab\there\x41")},  // C and octal escapes
        {R"(hex(2):43,00,3a,00,5c,00,\
  42,00,47,00,00,00)",
         z("C:\\BG")},                                        // a string kept as UTF-16 bytes, over two lines
        {R"(dword:00000041)", std::string("\x41\0\0\0", 4)},  // taken as bytes whatever the type
        {R"(hex:43,3a)", "C:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Names are escaped too: the file holds \[b\] in the key and \" in the value name, and the
        // query below uses the plain forms.
        auto registry = load(regText("[Software\\\\A\\[b\\]] 1\n\"P\\\"ath\"=" + std::string(c.stored) + "\n"));
        EXPECT_EQ(query(*registry, "Software\\A[b]", "P\"ath").data, c.expected);
    }
}

TEST_F(WineRegistryTest, AMissingOrForeignFileHasNoKeys) {
    EXPECT_EQ(query(*wineRegistry((dir.path() / "none.reg").string()), kBG).rc, kRegNotFound);
    // The section and value are well formed here, so the different first line alone makes the file
    // count as having no keys.
    EXPECT_EQ(query(*load("REGEDIT4\n\n" + kBGSection + "\"Path\"=\"C:\\\\BG\"\n"), kBG).rc, kRegNotFound);
    EXPECT_EQ(query(*wineRegistry(""), kBG).rc, kRegNotFound);
}

// A strange prefix is one without a registry: a folder or a fifo named system.reg must neither
// abort nor block the start.
TEST_F(WineRegistryTest, ASystemRegThatIsNotARegularFileHasNoKeys) {
    std::filesystem::create_directory(file);
    EXPECT_EQ(query(*wineRegistry(file.string()), kBG).rc, kRegNotFound);
#ifndef _WIN32
    // Nothing ever writes to this fifo, so a plain blocking open for reading would hang the test
    // instead of failing it.
    const auto fifo = dir.path() / "fifo.reg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(query(*wineRegistry(fifo.string()), kBG).rc, kRegNotFound);
#endif
}

// A binary value continued over 200,000 lines is joined in one pass and read whole; the next
// value after it is still found.
TEST_F(WineRegistryTest, AValueContinuedOverManyLinesIsReadWhole) {
    // The blob has one byte on its first line, 199,999 in the loop and one on the last, 200,001 in
    // all, which is the kLines + 1 used for the buffer and the expected size.
    constexpr int kLines = 200000;
    std::string body = kBGSection + "\"Blob\"=hex:00,\\\n";
    body.reserve(body.size() + kLines * 8);
    for (int i = 1; i < kLines; ++i) body += "  2a,\\\n";
    body += "  ff\n\"Path\"=\"C:\\\\BG\"\n";
    auto registry = load(regText(body));
    const Answer blob = query(*registry, kBG, "Blob", kLines + 1);
    ASSERT_EQ(blob.rc, kRegOk);
    // Has to stop the test on a mismatch, because the checks below index into the data and take
    // its first and last bytes.
    ASSERT_EQ(blob.size, static_cast<std::uint32_t>(kLines + 1));
    EXPECT_EQ(blob.data.front(), '\0');
    EXPECT_EQ(blob.data[kLines / 2], '\x2a');
    EXPECT_EQ(blob.data.back(), '\xff');
    EXPECT_EQ(query(*registry, kBG).data, z("C:\\BG"));
}

TEST_F(WineRegistryTest, ABrokenLineIsSkipped) {
    // One value lacks its closing quote and the other has a bad hex digit. Finding Other shows
    // that the damage ends with its own line and the key still opens.
    auto registry =
        load(regText(kBGSection + "\"Path\"=\"C:\\\\unclosed\n\"Other\"=\"x\"\n" + kIWDSection + "\"Path\"=hex:4x\n"));
    EXPECT_EQ(query(*registry, kBG).rc, kRegNotFound);
    EXPECT_EQ(query(*registry, kBG, "Other").data, z("x"));
    EXPECT_EQ(query(*registry, kIWD).rc, kRegNotFound);
}

// In a 64-bit prefix the 32-bit games' installers wrote under Wow6432Node.
TEST_F(WineRegistryTest, FindsThirtyTwoBitKeysOfASixtyFourBitPrefix) {
    const std::string wow =
        "[Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\BGMain.exe] 1\n"
        "\"Path\"=\"C:\\\\BG32\"\n";
    // The #arch line turns on the second view. BGMain.exe exists only under Wow6432Node and
    // IDMain.exe only under the plain path, yet both are found by the plain name.
    auto registry = load("WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n" + wow +
                         kIWDSection + "\"Path\"=\"C:\\\\IWD64\"\n");
    EXPECT_EQ(query(*registry, kBG).data, z("C:\\BG32"));
    EXPECT_EQ(query(*registry, kIWD).data, z("C:\\IWD64"));
    // A 32-bit prefix has no such view.
    EXPECT_EQ(query(*load(regText(wow)), kBG).rc, kRegNotFound);
}

// Discovery keeps only the App Paths keys; they answer as before, in both views, whatever the
// letter case of their names, and every other key is gone.
TEST_F(WineRegistryTest, KeepsOnlyTheKeysAskedFor) {
    // The sections cover a lower-case App Paths key, one in the 32-bit view, an unrelated key, and
    // one that shares only the tail of the path.
    std::ofstream(file, std::ios::binary)
        << "WINE REGISTRY Version 2\n#arch=win64\n\n"
           "[Software\\\\Wine] 1\n\"Path\"=\"C:\\\\wine\"\n\n"
           "[software\\\\microsoft\\\\windows\\\\currentversion\\\\app paths\\\\BGMain.exe] 1\n"
           "\"Path\"=\"C:\\\\BG\"\n\n"
           "[Software\\\\Other\\\\App Paths\\\\IDMain.exe] 1\n\"Path\"=\"C:\\\\no\"\n\n"
           "[Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\IDMain.exe] 1\n"
           "\"Path\"=\"C:\\\\IWD\"\n";
    auto registry = wineRegistry(file.string(), appPathsKeys());
    EXPECT_EQ(query(*registry, kBG).data, z("C:\\BG"));
    EXPECT_EQ(query(*registry, kIWD).data, z("C:\\IWD"));
    EXPECT_EQ(query(*registry, "Software\\Wine").rc, kRegNotFound);
    EXPECT_EQ(query(*registry, "Software\\Other\\App Paths\\IDMain.exe").rc, kRegNotFound);
    // Without the filter the same file does yield this key, so its absence above comes from the
    // filter and not from a parsing failure.
    EXPECT_EQ(query(*wineRegistry(file.string()), "Software\\Wine").data, z("C:\\wine"));
}

// Whether a section is kept is told from the start of its header where that is plain; a name
// escaped before or after the part asked for is kept as the name it spells.
TEST_F(WineRegistryTest, KeepsKeysWhoseNamesAreEscapedWhereverTheEscapeIs) {
    std::ofstream(file, std::ios::binary)
        << "WINE REGISTRY Version 2\n\n"
           "[So\\x0066tware\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\BGMain.exe] 1\n"
           "\"Path\"=\"C:\\\\BG\"\n\n"
           "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\ID\\x004dain.exe] 1\n"
           "\"Path\"=\"C:\\\\IWD\"\n\n"
           "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Path] 1\n\"Path\"=\"C:\\\\no\"\n";
    auto registry = wineRegistry(file.string(), appPathsKeys());
    EXPECT_EQ(query(*registry, kBG).data, z("C:\\BG"));
    EXPECT_EQ(query(*registry, kIWD).data, z("C:\\IWD"));
    EXPECT_EQ(query(*registry, "Software\\Microsoft\\Windows\\CurrentVersion\\App Path").rc, kRegNotFound);
}

}  // namespace
}  // namespace gildmere
