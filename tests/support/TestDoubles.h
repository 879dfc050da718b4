#pragma once
// Stand-ins for the message box and the Open dialog, for tests of the commands.

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileChooser.h"
#include "platform/Messages.h"
#include "platform/PathText.h"

namespace gildmere::fixture {

// Keeps every message instead of showing it.
struct RecordedMessages : Messages {
    std::vector<std::string> shown;
    void show(std::string_view text) override { shown.emplace_back(text); }
    // Questions are kept in `asked` and take the queued answers; `second` when none is left.
    std::vector<std::string> asked;
    std::deque<bool> answers;
    bool ask(std::string_view question, std::string_view, std::string_view) override {
        asked.emplace_back(question);
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Answers the Open dialog with the queued files, one per Open; a cancel when none is left.
struct QueuedChooser : FileChooser {
    std::deque<std::filesystem::path> answers;
    std::vector<std::string> startFolders;
    std::vector<std::string> lastFolders;  // the remembered folder at each Open
    FileChoice chooseSaveFile(const std::string& startFolder) override {
        startFolders.push_back(startFolder);
        lastFolders.push_back(lastFolder());
        if (answers.empty()) return {};
        const std::filesystem::path file = answers.front();
        answers.pop_front();
        return {true, utf8FromPath(file), utf8FromPath(file.filename())};
    }
    // File > Game Folder...'s answers, one a call (none left: a cancel), and where each started.
    std::deque<std::string> folders;
    std::vector<std::string> folderStarts;
    std::string chooseFolder(const std::string& startFolder) override {
        folderStarts.push_back(startFolder);
        if (folders.empty()) return {};
        std::string folder = folders.front();
        folders.pop_front();
        return folder;
    }
};

}  // namespace gildmere::fixture
