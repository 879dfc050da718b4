// The command layer both main windows drive, on a MemoryScreen: the commands and their questions,
// the menus' states, the end of a session and the unsaved edits kept for the next start.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PathText.h"
#include "roster/Loader.h"
#include "startup/Editor.h"
#include "startup/UnsavedEdits.h"
#include "support/SaveBuilder.h"
#include "support/TestDoubles.h"
#include "view/MemoryScreen.h"
#include "view/View.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Every question takes a queued answer; one with none queued is a fault of the test.
struct TestPrompt : QueuedSavePrompt {
    SaveAnswer showBox(std::string_view question) override {
        ADD_FAILURE() << "unexpected question: " << question;
        // ADD_FAILURE records the fault but does not leave the function, so an answer is still
        // due. Cancel holds the command back while the test runs on to its own checks.
        return SaveAnswer::Cancel;
    }
};

// One run of the program: its own roster, screen and Editor, the backups in a shared folder.
struct Session {
    // The store, the end hook and the picker are all in place before start() runs, so nothing the
    // Editor does from then on meets the empty BackupStore it was constructed with. Sessions given
    // the same folder see each other's backups and kept edits.
    explicit Session(const fs::path& backups) {
        editor.program().backups = BackupStore(utf8FromPath(backups));
        editor.program().backups.setSync(false);
        editor.setEnd([this] { ++ended; });
        // Stands in for the user's choice by taking the last row offered, or none when the list is
        // empty. The restore test counts on that row being the original file, even when a second
        // save came after the first. pickedFrom stays 0 if the picker was never called.
        editor.setBackupPicker([this](const std::vector<BackupRow>& rows) -> std::optional<std::string> {
            pickedFrom = rows.size();
            return rows.empty() ? std::nullopt : std::optional(rows.back().info.id);
        });
        editor.start();
    }
    // Works from the roster and the screen as they stand, with no notice that something was typed:
    // tests set a box's text and the edit counts at once.
    bool pending() const { return editPending(roster, screen); }

    Roster roster;
    MemoryScreen screen;
    fixture::RecordedMessages messages;
    fixture::QueuedChooser chooser;
    MemorySettings settings;
    TestPrompt prompt;
    // Declared after the roster, screen, messages, chooser, settings and prompt because members
    // are built in declaration order and the Editor works on these very objects. The tests read
    // its effects back through them, so moving it above them would hand it objects not yet
    // constructed.
    Editor editor{Program{roster, screen, messages, chooser, nativeFileSystem(), BackupStore(""), &settings}, prompt};
    int ended = 0;
    std::size_t pickedFrom = 0;
};

struct EditorTest : testing::Test {
    // The hooks set in Session's constructor capture its address, so a Session must stay where it
    // was built. Holding it by pointer lets tests pass it around and end one run before starting
    // the next.
    std::unique_ptr<Session> start() { return std::make_unique<Session>(dir.path() / "backups"); }
    // Loads the save into a roster of its own, so the answer is what the file holds and not what a
    // Session has in memory, and asking leaves the Session untouched.
    std::int32_t goldOnDisk() const {
        Roster r;
        EXPECT_TRUE(loadSave(r, nativeFileSystem(), file.string(), Game::BaldursGate).ok);
        return r.partyCP;
    }
    // The path depends on the save as well as the backup folder, so the edits of two saves never
    // share a file. The folder must be the one start() uses, or the tests would look in the wrong
    // place.
    std::string keptPath(const fs::path& save) const {
        return unsavedEditsPath(BackupStore(utf8FromPath(dir.path() / "backups")), save.string());
    }
    std::string keptPath() const { return keptPath(file); }
    bool kept() const { return fs::exists(pathFromUtf8(keptPath())); }

    // The order of these three counts: file is written inside dir, and original is read from file
    // before any test has touched it. Tests write original back to undo their own changes.
    fixture::TempDir dir;
    fs::path file = fixture::writeSaveFolder(dir.path() / "Party", fixture::defaultSave(Game::BaldursGate), false);
    Bytes original = fixture::readFile(file);
};

