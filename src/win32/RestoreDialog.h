#pragma once
// File > Restore Backup...'s picker: the open save's backups, newest first, in a list with
// Restore and Cancel.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "startup/RestoreCommand.h"

namespace gildmere::win32 {

// Shows `rows` modal to `owner`; the id of the backup chosen, or nothing on Cancel or Escape.
std::optional<std::string> chooseBackup(HINSTANCE instance, HWND owner, const std::vector<BackupRow>& rows,
                                        const std::string& saveFolder);

}  // namespace gildmere::win32
