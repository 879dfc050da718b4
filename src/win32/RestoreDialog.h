#pragma once
// File > Restore Backup...'s picker, built from kRestoreWindow: the open save's backups, newest
// first, in a list view whose columns (time, size, gold, names) the user can widen, with Restore
// and Cancel. Enter or a double click on a row restores it; Esc and the close box are Cancel.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "startup/RestoreCommand.h"

namespace gildmere::win32 {

inline constexpr wchar_t kRestoreClass[] = L"GildmereRestore";

// Shows `rows` modal to `owner`; the id of the backup chosen, or nothing on Cancel or Escape.
std::optional<std::string> chooseBackup(HINSTANCE instance, HWND owner, const std::vector<BackupRow>& rows,
                                        const std::string& saveFolder);

}  // namespace gildmere::win32
