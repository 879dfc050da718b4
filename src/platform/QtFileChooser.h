#pragma once
// The Open command's file dialog: Qt's own dialog, caption "LOAD Save Game", one filter
// "Save Game (*.gam)" that lists the save files whatever the letter case of their names.

#include <QString>
#include <filesystem>
#include <optional>
#include <string>

#include "FileChooser.h"

class QFileDialog;

namespace gildmere {

class QtFileChooser final : public FileChooser {
public:
    FileChoice chooseSaveFile(const std::string& startFolder) override;

    // Test seam: the next call answers this without showing a dialog.
    void setNextAnswer(FileChoice choice) { next_ = std::move(choice); }
    // The answer of choosing the file at `path` (UTF-8), or of a cancel.
    static FileChoice chosen(const QString& path);
    static FileChoice cancelled() { return {}; }
    // The start folder of the last call.
    const std::optional<std::string>& lastStartFolder() const { return lastStart_; }

    // The folder the dialog opens in for a Windows start folder (registry text, in the ANSI code
    // page): the folder itself on Windows, its place in the Wine prefix elsewhere; the home folder
    // when that does not exist.
    static QString dialogFolder(const std::string& startFolder, const std::filesystem::path& prefix);
    static void configure(QFileDialog& dialog, const QString& folder);

private:
    std::optional<FileChoice> next_;
    std::optional<std::string> lastStart_;
};

}  // namespace gildmere
