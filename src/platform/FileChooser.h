#pragma once
// The file-open dialog of the Open command.

#include <string>
#include <utility>

namespace gildmere {

struct FileChoice {
    bool accepted = false;
    std::string path;   // full path of the chosen file
    std::string title;  // its bare name, without folder
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // startFolder is a Windows path ("C:\Games\BG\save", "C:\"); on other systems the
    // implementation maps it into the Wine prefix, or uses the home folder.
    // Caption "LOAD Save Game", filter "Save Game (*.gam)".
    virtual FileChoice chooseSaveFile(const std::string& startFolder) = 0;
    // File > Game Folder...: a folder of this system (UTF-8), starting at `startFolder` (empty: the
    // system's choice); empty when none was chosen. A chooser without a folder dialog chooses none.
    virtual std::string chooseFolder(const std::string& startFolder) {
        (void)startFolder;
        return {};
    }

    // The folder of the save opened last (a folder of this system, UTF-8; empty: none): the dialog
    // starts there while it exists.
    void setLastFolder(std::string folder) { lastFolder_ = std::move(folder); }
    const std::string& lastFolder() const { return lastFolder_; }

private:
    std::string lastFolder_;
};

}  // namespace gildmere
