#pragma once
// The Open command's file dialog: Qt's own dialog, caption "LOAD Save Game", one filter
// "Save Game (*.gam)" that lists the save files whatever the letter case of their names.

#include <QString>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileChooser.h"
#include "platform/SaveFolders.h"

class QFileDialog;

namespace gildmere {

class QtFileChooser final : public FileChooser {
public:
    FileChoice chooseSaveFile(const std::string& startFolder) override;
    std::string chooseFolder(const std::string& startFolder) override;
    // Test seam: the next chooseFolder answers this (empty: a cancel) without showing a dialog.
    void setNextFolder(std::string folder) { nextFolder_ = std::move(folder); }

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

    // The save folders found on this machine, which may still be being searched: the dialog waits
    // for them when it first opens, lists them in its sidebar and starts in the first that holds
    // saves.
    void setSaveFolders(std::shared_future<std::vector<SaveFolder>> folders) { saveFolders_ = std::move(folders); }
    // The folder the dialog opens in: the folder of the save opened last while it exists, else the
    // first found folder that holds saves, else dialogFolder.
    static QString startDirectory(const std::string& startFolder, const std::filesystem::path& prefix,
                                  const std::vector<SaveFolder>& found, const std::string& lastFolder = {});
    // The sidebar: each found folder under its label ("Baldur's Gate - Wine (~/.wine)"), then the
    // home folder and the computer.
    static void showSaveFolders(QFileDialog& dialog, const std::vector<SaveFolder>& found);

private:
    std::optional<FileChoice> next_;
    std::optional<std::string> nextFolder_;
    std::optional<std::string> lastStart_;
    std::shared_future<std::vector<SaveFolder>> saveFolders_;
};

}  // namespace gildmere
