#pragma once
// What the editor remembers between runs: the folder of the last save opened (where the Open
// dialog starts), the eight saves opened last (the File menu's list, most recent first) and the
// main window's place (kept by each front-end under kWindowPlaceKey).

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Settings.h"

namespace gildmere {

struct Program;

inline constexpr std::string_view kLastFolderKey = "lastFolder";
inline constexpr std::string_view kRecentSavesKey = "recentSaves";
inline constexpr std::string_view kWindowPlaceKey = "mainWindow";
inline constexpr std::size_t kMaxRecentSaves = 8;

// `list` with `path` first: once only, the oldest dropped beyond kMaxRecentSaves.
std::vector<std::string> withRecentSave(std::vector<std::string> list, const std::string& path);
// `list` without the paths `exists` says are gone; those go into `dropped` when given.
std::vector<std::string> withoutMissing(std::vector<std::string> list,
                                        const std::function<bool(const std::string&)>& exists,
                                        std::vector<std::string>* dropped = nullptr);

// The stored list: empty entries and repeats left out, at most kMaxRecentSaves.
std::vector<std::string> recentSaves(const Settings& settings);
// A save was opened: it goes first in the list and its folder becomes the last folder.
void rememberOpenedSave(Settings& settings, const std::string& path);

// The menu text of the entry at `index` (0: the most recent): "&1 " and the path, every '&' of
// the path doubled so that it is shown, not taken as a mnemonic.
std::string recentSaveCaption(std::size_t index, const std::string& path);
// Shows the stored list in the File menu.
void showRecentSaves(Program& p);

// The File menu's entry `index` chosen: opens that save as File > Open would. A save that is no
// longer there is taken off the list, with a message.
void OpenRecentSave(Program& p, std::size_t index);

}  // namespace gildmere