// What the menu items and the dialog buttons show after each step.
TEST_F(EditorTest, EnabledStatesFollowTheOpenSave) {
    const fs::path empty = fixture::writeSaveFolder(dir.path() / "Empty", fixture::defaultSave(Game::BaldursGate, 0));
    const fs::path notASave = dir.path() / "notes.txt";
    fixture::writeFile(notASave, {1, 2, 3});
    auto s = start();
    struct Step {
        const char* what;
        std::function<void()> run;
        bool saveOpen;
        bool memberButtons;
    };
    // Each step starts from the state the one before left, so the rows cannot be reordered. The
    // member buttons stay enabled with no save open; the one state that greys them is an open save
    // with no members.
    const std::vector<Step> steps = {
        {"start", [] {}, false, true},
        {"a refused open", [&] { s->editor.openFile(utf8FromPath(notASave)); }, false, true},
        {"open", [&] { s->editor.openFile(file.string()); }, true, true},
        {"save", [&] { s->editor.run(MenuCommand::Save); }, true, true},
        {"close", [&] { s->editor.run(MenuCommand::Close); }, false, true},
        {"open an empty party", [&] { s->editor.openFile(utf8FromPath(empty)); }, true, false},
        {"close again", [&] { s->editor.run(MenuCommand::Close); }, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        for (const MenuItemLayout& item : kMainWindow.menu) {
            if (item.level == 0 || item.isSeparator()) continue;
            SCOPED_TRACE(std::string(item.name));
            // Exit and About are always enabled. For the rest, one comparison covers both groups:
            // a listed item such as mnuSave gives true == saveOpen, enabled with a save open, and
            // an unlisted one gives false == saveOpen, enabled without one.
            const bool expected = item.name == "mnuExit" || item.name == "mnuAbout" ||
                                  ((item.name == "mnuSave" || item.name == "mnuClose" || item.name == "mnuRestore" ||
                                    item.name == "mnuGameFolder") == step.saveOpen);
            // The Editor's own answer and the state last put on the screen are checked apart,
            // since a missed refresh would leave the first right and the second stale.
            EXPECT_EQ(s->editor.menuItemEnabled(item.name), expected);
            EXPECT_EQ(s->screen.menuItemEnabled(item.name), expected);
        }
        EXPECT_EQ(s->editor.memberButtonsEnabled(), step.memberButtons);
        EXPECT_EQ(s->screen.memberButtons(), step.memberButtons);
    }
}

// A greyed item's shortcut does nothing: Save and Restore without a save, Open and the recent
// saves with one.
TEST_F(EditorTest, GreyedCommandsDoNothing) {
    auto s = start();
    s->editor.run(MenuCommand::Save);
    s->editor.run(MenuCommand::Restore);
    s->editor.run(MenuCommand::Close);
    EXPECT_TRUE(s->messages.shown.empty());
    EXPECT_EQ(s->pickedFrom, 0u);

    ASSERT_TRUE(s->editor.openFile(file.string()));
    // The queued file gives an Open that went through something to take, so the test would notice
    // it. An empty startFolders then shows that the dialog was never reached.
    s->chooser.answers.push_back(file);
    s->editor.run(MenuCommand::Open);
    s->editor.openRecent(0);
    EXPECT_TRUE(s->chooser.startFolders.empty());
    EXPECT_TRUE(s->messages.shown.empty());
    EXPECT_TRUE(s->prompt.asked().empty());
}

// Two edits by different routes, the gold on the main window and a member's box, go out with one
// Save. Close then has nothing to ask about, and the strength of 18 read after openRecent comes
// from the file, not from the boxes typed into earlier.
TEST_F(EditorTest, OpenEditSaveWritesTheEditAndOpenRecentOpensTheSaveAgain) {
    auto s = start();
    ASSERT_TRUE(s->editor.openFile(file.string()));
    s->screen.setText(TextItem::txtCash, "4321");
    s->editor.goldEdited();
    EXPECT_TRUE(s->pending());
    s->editor.pickMember(0);
    s->screen.setBoxText(fieldIndex("pcStr"), 0, "18");
    s->editor.run(MenuCommand::Save);
    EXPECT_FALSE(s->pending());
    EXPECT_EQ(goldOnDisk(), 4321);
    EXPECT_NE(s->screen.status(), "");
    s->editor.run(MenuCommand::Close);
    EXPECT_TRUE(s->prompt.asked().empty());
    ASSERT_EQ(s->screen.recentSaves().size(), 1u);
    s->editor.openRecent(0);
    EXPECT_TRUE(s->roster.fileOpen);
    EXPECT_EQ(s->roster.pcStr[0], 18);
}

// A save cut short and a file of an edition Gildmere does not know open with a warning; with nothing
// edited, Close and Exit go on without asking.
TEST_F(EditorTest, NothingIsAskedAfterOpeningADamagedOrUnknownFileWithoutAnEdit) {
    fixture::SaveSpec cutSpec = fixture::defaultSave(Game::BaldursGate, 2);
    cutSpec.variables = 5;
    // The party's two members are 0 and 1, so index 2 is one past the last of them, and the file
    // ends 0x60 bytes after that offset.
    cutSpec.truncateAt = static_cast<std::size_t>(fixture::creOffset(cutSpec, 2) + 0x60);
    // The text starts with the same four letters as a signature such as GAMEV2.0 and is grown to
    // at least 0x2000 bytes. Unlike the three bytes of notes.txt, which are refused, it opens with
    // one warning.
    std::string text = "GAME of cards, notes:\n";
    while (text.size() < 0x2000) text += "the twenty-third night, reputation 17, gold 4\n";
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"cut", fixture::buildSave(cutSpec)},
        {"unknown", Bytes(text.begin(), text.end())},
    };
    for (const auto& c : cases) {
        for (MenuCommand command : {MenuCommand::Close, MenuCommand::Exit}) {
            SCOPED_TRACE(c.what);
            fixture::writeFile(file, c.bytes);
            auto s = start();
            ASSERT_TRUE(s->editor.openFile(file.string()));
            EXPECT_EQ(s->messages.shown.size(), 1u);
            EXPECT_FALSE(s->pending());
            // Showing another member moves values between the roster and the boxes. That alone
            // must not count as an edit, even where the file gave incomplete or meaningless
            // values.
            s->editor.pickMember(1);
            s->editor.run(command);
            EXPECT_TRUE(s->prompt.asked().empty());
            EXPECT_EQ(s->ended, command == MenuCommand::Exit ? 1 : 0);
            // The file still holds the bytes written above, so neither opening it nor leaving it
            // wrote anything.
            EXPECT_EQ(fixture::readFile(file), c.bytes);
        }
    }
}

