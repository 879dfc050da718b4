// The demo saves in examples/: the inspector shows them whole, and they are exactly what
// gildmere-make-fixtures writes today.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/RunCli.h"
#include "platform/TextCodec.h"
#include "support/SaveBuilder.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using fixture::TempDir;

const fs::path kExamples = GILDMERE_EXAMPLES;

TEST(DemoSaves, ShowEveryMemberOfBothGames) {
    const struct {
        fs::path save;
        const char* game;
        const char* edition;
        std::vector<std::string> names;
    } rows[] = {
        {kExamples / "bg" / "save" / "000000001-Demo" / "BALDUR.GAM",
         "bg",
         "bg",
         {"Imoen", "Aldric", "Brenna", "Corvin", "Dalia", "Evander"}},
        {kExamples / "iwd" / "mpsave" / "000000001-Demo" / "ICEWIND.GAM",
         "iwd",
         "iwd",
         {"Hrothgar Snowmane", "Ysolde of the Northwind", "Kessa", "Bram Ironhollow", "Liria", "Old Tarn Greybeard"}},
        {kExamples / "bg2" / "save" / "000000001-Demo" / "BALDUR.GAM",
         "bg",
         "bg2",
         {"Zo\xC3\xAB", "Bj\xC3\xB6rn \xC3\x85s", "\xC5\x81ucja", "Ji\xC5\x99\xC3\xAD", "Saoirse \xC3\x93 Briain",
          "\xC3\x86thelred"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.save.string());
        TempDir scratch;
        const auto run = clitest::runProgram(GILDMERE_CLI, {"show", row.save.string()}, scratch.path());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Json j = Json::parse(run.out);
        EXPECT_EQ(j["game"], row.game);
        EXPECT_EQ(j["edition"], row.edition);
        EXPECT_EQ(j["saveFolder"], "000000001-Demo");
        EXPECT_EQ(j["partyCount"], 6);
        EXPECT_EQ(j["unread"], Json::array());
        ASSERT_EQ(j["members"].size(), 6u);
        for (int slot = 0; slot < 6; ++slot) {
            const Json& m = j["members"][slot];
            EXPECT_EQ(m["unread"], Json::array()) << slot;
            EXPECT_EQ(displayName(m["pcName"].get<std::string>(), true), row.names[slot]);
            EXPECT_EQ(m["writable"], true) << slot;
            EXPECT_TRUE(fs::is_regular_file(m["pcPortrait"].get<std::string>())) << m["pcPortrait"];
        }
    }
}

// A change to the builder that alters the demo saves must come with the saves made again.
TEST(DemoSaves, MatchWhatTheGeneratorWrites) {
    TempDir out;
    const auto run = clitest::runProgram(GILDMERE_MAKE_FIXTURES, {out.path().string()}, out.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int compared = 0;
    for (const char* game : {"bg", "iwd", "bg2"}) {
        for (const auto& entry : fs::recursive_directory_iterator(out.path() / game)) {
            if (!entry.is_regular_file()) continue;
            const auto relative = fs::relative(entry.path(), out.path());
            ASSERT_TRUE(fs::exists(kExamples / relative)) << relative << " is missing from examples/";
            EXPECT_EQ(fixture::readFile(entry.path()), fixture::readFile(kExamples / relative))
                << relative << " differs; run gildmere-make-fixtures examples";
            ++compared;
        }
    }
    EXPECT_EQ(compared, 3 * (1 + 6 + 1));  // per game: the save, six portraits, the screenshot
}

}  // namespace
}  // namespace gildmere
