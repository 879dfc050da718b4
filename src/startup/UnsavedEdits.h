#pragma once
// The edits of a session that ended without a chance to ask (a log-off that allows no question):
// kept in a file beside the backups, offered again at the next start.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backup/BackupStore.h"
#include "roster/StructuralEdit.h"

namespace gildmere {

struct UnsavedEdits {
    struct Box {
        std::string field;  // the field's roster name ("pcExp")
        int slot = 0;
        std::string text;
    };
    std::string savePath;
    // The file as it was read: its size and modification time.
    std::int64_t size = -1;
    std::int64_t mtimeNs = 0;
    std::string gold;        // the gold box's text
    std::vector<Box> boxes;  // every edit box that holds text
    // Items, spells and proficiencies given or taken, in the order they were made.
    std::vector<StructuralEdit> grows;
};

// Where the unsaved edits to one save are kept: "unsaved-edits-" and the name of the save's backup
// folder ("unsaved-edits-Chapter 3-1a2b3c4d"), in the backups' folder; empty without one. One file
// per save, so that two editors ending at once keep both their edits.
std::string unsavedEditsPath(const BackupStore& store, const std::string& savePath);
// Every file of unsaved edits kept in the backups' folder, in name order.
std::vector<std::string> keptUnsavedEdits(const BackupStore& store);

// The file's text, and the edits read back from it (nullopt and `why` when it is not such a file).
std::string unsavedEditsText(const UnsavedEdits& edits);
std::optional<UnsavedEdits> parseUnsavedEdits(const std::string& text, std::string& why);

// Writes the file privately and whole (written aside, then renamed) at unsavedEditsPath for the
// edits' save. False and `why` on failure.
bool writeUnsavedEdits(const BackupStore& store, const UnsavedEdits& edits, std::string& why);
// Reads the file at `path`; nullopt and `why` when it cannot be read or is damaged.
std::optional<UnsavedEdits> readUnsavedEdits(const std::string& path, std::string& why);

}  // namespace gildmere
