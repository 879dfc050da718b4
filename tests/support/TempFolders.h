#pragma once
// The folders a test of backups works in: a temporary folder holding a save written by the fixture
// builder ("Party/BALDUR.GAM" unless told) and the place of its backups ("backups", made by the
// first backup), all removed with it; and GILDMERE_BACKUP_DIR pointed at such a place for a test of
// the built programs.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/PathText.h"
#include "support/SaveBuilder.h"

namespace gildmere::fixture {

using Bytes = std::vector<std::uint8_t>;

struct TempFolders {
    explicit TempFolders(const SaveSpec& content = defaultSave(Game::BaldursGate), bool pictures = true,
                         const std::filesystem::path& folder = "Party")
        : save(writeSaveFolder(dir.path() / folder, content, pictures)) {}

    TempDir dir;
    std::filesystem::path save;
    std::string savePath = utf8FromPath(save);
    std::filesystem::path backupDir = dir.path() / "backups";
    std::string backupRoot = utf8FromPath(backupDir);
};

inline void setBackupDir(const std::filesystem::path& folder) {
#ifdef _WIN32
    _putenv_s("GILDMERE_BACKUP_DIR", folder.string().c_str());
#else
    setenv("GILDMERE_BACKUP_DIR", folder.c_str(), 1);
#endif
}

// GILDMERE_BACKUP_DIR names `folder` while this lives (setBackupDir may change it meanwhile), then
// what it named before, or nothing.
class BackupDirVariable {
public:
    explicit BackupDirVariable(const std::filesystem::path& folder) { setBackupDir(folder); }
    ~BackupDirVariable() {
        if (previous_) {
            setBackupDir(*previous_);
        } else {
#ifdef _WIN32
            _putenv_s("GILDMERE_BACKUP_DIR", "");
#else
            unsetenv("GILDMERE_BACKUP_DIR");
#endif
        }
    }
    BackupDirVariable(const BackupDirVariable&) = delete;
    BackupDirVariable& operator=(const BackupDirVariable&) = delete;

private:
    static std::optional<std::string> current() {
        const char* value = std::getenv("GILDMERE_BACKUP_DIR");
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    std::optional<std::string> previous_ = current();
};

}  // namespace gildmere::fixture
