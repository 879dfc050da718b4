// The names from the save's game in the command layer: found when a save is opened (never at
// start), the window's line that says where they come from, File > Game Folder... and the folder
// it remembers per game home, and the Inventory and Spells lists.

#include <gtest/gtest.h>

#include "platform/PathText.h"
#include "startup/Editor.h"
#include "startup/GameFolder.h"
#include "support/NamedParty.h"
#include "support/TestDoubles.h"
#include "view/MemoryScreen.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;

struct NoQuestions : QueuedSavePrompt {
    SaveAnswer showBox(std::string_view question) override {
        ADD_FAILURE() << "unexpected question: " << question;
        return SaveAnswer::Cancel;
    }
};

struct GameNamesTest : testing::Test {
    GameNamesTest() {
        fixture::writeGame(game, fixture::namingGame());
        editor.setListShower([this](const ListContent& c, const Editor::ListPress&) { shown.push_back(c); });
        editor.start();
    }
    std::string gameFolder() const { return utf8FromPath(game); }

    fixture::TempDir dir;
    fs::path game = dir.path() / "Baldur's Gate II Enhanced Edition";
    // A save in an Enhanced Edition's game home, where nothing names the installation.
    fs::path file =
        fixture::writeSaveFolder(dir.path() / "home" / "save" / "000000001-Quick", fixture::namedSave(), false);
    Roster roster;
    MemoryScreen screen;
    fixture::RecordedMessages messages;
    fixture::QueuedChooser chooser;
    MemorySettings settings;
    NoQuestions prompt;
    Editor editor{Program{roster, screen, messages, chooser, nativeFileSystem(), BackupStore(""), &settings}, prompt};
    std::vector<ListContent> shown;
};

TEST_F(GameNamesTest, TheRememberedFolderNamesTheSaveOnceItIsOpen) {
    rememberGameFolder(settings, file.string(), gameFolder());
    // Nothing is read at start.
    EXPECT_FALSE(editor.program().names.any());
    EXPECT_EQ(screen.text(TextItem::lblGameData), "");

    ASSERT_TRUE(editor.openFile(file.string()));
    EXPECT_TRUE(editor.program().names.any());
    EXPECT_EQ(screen.text(TextItem::lblGameData), "Names from " + gameFolder() + " (en_US)");
    EXPECT_EQ(screen.text(TextItem::lblName), "Thalantyr");
    EXPECT_EQ(screen.toolTip(ToolTipItem::Portrt0), "Thalantyr");
    EXPECT_EQ(screen.dialogNote(), "Thalantyr");
    EXPECT_EQ(screen.dialogText(kKitNameLabel), "Kensai");

    // Picking the member again, and saving, keep the name.
    editor.pickMember(1);
    editor.pickMember(0);
    EXPECT_EQ(screen.text(TextItem::lblName), "Thalantyr");
    screen.setText(TextItem::lblName, "");
    editor.run(MenuCommand::Save);
    EXPECT_EQ(screen.text(TextItem::lblName), "Thalantyr");

    editor.showList(MemberList::Inventory);
    editor.showList(MemberList::Spells);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "Inventory - Thalantyr");
    EXPECT_EQ(shown[0].source, screen.text(TextItem::lblGameData));
    ASSERT_EQ(shown[0].lists.size(), 1u);
    EXPECT_EQ(shown[0].lists[0].first, "lstItems");
    EXPECT_EQ(shown[0].lists[0].second[0][1], "Varscona +2");
    EXPECT_EQ(shown[0].lists[0].second, editor.inventory().cells());
    EXPECT_EQ(shown[1].title, "Spells - Thalantyr");
    ASSERT_EQ(shown[1].lists.size(), 2u);
    EXPECT_EQ(shown[1].lists[1].first, "lstMemorised");
    EXPECT_EQ(shown[1].lists[0].second[1][2], "Magic Missile");

    // Close forgets them.
    editor.run(MenuCommand::Close);
    EXPECT_FALSE(editor.program().names.any());
    EXPECT_EQ(screen.text(TextItem::lblGameData), "");
    // Without a save the window opens empty and says why.
    editor.showList(MemberList::Spells);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].title, "Spells");
    EXPECT_EQ(shown[2].note, "No save is open.");
    ASSERT_EQ(shown[2].lists.size(), 2u);
    EXPECT_TRUE(shown[2].lists[0].second.empty());
}

