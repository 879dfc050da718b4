// The Proficiencies window's Add... through the command layer: the form over what the member may
// take, the edit queued and shown as a row, its stars edited before Save, Save's one rewrite with
// the bytes the core's proven edit makes, the question before Close, and Discard.

#include <gtest/gtest.h>

#include "platform/PathText.h"
#include "roster/Loader.h"
#include "roster/Proficiencies.h"
#include "startup/Editor.h"
#include "support/SaveBuilder.h"
#include "support/TestDoubles.h"
#include "view/MemoryScreen.h"
#include "view/View.h"

namespace gildmere {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct TestPrompt : QueuedSavePrompt {
    SaveAnswer showBox(std::string_view question) override {
        ADD_FAILURE() << "unexpected question: " << question;
        return SaveAnswer::Cancel;
    }
};

// A later edition's save, laid out as the games write it: Aldric (member 1) has a Two-Handed Sword
// proficiency kept in a short effect entry.
fixture::SaveSpec withProficiency() {
    fixture::SaveSpec s = fixture::defaultSave(Game::BaldursGate, 2);
    s.signature = "GAMEV2.0";
    s.familiar = true;
    for (fixture::MemberSpec& m : s.members) {
        m.gamesOrder = true;
        m.slotWords.assign(40, 0xFFFF);
    }
    s.members[1].effects = {{233, 2, 93, 9}};
    return s;
}

struct AddProficiencyTest : testing::Test {
    AddProficiencyTest() {
        editor.program().backups = BackupStore(utf8FromPath(dir.path() / "backups"));
        editor.program().backups.setSync(false);
        editor.setProficiencyAsker([this](const ProficiencyOffer& o) -> std::optional<ProficiencyAnswer> {
            offered = o;
            if (answers.empty()) return std::nullopt;  // Cancel
            const ProficiencyAnswer a = answers.front();
            answers.erase(answers.begin());
            return a;
        });
        editor.start();
        EXPECT_TRUE(editor.openFile(utf8FromPath(file)));
        editor.pickMember(1);
    }
    // The offered row of a weapon class.
    int rowOf(const std::string& id) const {
        for (std::size_t i = 0; i < offered.rows.size(); ++i)
            if (offered.rows[i].id == id) return static_cast<int>(i);
        return -1;
    }

    fixture::TempDir dir;
    std::filesystem::path file = fixture::writeSaveFolder(dir.path() / "Party", withProficiency(), false);
    Bytes original = fixture::readFile(file);
    Roster roster;
    MemoryScreen screen;
    fixture::RecordedMessages messages;
    fixture::QueuedChooser chooser;
    TestPrompt prompt;
    Editor editor{Program{roster, screen, messages, chooser, nativeFileSystem(), BackupStore("")}, prompt};
    std::vector<ProficiencyAnswer> answers;
    ProficiencyOffer offered;
};

TEST_F(AddProficiencyTest, AnAddedProficiencyWaitsAsARowAndSaveWritesTheProvenEffect) {
    EXPECT_TRUE(screen.dialogControlShown(kAddProficiencyButton));
    answers = {{-1, "1"}};
    editor.addProficiency();  // the form is asked first: its rows come from the offer
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Choose a weapon class in the list.");
    messages.shown.clear();
    ASSERT_GE(rowOf("90"), 0);
    EXPECT_LT(rowOf("93"), 0);  // had already

    answers = {{rowOf("90"), "2"}};
    editor.addProficiency();
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0];
    const int row = proficiencyRow(1);
    EXPECT_EQ(screen.boxCaption(row), "Long Sword:");
    EXPECT_EQ(screen.boxText(row, 1), "2");
    EXPECT_TRUE(screen.boxVisible(row, 1));
    EXPECT_TRUE(screen.boxEnabled(row, 1));
    EXPECT_EQ(fixture::readFile(file), original);

    // Asked about before Close; Cancel keeps it.
    prompt.queueAnswer(SaveAnswer::Cancel);
    editor.run(MenuCommand::Close);
    EXPECT_EQ(prompt.asked().size(), 1u);
    EXPECT_TRUE(roster.fileOpen);

