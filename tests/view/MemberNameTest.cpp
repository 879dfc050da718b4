// The name a member is shown by, read from saves the fixture builder makes: the party record's own
// name first, then (Baldur's Gate only) the script name unless it is the placeholder "None".

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/TextCodec.h"
#include "roster/FileIO.h"
#include "roster/Loader.h"
#include "support/SaveBuilder.h"
#include "view/View.h"

namespace gildmere {
namespace {

struct Edition {
    const char* id;
    Game game;
    const char* signature;
};
constexpr Edition kBg{"bg", Game::BaldursGate, "GAMEV1.1"};
constexpr Edition kBg2{"bg2", Game::BaldursGate, "GAMEV2.0"};
constexpr Edition kIwd{"iwd", Game::IcewindDale, "GAMEV1.1"};

Roster load(const fixture::SaveSpec& content) {
    fixture::TempDir dir;
    const auto file = fixture::writeSaveFolder(dir.path(), content, false);
    Roster r;
    EXPECT_TRUE(loadSave(r, nativeFileSystem(), file.string(), content.game).ok);
    return r;
}

TEST(MemberName, RecordNameThenScriptNameInEveryLayoutAndSlot) {
    const std::string long32 = "Abcdefghijklmnopqrstuvwxyz012345";  // fills the field, no NUL
    const std::string utf8 = "Zo\xC3\xAB \xC5\x9Amia\xC5\x82\x61";  // "Zoë Śmiała"
    const struct Row {
        const char* what;
        std::string record, script;
        std::string bg, bg2, iwd;  // the name shown in each layout
    } rows[] = {
        {"record name", "Aerie Dawn", "Aerie", "Aerie Dawn", "Aerie Dawn", "Aerie Dawn"},
        {"record name over a placeholder", "Ilsa", "None", "Ilsa", "Ilsa", "Ilsa"},
        {"script name", "", "Viconia", "Viconia", "Viconia", ""},
        {"placeholder", "", "None", "", "", ""},
        {"placeholder in capitals", "", "NONE", "", "", ""},
        {"placeholder in mixed case", "", "nOnE", "", "", ""},
        {"a name that starts like it", "", "Nonesuch", "Nonesuch", "Nonesuch", ""},
        {"neither", "", "", "", "", ""},
        {"long record name", long32, "x", long32, long32, long32},
        {"long script name", "", long32, long32, long32, ""},
        // UTF-8 only where the save may hold it; the first game's names go through the ANSI code page.
        {"UTF-8 record name", utf8, "", ansiToUtf8(utf8), utf8, ansiToUtf8(utf8)},
        {"UTF-8 script name", "", utf8, ansiToUtf8(utf8), utf8, ""},
        {"record name with an inner NUL", std::string("Jan\0Jansen", 10), "", "Jan", "Jan", "Jan"},
    };
    for (const Row& row : rows) {
        for (const Edition& e : {kBg, kBg2, kIwd}) {
            SCOPED_TRACE(std::string(row.what) + ", " + e.id);
            fixture::SaveSpec content = fixture::defaultSave(e.game);
            content.signature = e.signature;
            for (auto& m : content.members) {
                m.recordName = row.record;
                m.scriptName = row.script;
            }
            const Roster r = load(content);
            const std::string_view id = e.id;
            const std::string& expected = id == "bg" ? row.bg : id == "bg2" ? row.bg2 : row.iwd;
            for (int slot = 0; slot < kSlots; ++slot) EXPECT_EQ(memberName(r, slot), expected) << "slot " << slot;
        }
    }
}

// pcName keeps its old place and length for the command-line tool's readers.
TEST(MemberName, PcNameStaysAsItWas) {
    fixture::SaveSpec content = fixture::defaultSave(Game::BaldursGate);
    content.members[2].recordName = "Tiax the Tireless Ruler of All";
    content.members[2].scriptName = "None";
    const Roster r = load(content);
    EXPECT_EQ(r.pcName[2], std::string("None") + std::string(16, '\0'));
    EXPECT_EQ(memberName(r, 2), "Tiax the Tireless Ruler of All");
}

// A name field that the file does not wholly hold is not read: no name, and no byte read past the end.
TEST(MemberName, ANameFieldCutByTheEndOfTheFileGivesNoName) {
    for (const Edition& e : {kBg2, kIwd}) {
        SCOPED_TRACE(e.id);
        fixture::SaveSpec content = fixture::defaultSave(e.game, 1);
        content.signature = e.signature;
        content.truncateAt = static_cast<std::size_t>(fixture::partyRecordOffset(e.game, 0) + kPartyNameField + 10);
        const Roster r = load(content);
        EXPECT_EQ(memberName(r, 0), "");
        for (const ReadRecord& rec : r.read.log)
            EXPECT_LE(rec.position + static_cast<std::int64_t>(rec.bytes.size()), r.read.stamp.size);
    }
}

}  // namespace
}  // namespace gildmere
