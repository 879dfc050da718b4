#pragma once
// Saving edits that grow or shrink character records (items given or taken, spells learnt or
// forgotten, memorised copies, proficiency effects) together with the value edits: one whole-file
// rewrite, shared by the command-line writer and the editors.
//
// Under the save's lock, after an interrupted save of it is finished: the save is read whole and
// must be the file that was opened (identity, size, time and every byte read); the value edits are
// made in its bytes, then the structural edits, in order, and the result is proven (applyEdits);
// the save is backed up; the new bytes are written beside it with its owner and mode and put in its
// place once the same last check as Save's passes (putInPlace). A dry run stops after the proof and
// takes no lock. After a save the roster still describes the old file: it is opened again.

#include <string>
#include <vector>

#include "backup/BackupStore.h"
#include "backup/Journal.h"
#include "roster/FileIO.h"
#include "roster/Roster.h"
#include "roster/Saver.h"
#include "roster/StructuralEdit.h"
#include "view/GameNames.h"
#include "view/Screen.h"

namespace gildmere {

enum class GrowStep {
    Saved,         // written (or, in a dry run, planned and proven)
    EditRefused,   // a value's text did not convert (the message is Save's); nothing written
    Refused,       // a structural edit cannot apply, or the file cannot be rewritten; nothing written
    WriteRefused,  // the file is not the one that was read, is gone, has other names, or is busy
    BackupFailed,  // no backup could be made; nothing written
    WriteFailed,   // the lock, the new file or its rename failed; the save is as it was
};

struct GrowResult {
    GrowStep step = GrowStep::Saved;
    std::string message;                    // why nothing was saved; empty when saved
    std::vector<FieldChange> valueChanges;  // the value edits, at their places in the old file
    EditResult edit;                        // the new bytes and the map of what moved
    BackupResult backup;
    RecoveryResult recovery;
    WriteStatus status = WriteStatus::Saved;  // of a refused or failed write
    bool ok() const { return step == GrowStep::Saved; }
};

GrowResult saveGrown(Roster& r, Screen& s, FileSystem& files, BackupStore& backups,
                     const std::vector<StructuralEdit>& edits, bool dryRun = false, bool lockHeld = false);

// What the status line says: "Saved: 2 items added to Imoen; the file grew by 40 bytes; the file
// as it was is backup 000042."
std::string grownStatus(const GrowResult& saved, const Roster& r, const GameNames* names = nullptr);

struct Program;
// The editors' Save of structural edits with the values on screen: on success the file is opened
// again (the member shown stays shown) and the status line says what grew; otherwise a message
// says why nothing was written and the edits stay on screen. True when saved.
bool SaveGrownGame(Program& p, const std::vector<StructuralEdit>& edits);

}  // namespace gildmere
