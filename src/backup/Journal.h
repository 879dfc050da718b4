#pragma once
// The record of a save's in-place writes, kept beside the save's backups while they happen, so that
// a save cut short (a crash, a kill, a power cut) can be finished by the next Gildmere that touches
// the save. Written whole before the first byte of the save is (temporary name, flushed, renamed,
// folder flushed), removed once the last write is on the disk.
//
// The rule on finding one: when the file is still the one the journal names (same identity and
// size), every recorded range holds either its old or its new bytes, and every other byte still
// equals the backup made before that save, the save is finished: the new bytes are written. Anything
// else means something else wrote the file since; it is left alone and the journal is kept aside.

#include <cstdint>
#include <string>
#include <vector>

#include "backup/BackupStore.h"
#include "roster/FileIO.h"
#include "roster/Roster.h"

namespace gildmere {

struct JournalWrite {
    std::int64_t position = 0;
    std::vector<std::uint8_t> oldBytes;
    std::vector<std::uint8_t> newBytes;
    friend bool operator==(const JournalWrite&, const JournalWrite&) = default;
};

struct Journal {
    std::string savePath;  // UTF-8
    std::string backupId;  // the backup made just before the writes
    FileStamp file;        // the save's identity and size before the writes
    std::vector<JournalWrite> writes;
};

// "journal" in the save's backup folder.
std::string journalPath(const BackupStore& store, const std::string& savePath);

// The journal as text, and back; parseJournal gives false for anything that is not a whole one.
std::string journalText(const Journal& journal);
bool parseJournal(const std::string& text, Journal& journal);

// Writes the journal of `journal.savePath` durably (unless the store is a throwaway one that does
// not flush). False with the reason.
bool writeJournal(const BackupStore& store, const Journal& journal, std::string& reason);
// Removes it and flushes the folder. False with the reason.
bool removeJournal(const BackupStore& store, const std::string& savePath, std::string& reason);

enum class RecoveryStatus {
    Nothing,   // no interrupted save
    Finished,  // the interrupted save's writes were completed
    SetAside,  // the file changed since (or is gone): left alone, the journal kept aside
    Failed,    // the journal or the file could not be read or written; the journal stays
};

struct RecoveryResult {
    RecoveryStatus status = RecoveryStatus::Nothing;
    std::string backupId;  // the backup made before the interrupted save
    int written = 0;       // ranges written now (Finished)
    std::string keptAt;    // where the journal was put aside (SetAside)
    std::string why;       // what did not match (SetAside) or the system's reason (Failed)
};

// Looks for an interrupted save of `savePath` and finishes it or sets it aside. The caller holds
// the save's lock.
RecoveryResult recoverSave(const BackupStore& store, const std::string& savePath, FileSystem& files);

}  // namespace gildmere
