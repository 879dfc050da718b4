#pragma once
// The file-open dialog of the Open command.

#include <string>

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
};

}  // namespace gildmere