// Close, Exit and Restore Backup with and without an edit pending, each answer to the question,
// and a Save refused because another program wrote the file meanwhile.
TEST_F(EditorTest, EndingTheWorkAsksAndFollowsTheAnswer) {
    struct Row {
        MenuCommand command;
        bool edit;
        SaveAnswer answer;
        bool refused = false;
    };
    std::vector<Row> rows;
    // Each command gets five rows: one without an edit, one for each of the three answers, and one
    // where Save is answered but refused. That makes 15 rows in all.
    for (MenuCommand command : {MenuCommand::Close, MenuCommand::Exit, MenuCommand::Restore}) {
        rows.push_back({command, false, SaveAnswer::Cancel});
        for (SaveAnswer answer : {SaveAnswer::Save, SaveAnswer::Discard, SaveAnswer::Cancel})
            rows.push_back({command, true, answer});
        rows.push_back({command, true, SaveAnswer::Save, true});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "command " << static_cast<int>(row.command) << ", edit " << row.edit
                                        << ", answer " << static_cast<int>(row.answer) << ", refused " << row.refused);
        fixture::writeFile(file, original);
        auto s = start();
        ASSERT_TRUE(s->editor.openFile(file.string()));
        // A first save leaves a backup of the original to restore.
        s->screen.setText(TextItem::txtCash, "500");
        s->editor.run(MenuCommand::Save);
        ASSERT_EQ(goldOnDisk(), 500);
        // The bytes every row without a further write must end with: gold 500, plus the other
        // program's change in the refused rows.
        Bytes onDisk = fixture::readFile(file);
        if (row.edit) {
            s->screen.setText(TextItem::txtCash, "777");
            s->editor.goldEdited();
        }
        if (row.refused) {
            // The flipped byte makes the file differ from what this Session last read or wrote,
            // which is what the Save answer then runs into. onDisk takes the change too, so the
            // check below expects it to survive.
            onDisk[0x30] ^= 1;  // the game wrote the file meanwhile
            fixture::writeFile(file, onDisk);
        }
        s->prompt.queueAnswer(row.answer);
        s->editor.run(row.command);

        // Whether the command itself is carried out. With an edit pending, Save and Discard go on
        // and Cancel does not; a refused Save counts as Cancel, since going on would lose the
        // edits.
        const bool goesOn = !row.edit || (row.answer != SaveAnswer::Cancel && !row.refused);
        EXPECT_EQ(s->prompt.asked().size(), row.edit ? 1u : 0u);
        if (row.edit) {
            EXPECT_EQ(s->prompt.asked()[0], "Save changes to the party in \"Party\" before closing?");
        }
        // The refused save offers to read the file again; the test answers: keep the edits.
        EXPECT_EQ(s->messages.asked.size(), row.refused ? 1u : 0u);
        EXPECT_EQ(s->ended, row.command == MenuCommand::Exit && goesOn ? 1 : 0);
        // Close is the one command that shuts the save. Exit calls the end hook and leaves the
        // roster open, and Restore has the restored file open afterwards.
        EXPECT_EQ(s->roster.fileOpen, row.command != MenuCommand::Close || !goesOn);
        // Three endings for the file: restored to the original, saved with 777, or left as onDisk.
        // Restore comes first because it overwrites whatever the Save answer wrote just before it.
        if (row.command == MenuCommand::Restore && goesOn) {
            EXPECT_EQ(fixture::readFile(file), original);
        } else if (row.edit && row.answer == SaveAnswer::Save && !row.refused) {
            EXPECT_EQ(goldOnDisk(), 777);
        } else {
            EXPECT_EQ(fixture::readFile(file), onDisk);
        }
        // Exit after Discard leaves the edits where they are: the program ends.
        EXPECT_EQ(s->pending(),
                  row.edit && (!goesOn || (row.command == MenuCommand::Exit && row.answer == SaveAnswer::Discard)));
        // A command that was held back must leave the typed text in its box, so that the user can
        // go on from there.
        if (row.edit && !goesOn) {
            EXPECT_EQ(s->screen.text(TextItem::txtCash), "777");
        }
    }
}

