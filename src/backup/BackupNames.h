#pragma once
// Names in the backup folder: the folder of one save, the backup files named by their UTC time,
// and the times as people read them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gildmere {

// The folder that holds one save's backups: the name of the save's folder, made safe for every
// file system, then "-" and a short hash of the save's full path, so that two saves in folders of
// the same name never share it ("Chapter 3-1a2b3c4d").
std::string backupFolderName(const std::string& savePath);

// "20261213-101502.123": a backup's id, its UTC time to the millisecond. Sorts as the time does.
std::string backupId(std::int64_t utcMs);
// The time of an id; nullopt when `id` is not one.
std::optional<std::int64_t> timeOfBackupId(std::string_view id);

// "2026-12-13T10:15:02.123Z"
std::string isoUtcText(std::int64_t utcMs);
// "2026-12-13 11:15:02", in the user's time zone.
std::string localTimeText(std::int64_t utcMs);

// Milliseconds since 1970-01-01 UTC, now.
std::int64_t utcNowMs();

}  // namespace gildmere
