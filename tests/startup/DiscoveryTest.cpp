// Installation discovery: the two App Paths keys, read through a registry that answers like the
// ANSI Win32 functions, and the two messages.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "startup/Commands.h"
#include "support/SaveBuilder.h"

namespace gildmere {
namespace {

constexpr std::string_view kBG = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\BGMain.exe";
constexpr std::string_view kIWD = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IDMain.exe";
const std::string kBlanks(256, ' ');

// Registry calls and message boxes in the order they happen.
using Log = std::vector<std::string>;

struct LoggedMessages : Messages {
    explicit LoggedMessages(Log& log) : log(log) {}
    void show(std::string_view text) override { log.push_back("message " + std::string(text)); }
    Log& log;
};

struct FakeKey {
    std::optional<std::string> path;  // the "Path" value; none: the key has no such value
    bool closeFails = false;
};

// Keys by path; RegKey n is the n-th key opened.
struct FakeRegistry : Registry {
    explicit FakeRegistry(Log& log) : log(log) {}
    long openKey(std::string_view subKey, RegKey& key) override {
        const std::string name = subKey == kBG ? "BG" : subKey == kIWD ? "IWD" : std::string(subKey);
        log.push_back("open " + name);
        if (!keys.contains(name)) return kRegNotFound;
        opened.push_back(name);
        key = opened.size();
        return kRegOk;
    }
    long queryValue(RegKey key, std::string_view valueName, char* buffer, std::uint32_t& size) override {
        const FakeKey& k = keys.at(opened.at(key - 1));
        log.push_back("query " + opened.at(key - 1) + " " + std::string(valueName));
        if (valueName != "Path" || !k.path) return kRegNotFound;
        const std::string data = *k.path + '\0';
        if (data.size() > size) {
            size = static_cast<std::uint32_t>(data.size());
            return kRegMoreData;
        }
        std::memcpy(buffer, data.data(), data.size());
        size = static_cast<std::uint32_t>(data.size());
        return kRegOk;
    }
    long closeKey(RegKey key) override {
        log.push_back("close " + opened.at(key - 1));
        return keys.at(opened.at(key - 1)).closeFails ? 1 : kRegOk;
    }
    std::map<std::string, FakeKey> keys;
    std::vector<std::string> opened;
    Log& log;
};

struct Case {
    const char* what;
    std::map<std::string, FakeKey> keys;
    bool result;
    std::string bgPath;
    std::string iwdPath;
    Log log;
};

TEST(FindGamePaths, ReadsBothKeysInOrderAndSaysWhatFailed) {
    const std::string longValue(255, 'x');
    const std::vector<Case> cases = {
        {"neither game installed", {}, true, "C:\\", "C:\\", {"open BG", "open IWD"}},
        {"only Icewind Dale",
         {{"IWD", {"D:\\Games\\IWD"}}},
         true,
         "C:\\",
         "D:\\Games\\IWD",
         {"open BG", "open IWD", "query IWD Path", "close IWD"}},
        {"both, a trailing backslash kept and none added",
         {{"BG", {"C:\\Games\\BG\\"}}, {"IWD", {"C:\\Games\\IWD"}}},
         true,
         "C:\\Games\\BG\\",
         "C:\\Games\\IWD",
         {"open BG", "query BG Path", "close BG", "open IWD", "query IWD Path", "close IWD"}},
        // A key without a usable Path stands for a game not installed: no message, no blanks.
        {"Baldur's Gate key without Path",
         {{"BG", {}}, {"IWD", {"D:\\IWD\\"}}},
         true,
         "C:\\",
         "D:\\IWD\\",
         {"open BG", "query BG Path", "close BG", "open IWD", "query IWD Path", "close IWD"}},
        {"both keys without Path",
         {{"BG", {}}, {"IWD", {}}},
         true,
         "C:\\",
         "C:\\",
         {"open BG", "query BG Path", "close BG", "open IWD", "query IWD Path", "close IWD"}},
        {"an empty Path", {{"BG", {""}}}, true, "C:\\", "C:\\", {"open BG", "query BG Path", "close BG", "open IWD"}},
        {"255 characters fit the buffer",
         {{"BG", {longValue}}},
         true,
         longValue,
         "C:\\",
         {"open BG", "query BG Path", "close BG", "open IWD"}},
        {"256 characters do not",
         {{"BG", {longValue + "y"}}},
         true,
         "C:\\",
         "C:\\",
         {"open BG", "query BG Path", "close BG", "open IWD"}},
        {"closing the Baldur's Gate key fails: Icewind Dale is not read",
         {{"BG", {"C:\\BG", true}}, {"IWD", {"C:\\IWD"}}},
         false,
         "C:\\BG",
         "",
         {"open BG", "query BG Path", "close BG", "message Error closing key."}},
        {"closing the Icewind Dale key fails",
         {{"IWD", {"C:\\IWD", true}}},
         false,
         "C:\\",
         "C:\\IWD",
         {"open BG", "open IWD", "query IWD Path", "close IWD", "message Error closing key."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        FakeRegistry registry(log);
        registry.keys = c.keys;
        LoggedMessages messages(log);
        Roster r;
        EXPECT_EQ(FindGamePaths(r, registry, messages), c.result);
        EXPECT_EQ(r.BGPath, c.bgPath);
        EXPECT_EQ(r.IWDPath, c.iwdPath);
        EXPECT_EQ(log, c.log);
    }
}

TEST(FindGamePaths, ValueOfNoBytesIsNotInstalled) {
    struct ZeroSize : Registry {
        long openKey(std::string_view, RegKey& key) override { return key = 1, kRegOk; }
        long queryValue(RegKey, std::string_view, char*, std::uint32_t& size) override { return size = 0, kRegOk; }
        long closeKey(RegKey) override { return kRegOk; }
    } registry;
    Log log;
    LoggedMessages messages(log);
    Roster r;
    EXPECT_TRUE(FindGamePaths(r, registry, messages));
    EXPECT_EQ(r.BGPath, "C:\\");
    EXPECT_TRUE(log.empty());
}

// The same through the Wine prefix's registry file, as the program runs on Linux.
TEST(FindGamePaths, ReadsAWinePrefix) {
    fixture::TempDir dir;
    const auto reg = dir.path() / "system.reg";
    std::ofstream(reg)
        << "WINE REGISTRY Version 2\n"
           ";; All keys relative to \\\\Machine\n\n"
           "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\BGMain.exe] 1797107894\n"
           "#time=1d8f0e3c1a2b3c4\n"
           "\"Path\"=\"" +
               std::string(256, 'a') +
               "\"\n\n"
               "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\IDMain.exe] 1797107894\n"
               "\"Path\"=\"C:\\\\Program Files\\\\Black Isle\\\\IWD\\\\\"\n";
    Log log;
    LoggedMessages messages(log);
    Roster r;
    const auto registry = wineRegistry(reg.string());
    EXPECT_TRUE(FindGamePaths(r, *registry, messages));
    EXPECT_EQ(r.BGPath, "C:\\");
    EXPECT_EQ(r.IWDPath, "C:\\Program Files\\Black Isle\\IWD\\");
    EXPECT_TRUE(log.empty());
}

// Baldur's Gate's save folder; Icewind Dale's when Baldur's Gate was not found; "C:\" for none.
TEST(OpenStartFolder, IsASaveFolderUnlessNoGameWasFound) {
    const struct {
        std::string bgPath, iwdPath, expected;
    } cases[] = {
        {"C:\\", "C:\\", "C:\\"},
        {"C:\\Games\\BG\\", "C:\\", "C:\\Games\\BG\\save"},
        {"C:\\Games\\BG", "C:\\", "C:\\Games\\BG\\save"},  // a separator where the value has none
        {"C:/Games/BG/", "C:\\", "C:/Games/BG/save"},
        {"C:\\Games\\BG", "D:\\IWD", "C:\\Games\\BG\\save"},
        {"C:\\", "D:\\IWD", "D:\\IWD\\mpsave"},
        {"C:\\", "D:\\IWD\\", "D:\\IWD\\mpsave"},
        {"c:\\", "D:\\IWD", "c:\\save"},  // the comparison heeds letter case
        {kBlanks, "C:\\", kBlanks + "\\save"},
    };
    for (const auto& c : cases) {
        Roster r;
        r.BGPath = c.bgPath;
        r.IWDPath = c.iwdPath;
        EXPECT_EQ(openStartFolder(r), c.expected) << c.bgPath << " | " << c.iwdPath;
    }
}

}  // namespace
}  // namespace gildmere