// A log-off or shutdown: asked where the system allows it, kept in a file where it does not.
TEST_F(EditorTest, SessionEndAsksOrKeepsTheEdits) {
    struct Row {
        bool edit;
        bool mayAsk;
        SaveAnswer answer;
        bool ends;
        bool kept;
        std::int32_t gold;
    };
    // 1000 is the gold saved before the session ends and 777 the edit, so the last column tells
    // whether the edit reached the save. Just one row keeps a file: an edit with no leave to ask.
    // Cancel, where asking is allowed, is the one answer that stops the session's end.
    const std::vector<Row> rows = {
        {false, true, SaveAnswer::Cancel, true, false, 1000}, {false, false, SaveAnswer::Cancel, true, false, 1000},
        {true, true, SaveAnswer::Save, true, false, 777},     {true, true, SaveAnswer::Discard, true, false, 1000},
        {true, true, SaveAnswer::Cancel, false, false, 1000}, {true, false, SaveAnswer::Cancel, true, true, 1000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "edit " << row.edit << ", may ask " << row.mayAsk << ", answer "
                                        << static_cast<int>(row.answer));
        // All rows share one backup folder, so a file kept by an earlier row would make kept()
        // true for a later one. Removing a file that is not there is no error.
        fs::remove(pathFromUtf8(keptPath()));
        fixture::writeFile(file, original);
        auto s = start();
        ASSERT_TRUE(s->editor.openFile(file.string()));
        s->screen.setText(TextItem::txtCash, "1000");
        s->editor.run(MenuCommand::Save);
        // goldEdited() is not called here: sessionEnding has to find the edit in the box by
        // itself.
        if (row.edit) s->screen.setText(TextItem::txtCash, "777");
        // An answer is queued only where a question is due, so a question in any other row ends in
        // showBox and fails the test.
        if (row.mayAsk && row.edit) s->prompt.queueAnswer(row.answer);
        EXPECT_EQ(s->editor.sessionEnding(row.mayAsk), row.ends);
        EXPECT_EQ(s->prompt.asked().size(), row.mayAsk && row.edit ? 1u : 0u);
        EXPECT_EQ(kept(), row.kept);
        EXPECT_EQ(goldOnDisk(), row.gold);
    }
}

