#pragma once
// The Windows Open dialog's "Game saves" drop-down: one entry for each save folder found, named as
// the Linux Open dialog's sidebar names it (game, kind of saves, place), the entry of the folder the
// dialog starts in chosen, and a line that shows where it starts.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/SaveFolders.h"

namespace gildmere {

struct SaveFolderList {
    std::vector<std::string> labels;  // one for each folder found, in the order found
    int current = -1;                 // the entry that is the start folder or holds it; -1: none
    std::string startLine;            // "Starts in: C:\...\save\000001-Quick"; empty without a start
};

// The drop-down for `found` and the dialog's start folder (openDialogStart). Where folders lie inside
// one another the deepest that holds the start is chosen. Names are compared as Windows does, without
// regard to letter case.
SaveFolderList saveFolderList(const std::vector<SaveFolder>& found, const std::optional<std::filesystem::path>& start);

}  // namespace gildmere