    // Its stars edited in the window before Save.
    screen.setBoxText(row, 1, "4");
    editor.run(MenuCommand::Save);
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0];
    EXPECT_EQ(screen.status().rfind("Saved: 1 proficiency effect added to Aldric; the file grew by 48 bytes;", 0), 0u)
        << screen.status();
    EXPECT_EQ(editor.program().backups.list(utf8FromPath(file)).size(), 1u);

    // The file is the core's proven rewrite of the old one, with the stars from the box.
    StructuralEdit expected;
    ASSERT_EQ(newProficiency(1, "90", "4", kMaxStars, expected), std::nullopt);
    const EditResult proven = applyEdits(original, Edition::BaldursGate2, {expected});
    ASSERT_TRUE(proven.ok()) << proven.refusal;
    EXPECT_EQ(fixture::readFile(file), proven.bytes);
    Roster after;
    ASSERT_TRUE(loadSave(after, nativeFileSystem(), utf8FromPath(file), Game::BaldursGate).ok);
    const Proficiency* added = findProficiency(after, 1, "90");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->stars, 4);
    EXPECT_FALSE(added->pending);
    // Opened again, the row is the file's and nothing waits: Close asks nothing.
    EXPECT_EQ(screen.boxText(row, 1), "4");
    editor.run(MenuCommand::Close);
    EXPECT_EQ(prompt.asked().size(), 1u);
    EXPECT_FALSE(roster.fileOpen);
}

TEST_F(AddProficiencyTest, CancelQueuesNothingAndDiscardDropsTheRow) {
    editor.addProficiency();  // Cancel
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(roster.proficiencies[1].size(), 1u);

    answers = {{0, "1"}};
    editor.addProficiency();
    EXPECT_EQ(roster.proficiencies[1].size(), 2u);
    prompt.queueAnswer(SaveAnswer::Discard);
    editor.run(MenuCommand::Close);
    EXPECT_FALSE(roster.fileOpen);
    EXPECT_EQ(roster.proficiencies[1].size(), 1u);
    EXPECT_EQ(fixture::readFile(file), original);
}

TEST_F(AddProficiencyTest, AFirstGameSaveShowsNoAddButtonAndRefuses) {
    editor.run(MenuCommand::Close);
    const auto bg1 = fixture::writeSaveFolder(dir.path() / "Old", fixture::defaultSave(Game::BaldursGate, 2), false);
    ASSERT_TRUE(editor.openFile(utf8FromPath(bg1)));
    EXPECT_FALSE(screen.dialogControlShown(kAddProficiencyButton));
    editor.addProficiency();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find("a byte for every weapon class"), std::string::npos) << messages.shown[0];
}

// A log-off that allows no question keeps the added row and its edited stars; the next start puts
// the row back and Save writes the effect with them.
TEST_F(AddProficiencyTest, AnAddedRowKeptAtASessionsEndComesBackWithItsStars) {
    editor.addProficiency();  // cancelled: the offer's rows are known from here on
    answers = {{rowOf("90"), "2"}};
    editor.addProficiency();
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0];
    const int row = proficiencyRow(1);
    screen.setBoxText(row, 1, "3");
    EXPECT_TRUE(editor.sessionEnding(false));

    Roster nextRoster;
    MemoryScreen nextScreen;
    fixture::RecordedMessages nextMessages;
    nextMessages.answers = {true};
    Editor next{Program{nextRoster, nextScreen, nextMessages, chooser, nativeFileSystem(), BackupStore("")}, prompt};
    next.program().backups = BackupStore(utf8FromPath(dir.path() / "backups"));
    next.program().backups.setSync(false);
    next.start();
    next.offerUnsavedEdits();
    ASSERT_TRUE(nextMessages.shown.empty()) << nextMessages.shown[0];
    ASSERT_TRUE(nextRoster.fileOpen);
    next.pickMember(1);
    EXPECT_EQ(nextScreen.boxCaption(row), "Long Sword:");
    EXPECT_EQ(nextScreen.boxText(row, 1), "3");
    next.run(MenuCommand::Save);
    ASSERT_TRUE(nextMessages.shown.empty()) << nextMessages.shown[0];
    Roster after;
    ASSERT_TRUE(loadSave(after, nativeFileSystem(), utf8FromPath(file), Game::BaldursGate).ok);
    const Proficiency* added = findProficiency(after, 1, "90");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->stars, 3);
}

}  // namespace
}  // namespace gildmere
