// The order in which a Save with its backup reaches the disk, watched through the file layer: the
// backup is flushed before it is named and its checksum named before it, the journal flushed and
// named, and the folder holding both names flushed, all before the first byte of the save is
// written; the save's data is flushed before the journal goes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backup/BackupStore.h"
#include "backup/Journal.h"
#include "platform/PathText.h"
#include "roster/Loader.h"
#include "startup/SaveCommand.h"
#include "support/TempFolders.h"
#include "view/MemoryScreen.h"
#include "view/View.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;
using fixture::Bytes;

// The real files, with every step that puts something on the disk written down in order:
// "backup sync", "checksum rename", "journal folder sync", "save write", "save sync"...
class RecordingFileSystem final : public FileSystem {
public:
    std::vector<std::string> steps;

    std::unique_ptr<SaveFileHandle> open(const std::string& path, OpenMode mode, std::string& error) override {
        auto file = nativeFileSystem().open(path, mode, error);
        if (!file) return nullptr;
        return std::make_unique<Save>(std::move(file), steps);
    }
    std::unique_ptr<NewFileHandle> create(const std::string& finalPath, const NewFileAttributes& attributes,
                                          std::string& error) override {
        auto file = nativeFileSystem().create(finalPath, attributes, error);
        if (!file) return nullptr;
        return std::make_unique<New>(std::move(file), kindOf(utf8FromPath(pathFromUtf8(finalPath).filename())), steps);
    }

private:
    static std::string kindOf(const std::string& name) {
        if (name == "journal") return "journal";
        if (name == "save") return "owner";
        return name.ends_with(".sha256") ? "checksum" : "backup";
    }

    class Save final : public SaveFileHandle {
    public:
        Save(std::unique_ptr<SaveFileHandle> inner, std::vector<std::string>& steps)
            : inner_(std::move(inner)), steps_(steps) {}
        FileStamp stamp() override { return inner_->stamp(); }
        bool readAt(std::int64_t pos, std::span<std::uint8_t> out) override { return inner_->readAt(pos, out); }
        bool writeAt(std::int64_t pos, std::span<const std::uint8_t> data) override {
            steps_.push_back("save write");
            return inner_->writeAt(pos, data);
        }
        bool sync() override {
            steps_.push_back("save sync");
            return inner_->sync();
        }
        bool close() override { return inner_->close(); }
        std::string lastError() const override { return inner_->lastError(); }

    private:
        std::unique_ptr<SaveFileHandle> inner_;
        std::vector<std::string>& steps_;
    };

    class New final : public NewFileHandle {
    public:
        New(std::unique_ptr<NewFileHandle> inner, std::string kind, std::vector<std::string>& steps)
            : inner_(std::move(inner)), kind_(std::move(kind)), steps_(steps) {}
        bool write(std::span<const std::uint8_t> data) override {
            if (steps_.empty() || steps_.back() != kind_ + " write") steps_.push_back(kind_ + " write");
            return inner_->write(data);
        }
        bool sync() override {
            steps_.push_back(kind_ + " sync");
            return inner_->sync();
        }
        bool close() override { return inner_->close(); }
        RenameResult rename(const std::string& name, bool replace) override {
            steps_.push_back(kind_ + " rename");
            return inner_->rename(name, replace);
        }
        void syncFolder() override {
            steps_.push_back(kind_ + " folder sync");
            inner_->syncFolder();
        }
        std::string lastError() const override { return inner_->lastError(); }

    private:
        std::unique_ptr<NewFileHandle> inner_;
        std::string kind_;
        std::vector<std::string>& steps_;
    };
};

std::ptrdiff_t at(const std::vector<std::string>& steps, const std::string& step) {
    const auto it = std::find(steps.begin(), steps.end(), step);
    return it == steps.end() ? -1 : it - steps.begin();
}

TEST(SaveOrder, TheBackupAndTheJournalAreOnTheDiskBeforeTheFirstWrite) {
    // Large enough for the backup to be copied, hashed and written in several pieces.
    fixture::TempFolders t(fixture::defaultSave(Game::BaldursGate), false);
    Bytes bytes = fixture::readFile(t.save);
    for (std::size_t i = bytes.size(); i < (5u << 20) / 2; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 13 + 1));
    fixture::writeFile(t.save, bytes);
    RecordingFileSystem files;
    BackupStore backups(t.backupRoot);
    backups.setFiles(files);
    Roster roster;
    ASSERT_TRUE(loadSave(roster, files, t.savePath, Game::BaldursGate).ok);
    MemoryScreen screen;
    clearEditBoxes(screen);
    screen.setText(TextItem::txtCash, goldText(roster.partyCP));
    screen.setText(TextItem::txtReputation, reputationText(roster.reputation));
    ShowPC(roster, screen, 0);
    const int str = fieldIndex("pcStr");
    screen.setBoxText(str, 0, fieldValue(roster, kCreFields[str], 0) == 18 ? "17" : "18");

    const SaveCommandResult saved = saveParty(roster, screen, files, backups);
    ASSERT_TRUE(saved.ok()) << saved.message;
    ASSERT_TRUE(saved.backup.ok());
    EXPECT_FALSE(fs::exists(pathFromUtf8(journalPath(backups, t.savePath))));
    const std::vector<std::string>& s = files.steps;
    std::string all;
    for (const std::string& step : s) all += step + "; ";
    SCOPED_TRACE(all);
    const std::vector<std::string> order = {"backup write",  "backup sync",  "checksum rename", "backup rename",
                                            "journal write", "journal sync", "journal rename",  "journal folder sync",
                                            "save write",    "save sync"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        ASSERT_GE(at(s, order[i]), 0);
        if (i > 0) {
            EXPECT_LT(at(s, order[i - 1]), at(s, order[i]));
        }
    }
    // Each of them once: the checksum and the owner's record ride on the journal's folder flush.
    for (const char* once : {"backup sync", "journal sync", "journal folder sync", "save sync"}) {
        EXPECT_EQ(std::count(s.begin(), s.end(), once), 1) << once;
    }
    for (const char* never : {"checksum sync", "checksum folder sync", "backup folder sync", "owner sync"}) {
        EXPECT_EQ(at(s, never), -1) << never;
    }
    EXPECT_EQ(s.back(), "save sync");
}

}  // namespace
}  // namespace gildmere
