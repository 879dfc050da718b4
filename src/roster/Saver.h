#pragma once
// Writing the party back into the save file it was read from, in place.
//
// Only what was read at Open is ever written, and only into a save of an edition we know: the gold
// if it was read, and a member's fields only for slots inside the party whose record is a character
// record of the edition's version and lies clear of the header, the party and the other members. Before the first
// write the file must still be the one that was read (same size, same modification time, every
// byte read still holding what it held); a field is written only when its bytes change; and a
// failed write puts back everything written so far.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "roster/FileIO.h"
#include "roster/Roster.h"

namespace gildmere {

// One field whose bytes a save changes.
struct FieldChange {
    std::int64_t position = 0;
    std::string field;  // "gold", "2.pcStr"
    std::int32_t oldValue = 0;
    std::int32_t newValue = 0;
    std::vector<std::uint8_t> oldBytes;  // as read at Open
    std::vector<std::uint8_t> newBytes;
};

// Why a member's fields are not written.
enum class NotWritable {
    None,            // they are written
    UnknownEdition,  // the file is not a save of an edition we know; nothing in it is written
    OutsideParty,    // the slot is at or beyond the member count read from this file (or the count was not read)
    NoRecord,        // the record offset was not read, or does not lead to a character record of the edition's version
    Overlaps,        // the fields would lie over the header, the party records or another member's fields
};

NotWritable whyNotWritable(const Roster& r, int slot);
// Whether a member's fields may be written at all, as read at Open.
inline bool memberWritable(const Roster& r, int slot) { return whyNotWritable(r, slot) == NotWritable::None; }
// Whether `slot` holds a member of the party: below the member count the header gives (at most six).
// None does when the count was not read. The slots past the party hold whatever follows the party
// records in the file.
bool inParty(const Roster& r, int slot);

// Adds to `plan`, in slot order and file order within a slot, every member field that was read at
// this Open, may be written and whose bytes would change; after each member's fields, the bytes of
// its proficiencies whose stars were edited.
void WritePCs(const Roster& r, std::vector<FieldChange>& plan);

// Every byte change a save with gold `Savecp` would make: the gold first, the reputation, then the members.
// Nothing is read or written; an unchanged party gives an empty plan.
std::vector<FieldChange> planSave(const Roster& r, std::int32_t Savecp);

enum class WriteStatus {
    Saved,
    NoFile,          // no save file is open
    UnknownEdition,  // the file is not a save of an edition we know; nothing was written
    NotFound,        // the file no longer exists or is no longer a file; it was not created again
    Changed,         // the file changed since it was opened (or was replaced by another file)
    Busy,            // another Gildmere is saving the same file; nothing was written
    IoFailure,       // opening, checking, writing or syncing failed
    Stopped,         // the step before the first write (the backup) failed; nothing was written
};

struct WriteResult {
    WriteStatus status = WriteStatus::NoFile;
    std::string reason;                // the system's reason for a NotFound or IoFailure
    std::vector<FieldChange> changes;  // what was written (Saved) or was to be written
    // After an IoFailure: whether every byte written was put back, so the file is as it was read.
    bool restored = true;
    std::string restoreReason;  // why putting the bytes back failed
    // When not restored: every previous byte was written back, but flushing them to the device or
    // reading them back failed, so the file's state on disk is not known.
    bool restoreWritten = false;
    // After an IoFailure that left the file as read: its size and time now, which the next save
    // checks against in place of those seen at Open (the restore itself changed the time).
    std::optional<FileStamp> stampAfterRestore;
    // The refusal came from the check repeated after `beforeWrite` had run.
    bool checkedAfterBackup = false;
    // After a save: the file's size and time once its changes were on the disk.
    std::optional<FileStamp> stampAfterWrite;

    bool ok() const { return status == WriteStatus::Saved; }
};

// Runs after the file has been checked and before its first byte is written, only when something
// will be written: gets the open file and its size. False (with the reason) stops the save.
using BeforeWrite = std::function<bool(SaveFileHandle& file, std::int64_t size, std::string& reason)>;

// True when every byte in `read.log` still holds, in `file`, what it held at Open: the file, of the
// size read at Open, is read in windows that each hold many of the fields. A read that fails gives
// false with `reason` set.
bool matchesRead(const ReadState& read, SaveFileHandle& file, std::string& reason);
// The same for one piece of the file, `piece` read at `at`: every byte read at Open that lies in it
// holds what it held.
bool piecesMatchRead(const ReadState& read, std::int64_t at, std::span<const std::uint8_t> piece);

// The check made just before a save's file is written or replaced, the same for Save and restore:
// the open `file` still has the identity, size and time `expected`, `sameBytes` finds in it the bytes
// relied on (false with `reason` empty: other bytes; with a reason: a read failed), and `path` still
// names that very file. Saved when all hold; otherwise Changed, NotFound or IoFailure with `reason`.
using SameBytes = std::function<bool(SaveFileHandle& file, std::string& reason)>;
WriteStatus checkStillSame(FileSystem& fs, const std::string& path, SaveFileHandle& file, const FileStamp& expected,
                           const SameBytes& sameBytes, std::string& reason);

// Saves the roster with gold `Savecp` into r.saveFile: opens the existing file once for reading and
// writing, checks it is the file that was read, runs `beforeWrite`, checks again (the open file's
// identity, size and time, that its path still names it, and every byte read), writes the planned
// changes, syncs and closes.
WriteResult writeSave(const Roster& r, FileSystem& fs, std::int32_t Savecp, const BeforeWrite& beforeWrite = {});

// After a successful save the file stays open for more edits: what was read at Open becomes what
// the file holds now. Every read byte the changes wrote over takes its new value, and the file's
// size and time become those after the write, so that the next save checks against this one and
// writes only what changes again. Without a time after the write the next save is refused as a
// changed file, never written blind.
void adoptSaved(ReadState& read, const WriteResult& saved);

}  // namespace gildmere