// Edits kept at a session's end come back at the next start, in their boxes, still to be saved.
TEST_F(EditorTest, KeptEditsAreOfferedAndPutBack) {
    {
        // The inner block destroys this Session before the next one is made, as a program that has
        // ended would be. What comes back can therefore come only from the kept file.
        auto s = start();
        ASSERT_TRUE(s->editor.openFile(file.string()));
        s->screen.setText(TextItem::txtCash, "777");
        s->screen.setText(TextItem::txtReputation, "16");
        s->editor.pickMember(1);
        s->screen.setBoxText(fieldIndex("pcStr"), 1, "17");
        s->screen.setBoxText(fieldIndex("pcInt"), 1, "abc");  // kept as typed, even when it does not convert
        EXPECT_TRUE(s->editor.sessionEnding(false));
    }
    ASSERT_TRUE(kept());
    auto next = start();
    next->messages.answers = {true};
    // The offer is a call of its own, not a part of start(), so a test decides when the question
    // comes and can queue its answer first.
    next->editor.offerUnsavedEdits();
    ASSERT_EQ(next->messages.asked.size(), 1u);
    EXPECT_EQ(next->messages.asked[0], "Gildmere was closed with unsaved edits to \"" + file.string() +
                                           "\". Open that save and put the edits back?");
    EXPECT_TRUE(next->roster.fileOpen);
    EXPECT_EQ(next->screen.text(TextItem::txtCash), "777");
    EXPECT_EQ(next->screen.text(TextItem::txtReputation), "16");
    EXPECT_EQ(next->screen.boxText(fieldIndex("pcStr"), 1), "17");
    EXPECT_EQ(next->screen.boxText(fieldIndex("pcInt"), 1), "abc");
    EXPECT_TRUE(next->pending());
    // The kept file goes as soon as its edits are back in the boxes, though nothing is saved yet:
    // the gold on disk is still the default. From here the edits live in this run, and ending it
    // would have to keep them anew.
    EXPECT_FALSE(kept());
    EXPECT_EQ(goldOnDisk(), std::int32_t{fixture::defaultSave(Game::BaldursGate).gold});

    // The text "abc" stands for no number, so it is replaced with one before Save.
    next->screen.setBoxText(fieldIndex("pcInt"), 1, "12");
    next->editor.run(MenuCommand::Save);
    EXPECT_EQ(goldOnDisk(), 777);
    Roster reread;
    ASSERT_TRUE(loadSave(reread, nativeFileSystem(), file.string(), Game::BaldursGate).ok);
    EXPECT_EQ(reread.pcStr[1], 17);
    EXPECT_EQ(reread.pcInt[1], 12);
}

// A later edition's save whose member 1 keeps its long sword in two effects (the first with a
// dual-class's other stars in bits 3 to 5), a long bow in one, and a temporary marker.
struct ProficiencySave {
    static constexpr std::int64_t kParam1 = 0x04;  // in a 0x30-byte entry
    explicit ProficiencySave(const fs::path& folder) {
        content.signature = "GAMEV2.0";
        // The second value holds the stars: in 0x1A the low three bits give 2, and bits 3 to 5
        // give 3. The third is the weapon class: 90 the long sword, 104 the long bow, 91 the
        // marker. stars() takes an index into this list, so its order matters to the tests.
        content.members[1].effects = {{233, 0x1A, 90, 9}, {233, 5, 104, 1}, {233, 0x02, 90, 9}, {233, 3, 91, 2}};
        file = fixture::writeSaveFolder(folder, content, false);
    }
    // Reads the byte straight from the file rather than through the loader, so the bits above the
    // shown stars can be checked as well. The at() throws if the file is too short to hold the
    // effect.
    std::uint8_t stars(int effect) const {
        return fixture::readFile(file).at(
            static_cast<std::size_t>(fixture::effectOffset(content, 1, effect) + kParam1));
    }
    // Finds the box by its key in the roster given, since the row is looked up anew for each
    // Session. The result is negative when member 1 has no such proficiency, so check it before
    // using it as a row.
    int row(const Roster& r, std::string_view id) const {
        return boxRowOfKey(r, std::string(kProficiencyKeyPrefix) + std::string(id), 1);
    }
    fixture::SaveSpec content = fixture::defaultSave(Game::BaldursGate);
    fs::path file;
};

// A proficiency typed into its box is kept at the session's end, put back at the next start by
// its weapon class, and saved into every effect that holds it, bits 3 to 5 kept.
TEST_F(EditorTest, KeptProficiencyEditsComeBackAndSaveIntoEveryEffect) {
    const ProficiencySave save(dir.path() / "Later");
    {
        auto s = start();
        ASSERT_TRUE(s->editor.openFile(save.file.string()));
        s->editor.pickMember(1);
        const int sword = save.row(s->roster, "90");
        ASSERT_GE(sword, 0);
        EXPECT_EQ(s->screen.boxText(sword, 1), "2");
        EXPECT_EQ(s->screen.boxCaption(sword), "Long Sword:");
        EXPECT_LT(save.row(s->roster, "91"), 0);  // the temporary marker is no proficiency
        s->screen.setBoxText(sword, 1, "4");
        EXPECT_TRUE(s->pending());
        EXPECT_TRUE(s->editor.sessionEnding(false));
    }
    auto next = start();
    next->messages.answers = {true};
    next->editor.offerUnsavedEdits();
    ASSERT_TRUE(next->roster.fileOpen);
    // The row is looked up in the new run's roster; the number found in the first run is not
    // carried over.
    EXPECT_EQ(next->screen.boxText(save.row(next->roster, "90"), 1), "4");
    next->editor.run(MenuCommand::Save);
    EXPECT_FALSE(next->pending());
    // The box's 4 replaces the low three bits alone: 0x1A is 0x18 plus 2, and 0x18 plus 4 is 0x1C.
    // The sword's other effect has no upper bits and goes from 0x02 to 0x04, while the bow's 5 and
    // the marker's 3 stay.
    EXPECT_EQ(save.stars(0), 0x1C);
    EXPECT_EQ(save.stars(1), 5);
    EXPECT_EQ(save.stars(2), 0x04);
    EXPECT_EQ(save.stars(3), 3);
}

