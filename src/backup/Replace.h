#pragma once
// Putting a whole new file in place of a save, as restore and a structural edit do: the new file
// is written beside the save (beside a link's target, so that the game, which reads through the
// link, sees it), gets the save's owner, group and mode, is flushed and renamed over the save only
// once the save is checked to be still exactly the file that was read or backed up. A kill at any
// step leaves the old file or the new one, and at worst a temporary file beside it, which the next
// write removes (removeLeftoversBeside).

#include <string>

#include "backup/NewFile.h"
#include "roster/FileIO.h"
#include "roster/Saver.h"

namespace gildmere {

// What a replacement must keep of the save it replaces.
struct SaveFacts {
    bool exists = false;
    unsigned mode = 0644;
    long uid = -1;
    long gid = -1;
    unsigned long links = 1;
};

// The file the save's name stands for: a link's target. False with `reason` when the link's target
// cannot be reached.
bool resolveSave(const std::string& savePath, std::string& target, std::string& reason);
SaveFacts factsOf(const std::string& path);
// Why a file with other names (hard links) is not replaced; empty when it has one name.
std::string hardLinkRefusal(const SaveFacts& facts);

// Gives the new file the save's mode and owner, before it is created.
void keepFacts(NewFile& file, const SaveFacts& facts);

// The last check and the rename: when `current` (the save, open since it was read; null when there
// was none) still passes checkStillSame against `expected` and `sameBytes`, `file`, written whole,
// is committed over `target`. Saved, or the check's status (Changed, NotFound, IoFailure) or
// IoFailure for a failed commit, with `reason`.
WriteStatus putInPlace(NewFile& file, FileSystem& files, const std::string& target, SaveFileHandle* current,
                       const FileStamp& expected, const SameBytes& sameBytes, std::string& reason);

}  // namespace gildmere