TEST_F(GameNamesTest, WithoutGameDataTheLineSaysSoAndTheOldNamesStay) {
    ASSERT_TRUE(editor.openFile(file.string()));
    EXPECT_FALSE(editor.program().names.any());
    EXPECT_EQ(screen.text(TextItem::lblGameData), "No game data found");
    EXPECT_EQ(screen.text(TextItem::lblName), "Imoen");  // the script name, as before
    editor.showList(MemberList::Inventory);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].lists[0].second[1][1], "MISC99");
}

TEST_F(GameNamesTest, GameFolderRefusesAFolderWithoutChitinKeyAndRemembersOneWithIt) {
    ASSERT_TRUE(editor.openFile(file.string()));
    const fs::path empty = dir.path() / "empty";
    fs::create_directories(empty);
    chooser.folders = {utf8FromPath(empty), "", gameFolder()};

    editor.run(MenuCommand::GameFolder);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0],
              utf8FromPath(empty) + " is not a game folder Gildmere can read names from: it has no chitin.key.");
    EXPECT_FALSE(rememberedGameFolder(settings, file.string()));
    EXPECT_EQ(screen.text(TextItem::lblName), "Imoen");

    editor.run(MenuCommand::GameFolder);  // cancelled: nothing changes
    EXPECT_FALSE(rememberedGameFolder(settings, file.string()));

    editor.run(MenuCommand::GameFolder);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(rememberedGameFolder(settings, file.string()), gameFolder());
    EXPECT_EQ(screen.text(TextItem::lblName), "Thalantyr");
    EXPECT_EQ(screen.toolTip(ToolTipItem::Portrt0), "Thalantyr");
    EXPECT_EQ(screen.text(TextItem::lblGameData), "Names from " + gameFolder() + " (en_US)");
    EXPECT_EQ(screen.boxCaption(proficiencyRow(0)), "Greatsword:");
    // The dialog starts in the folder the names come from.
    EXPECT_EQ(chooser.folderStarts.back(), "");
    editor.run(MenuCommand::GameFolder);
    EXPECT_EQ(chooser.folderStarts.back(), gameFolder());

    // Another save of the same game home uses it too.
    editor.run(MenuCommand::Close);
    const fs::path other =
        fixture::writeSaveFolder(dir.path() / "home" / "save" / "000000002-Other", fixture::namedSave(), false);
    ASSERT_TRUE(editor.openFile(other.string()));
    EXPECT_EQ(screen.text(TextItem::lblName), "Thalantyr");
    // A save of another game home does not.
    editor.run(MenuCommand::Close);
    const fs::path elsewhere =
        fixture::writeSaveFolder(dir.path() / "other home" / "save" / "000000003-Else", fixture::namedSave(), false);
    ASSERT_TRUE(editor.openFile(elsewhere.string()));
    EXPECT_EQ(screen.text(TextItem::lblName), "Imoen");
    EXPECT_FALSE(rememberedGameFolder(settings, elsewhere.string()));
}

TEST_F(GameNamesTest, ARememberedFolderThatIsGoneIsSaidOnTheLine) {
    rememberGameFolder(settings, file.string(), utf8FromPath(dir.path() / "gone"));
    ASSERT_TRUE(editor.openFile(file.string()));
    EXPECT_EQ(
        screen.text(TextItem::lblGameData),
        "No game data found; game folder " + utf8FromPath(dir.path() / "gone") + " not used: it has no chitin.key");
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace gildmere
