#pragma once
// The Save command's work, shared by File > Save and the command-line writer: store the edits,
// convert the gold, then write (or only plan) the changes.

#include <cstdint>
#include <optional>
#include <string>

#include "FileIO.h"
#include "Roster.h"
#include "Saver.h"
#include "Screen.h"

namespace gildmere {

enum class SaveStep {
    Saved,         // written (or, in a dry run, planned)
    EditRefused,   // a box text did not convert; nothing written
    GoldRefused,   // the gold text did not convert; nothing written
    WriteRefused,  // the file is not the one that was read, or is gone; nothing written
    WriteFailed,   // opening, checking or writing failed; see result.restored
};

struct SaveOutcome {
    SaveStep step = SaveStep::Saved;
    std::string message;  // why nothing was saved; empty when saved
    SaveResult result;    // the write's result; its changes are what was (or would be) written
    bool ok() const { return step == SaveStep::Saved; }
};

// The text of txtCash as the gold to write, 0 to the Long's maximum, rounded half to even: sets `gold` and gives
// nullopt, or gives the message that says why it is not one ("Gold: abc is not a whole number.").
std::optional<std::string> goldFromBox(const Screen& s, std::int32_t& gold);

// ShowPC(curPC) first, so that every edit shown is in the roster; then the gold text of txtCash
// becomes Savecp; then the planned changes are written into the file read at Open. A dry run stops
// after planning. Shows no message and leaves the menus alone.
SaveOutcome saveParty(Roster& r, Screen& s, FileSystem& files, bool dryRun = false);

}  // namespace gildmere