// Save refused because another program wrote the file: the re-read applies a proficiency edit
// again where the other program left its byte alone.
TEST_F(EditorTest, ARereadAppliesAProficiencyEditAgain) {
    const ProficiencySave save(dir.path() / "Later");
    auto s = start();
    ASSERT_TRUE(s->editor.openFile(save.file.string()));
    s->editor.pickMember(1);
    // The long bow had 5 stars in its single effect; 7 is the largest value three bits can hold.
    s->screen.setBoxText(save.row(s->roster, "104"), 1, "7");
    // Another program changes the gold and the file's time.
    Bytes bytes = fixture::readFile(save.file);
    bytes.at(0x18) ^= 1;
    fixture::writeFile(save.file, bytes);
    // Setting the time two seconds on makes it differ for certain, even where the file system's
    // clock is too coarse to tell two quick writes apart.
    fs::last_write_time(save.file, fs::last_write_time(save.file) + std::chrono::seconds(2));
    s->messages.answers = {true};
    // This Save ends in the question; the yes queued above has the file read again and the edit
    // put back in its box. The second Save, further down, is the one that writes it.
    s->editor.run(MenuCommand::Save);
    ASSERT_EQ(s->messages.asked.size(), 1u);
    ASSERT_FALSE(s->messages.shown.empty());
    EXPECT_NE(s->messages.shown.back().find("1 edit was applied again"), std::string::npos) << s->messages.shown.back();
    EXPECT_EQ(s->screen.boxText(save.row(s->roster, "104"), 1), "7");
    s->editor.run(MenuCommand::Save);
    EXPECT_EQ(save.stars(1), 7);
    // The other program's byte must survive the second Save, which shows that the re-read took its
    // change in and that saving the bow did not bring the old value back.
    EXPECT_EQ(fixture::readFile(save.file).at(0x18), bytes.at(0x18));
}

TEST_F(EditorTest, DeclinedStaleAndDamagedKeptEdits) {
    // Leaves a kept file behind with the save still unchanged on disk. An ASSERT that fails in
    // here leaves the lambda and not the test, so the steps after it would still run.
    auto keep = [&] {
        auto s = start();
        ASSERT_TRUE(s->editor.openFile(file.string()));
        s->screen.setText(TextItem::txtCash, "777");
        s->editor.sessionEnding(false);
        ASSERT_TRUE(kept());
    };
    {
        SCOPED_TRACE("declined");
        keep();
        auto next = start();
        next->messages.answers = {false};
        next->editor.offerUnsavedEdits();
        EXPECT_EQ(next->messages.asked.size(), 1u);
        EXPECT_FALSE(next->roster.fileOpen);
        EXPECT_FALSE(kept());
        next->editor.offerUnsavedEdits();  // asked once only
        EXPECT_EQ(next->messages.asked.size(), 1u);
    }
    {
        SCOPED_TRACE("the save changed since");
        keep();
        // One extra byte changes the size, enough for the save to count as changed. It still
        // opens, but the edits stay out of the boxes and their file is removed.
        Bytes changed = original;
        changed.push_back(0);
        fixture::writeFile(file, changed);
        auto next = start();
        next->messages.answers = {true};
        next->editor.offerUnsavedEdits();
        EXPECT_TRUE(next->roster.fileOpen);
        ASSERT_EQ(next->messages.shown.size(), 1u);
        EXPECT_EQ(next->messages.shown[0], "\"" + file.string() +
                                               "\" has changed since Gildmere was closed, so the unsaved edits "
                                               "were not put back.");
        EXPECT_FALSE(next->pending());
        EXPECT_FALSE(kept());
        fixture::writeFile(file, original);
    }
    // A wrong first line, a text that stops before its end line, a save value that cannot be read,
    // an unknown line before the end, and an empty file. Each must be turned down as a whole, with
    // no part of it used.
    for (const std::string& damaged :
         {std::string("nonsense\n"), std::string("Gildmere unsaved edits 1\nsave 41\n"),
          std::string("Gildmere unsaved edits 1\nsave zz\nfile 1 2\nend\n"),
          std::string("Gildmere unsaved edits 1\nsave 41\nfile 1 2\nwhat\nend\n"), std::string()}) {
        SCOPED_TRACE("damaged: " + damaged);
        {
            // The block closes the stream, so the text is on disk before the next Session looks
            // for it. Opening also empties the file, which clears the damaged text of the round
            // before.
            std::ofstream out(pathFromUtf8(keptPath()), std::ios::binary);
            out << damaged;
        }
        auto next = start();
        next->messages.answers = {true};
        next->editor.offerUnsavedEdits();
        EXPECT_TRUE(next->messages.asked.empty());
        ASSERT_EQ(next->messages.shown.size(), 1u);
        EXPECT_EQ(next->messages.shown[0].rfind("The unsaved edits kept in \"" + keptPath() + "\" cannot be read (", 0),
                  0u)
            << next->messages.shown[0];
        EXPECT_FALSE(next->roster.fileOpen);
        // Unlike declined or stale edits, a file that cannot be read stays where it is, at the
        // path the message names.
        EXPECT_TRUE(kept());
    }
}

