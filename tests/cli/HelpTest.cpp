// gildmere-cli --version and the help texts: printed on stdout with exit code 0, built from the
// command list and the field table so that nothing added to either goes undocumented.

#include <gtest/gtest.h>

#include "GildmereBuildInfo.h"
#include "cli/RunCli.h"
#include "roster/Layout.h"
#include "support/SaveBuilder.h"

namespace gildmere {
namespace {

using clitest::Outcome;

Outcome cli(const std::vector<std::string>& args) {
    fixture::TempDir scratch;
    return clitest::runProgram(GILDMERE_CLI, args, scratch.path());
}

TEST(CliHelp, VersionIsTheBuildsVersion) {
    const Outcome run = cli({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "gildmere-cli " GILDMERE_VERSION "\n");
    EXPECT_EQ(run.err, "");
}

TEST(CliHelp, EachHelpNamesWhatItMust) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> mentions;
        bool fields;  // every field of the table, with the slots
    };
    const std::vector<Case> cases = {
        {{"--help"}, {"usage: gildmere-cli show PATH", "gildmere-cli set PATH", "--version", "Commands:"}, false},
        {{"-h"}, {"usage: gildmere-cli show PATH"}, false},
        {{"show", "--help"}, {"usage: gildmere-cli show PATH [--game DIR]\n", "JSON", "partyCP", "knownSpells"}, true},
        {{"set", "--help"},
         {"usage: gildmere-cli set PATH [--dry-run] [--game DIR] ASSIGNMENT...\n", "2.pcStr=18", "gold=N"},
         true},
        {{"set", "-h"}, {"--dry-run"}, true},
        {{"backups", "--help"}, {"usage: gildmere-cli backups PATH\n", "ISO 8601"}, false},
        {{"restore", "--help"}, {"usage: gildmere-cli restore PATH ID\n", "backed up first"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
        const Outcome run = cli(c.args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        for (const std::string& text : c.mentions) EXPECT_NE(run.out.find(text), std::string::npos) << text;
        // The exit codes, one per line.
        for (const char* code : {"\n  0  ", "\n  1  ", "\n  2  ", "\n  3  ", "\n  4  ", "\n  5  "})
            EXPECT_NE(run.out.find(code), std::string::npos) << code;
        if (!c.fields) continue;
        EXPECT_NE(run.out.find("Slots are 0 to 5"), std::string::npos);
        for (const CreField& f : kCreFields) {
            const std::string line = "\n  " + std::string(f.rosterName) + " ";
            const auto at = run.out.find(line);
            ASSERT_NE(at, std::string::npos) << f.rosterName;
            const std::string rest = run.out.substr(at + 1, run.out.find('\n', at + 1) - at - 1);
            // Experience is unsigned in the file; the kit, read-only, shows whatever the dword holds.
            const char* range = f.isAbility() && f.editable() ? "3 to 25"
                                : f.rosterName == "pcStrEx"   ? "0 to 100"
                                : f.rosterName == "pcKit"     ? "-2147483648 to 2147483647"
                                : f.type == ValueType::U8     ? "0 to 255"
                                : f.type == ValueType::I16    ? "-32768 to 32767"
                                                              : "0 to 2147483647";
            EXPECT_NE(rest.find(range), std::string::npos) << rest;
            if (!f.editable()) {
                EXPECT_NE(rest.find("read-only"), std::string::npos) << rest;
            }
        }
    }
}

// Help is asked for alone: with other arguments it is no help request, and a mistake is still one.
TEST(CliHelp, MistakesStillGiveTheUsageAndCodeTwo) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{}, {"frobnicate"}, {"show"}, {"set", "--help", "x"}}) {
        const Outcome run = cli(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: gildmere-cli show PATH"), std::string::npos);
    }
}

}  // namespace
}  // namespace gildmere