// Two editors ending in one session keep both their edits; each save's come back in turn, one
// per start, since only one save is open at a time.
TEST_F(EditorTest, EditsOfTwoSavesKeptAtOnceComeBackInTurn) {
    const fs::path other =
        fixture::writeSaveFolder(dir.path() / "Other Party", fixture::defaultSave(Game::BaldursGate), false);
    // Both Sessions are alive at once over one backup folder, so keeping the second's edits must
    // not replace the first's.
    auto first = start();
    auto second = start();
    ASSERT_TRUE(first->editor.openFile(file.string()));
    ASSERT_TRUE(second->editor.openFile(other.string()));
    first->screen.setText(TextItem::txtCash, "777");
    second->screen.setText(TextItem::txtCash, "888");
    EXPECT_TRUE(first->editor.sessionEnding(false));
    EXPECT_TRUE(second->editor.sessionEnding(false));
    ASSERT_NE(keptPath(file), keptPath(other));
    EXPECT_EQ(keptUnsavedEdits(BackupStore(utf8FromPath(dir.path() / "backups"))),
              (std::vector<std::string>{keptPath(other), keptPath(file)}));

    // Keyed by the save's path, so the check does not depend on which save comes back first.
    std::map<std::string, std::string> goldBack;
    for (int run = 0; run < 2; ++run) {
        auto next = start();
        // Two answers are queued though one question is expected: a second offer in the same start
        // would be accepted and show up in the count.
        next->messages.answers = {true, true};
        next->editor.offerUnsavedEdits();
        EXPECT_EQ(next->messages.asked.size(), 1u) << "one save's edits per start";
        ASSERT_TRUE(next->roster.fileOpen);
        goldBack[next->roster.saveFile] = next->screen.text(TextItem::txtCash);
    }
    EXPECT_EQ(goldBack, (std::map<std::string, std::string>{{file.string(), "777"}, {other.string(), "888"}}));
    EXPECT_TRUE(keptUnsavedEdits(BackupStore(utf8FromPath(dir.path() / "backups"))).empty());
}

// Once the edits this run kept are saved or dropped, the file goes: it would offer them again.
TEST_F(EditorTest, KeptEditsGoOnceSavedOrDropped) {
    for (MenuCommand command : {MenuCommand::Save, MenuCommand::Close, MenuCommand::Exit}) {
        SCOPED_TRACE(static_cast<int>(command));
        auto s = start();
        ASSERT_TRUE(s->editor.openFile(file.string()));
        s->screen.setText(TextItem::txtCash, "777");
        // The session's end keeps the edits but this run goes on, as when a shutdown is called
        // off. The edits are then both in the file and on screen.
        s->editor.sessionEnding(false);
        ASSERT_TRUE(kept());
        // Close and Exit ask and take this answer. Save asks nothing and leaves it unused.
        s->prompt.queueAnswer(SaveAnswer::Discard);
        s->editor.run(command);
        EXPECT_FALSE(kept());
        // After the Save round the file holds 777. Without the original back, typing 777 in the
        // next round would be no edit, and nothing would be kept.
        fixture::writeFile(file, original);
    }
}

TEST(UnsavedEditsFile, TextsOfAnyCharacterComeBackAsTheyWere) {
    UnsavedEdits edits;
    // The kept file is made of lines, so a line break inside a path or a box's text must not end
    // its line. Backslashes, an ampersand and a letter outside ASCII have to come through as well.
    edits.savePath = "C:\\Saves\\Ärger & Co\nline\\BALDUR.GAM";
    edits.size = 123456;
    edits.mtimeNs = -5;
    edits.gold = "";
    // Spaces at both ends, a tab and a CR LF pair would be lost to a reader that trims or splits
    // on white space.
    edits.boxes = {{"pcStr", 0, "18"}, {"pcName", 5, " spaces\tand\r\nbreaks "}};
    std::string why;
    const auto back = parseUnsavedEdits(unsavedEditsText(edits), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->savePath, edits.savePath);
    EXPECT_EQ(back->size, edits.size);
    EXPECT_EQ(back->mtimeNs, edits.mtimeNs);
    EXPECT_EQ(back->gold, "");
    ASSERT_EQ(back->boxes.size(), 2u);
    EXPECT_EQ(back->boxes[1].field, "pcName");
    EXPECT_EQ(back->boxes[1].slot, 5);
    EXPECT_EQ(back->boxes[1].text, edits.boxes[1].text);
}

// Every kind of structural edit comes back field for field, in its order.
TEST(UnsavedEditsFile, StructuralEditsComeBackInTheirOrder) {
    using Kind = StructuralEdit::Kind;
    // Sets what every kind has; the remaining fields keep StructuralEdit's defaults until the
    // lines below fill in those a kind needs.
    auto edit = [](Kind kind, int member, std::string resref) {
        StructuralEdit e;
        e.kind = kind;
        e.member = member;
        e.resref = std::move(resref);
        return e;
    };
    UnsavedEdits edits;
    edits.savePath = "/saves/BALDUR.GAM";
    edits.grows = {edit(Kind::AddItem, 1, "POTN12"),        edit(Kind::RemoveItem, 2, ""),
                   edit(Kind::SetIdentified, 0, ""),        edit(Kind::SetCharges, 3, ""),
                   edit(Kind::LearnSpell, 4, "SPWI112"),    edit(Kind::ForgetSpell, 4, "SPPR101"),
                   edit(Kind::MemoriseSpell, 5, "SPWI112"), edit(Kind::UnmemoriseSpell, 5, "SPWI112"),
                   edit(Kind::AddProficiency, 1, "")};
    // The indexes are places in the list above: 0 adds an item, 1 removes one, 4 learns a spell
    // and 8 adds a proficiency. Putting an entry in between means renumbering them.
    edits.grows[0].slot = 21;
    edits.grows[0].identified = false;
    // The gap in the middle must come back as no value, not as 0 and not closed up, and 65535 is
    // the largest a 16-bit charge can be.
    edits.grows[0].charges = {std::uint16_t{5}, std::nullopt, std::uint16_t{65535}};
    edits.grows[1].slot = 9;
    edits.grows[4].spellType = 1;
    edits.grows[4].spellLevel = 9;
    edits.grows[8].proficiency = 90;
    edits.grows[8].stars = 5;
    std::string why;
    const auto back = parseUnsavedEdits(unsavedEditsText(edits), why);
    ASSERT_TRUE(back) << why;
    ASSERT_EQ(back->grows.size(), edits.grows.size());
    for (std::size_t i = 0; i < edits.grows.size(); ++i) {
        SCOPED_TRACE(i);
        const StructuralEdit &a = edits.grows[i], &b = back->grows[i];
        EXPECT_EQ(b.kind, a.kind);
        EXPECT_EQ(b.member, a.member);
        EXPECT_EQ(b.resref, a.resref);
        EXPECT_EQ(b.slot, a.slot);
        EXPECT_EQ(b.identified, a.identified);
        EXPECT_EQ(b.charges, a.charges);
        EXPECT_EQ(b.spellType, a.spellType);
        EXPECT_EQ(b.spellLevel, a.spellLevel);
        EXPECT_EQ(b.proficiency, a.proficiency);
        EXPECT_EQ(b.stars, a.stars);
    }
    // A damaged line is no edit.
    std::string text = unsavedEditsText(edits);
    // Both words have eight letters, so just the first edit's kind changes and the rest of the
    // text stays well formed. If "add-item" were not in the text, replace would throw rather than
    // let the check pass on an undamaged text. One bad line is enough to refuse all nine edits.
    text.replace(text.find("add-item"), 8, "add-gold");
    EXPECT_FALSE(parseUnsavedEdits(text, why));
}

}  // namespace
}  // namespace gildmere
