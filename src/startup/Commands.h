#pragma once
// The program's commands: installation discovery at start-up, Open, Close, Save and choosing a member.

#include <optional>
#include <string>
#include <string_view>

#include "backup/BackupStore.h"
#include "platform/FileChooser.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "platform/SavePrompt.h"
#include "platform/Settings.h"
#include "roster/FileIO.h"
#include "roster/Roster.h"
#include "startup/PendingEdits.h"
#include "view/GameNames.h"
#include "view/Screen.h"

namespace gildmere {

// Everything a command works on.
struct Program {
    Roster& roster;
    Screen& screen;
    Messages& messages;
    FileChooser& chooser;
    FileSystem& files;
    // Where Save keeps a copy of the file before it writes.
    BackupStore backups = BackupStore::fromEnvironment();
    // What is remembered between runs (RecentSaves.h); none: nothing is.
    Settings* settings = nullptr;
    // The open save's names from its game's data, found and read when the save is opened (never
    // before the first window); none while no save is open or no installation was found.
    GameNames names{};
    // The structural edits made in the list windows since the save was opened or saved.
    PendingEdits pending{};
};

// The installation folder that stands for a game that was not found.
inline constexpr std::string_view kNoGameFolder = "C:\\";

// The "Path" value of an open key: the text, or "" when the value is missing or longer than 255
// characters. No message is shown.
std::string GetRegString(Registry& registry, RegKey key, std::string_view valueName, Messages& messages);

// Looks up BGPath and IWDPath. False when a key could not be closed: the message
// "Error closing key." has been shown and the program must end.
bool FindGamePaths(Roster& r, Registry& registry, Messages& messages);

// File > Open.
void OpenSaveGame(Program& p);
// The Windows folder the Open dialog starts in: Baldur's Gate's "save" folder; when that game was not
// found, Icewind Dale's "mpsave" folder; "C:\" when neither was.
std::string openStartFolder(const Roster& r);

// Opens the save at `path` (UTF-8) as File > Open does when that file is chosen: for a file given
// on the command line or dropped on the window. While a save is open (Open is disabled then) it is
// refused with a message; so is a file not named as a save, which the dialog would pass over
// quietly. True when the save is open.
bool OpenSaveGameFile(Program& p, const std::string& path);

// Finds the open save's game data (`folder`, else the folder chosen for its game home, else the
// installation found for it), keeps its names in p.names and says on the window's line where they
// come from.
void findGameNames(Program& p, const std::optional<std::string>& folder = std::nullopt);

// File > Close: empties the window and every edit box; the roster keeps its values.
void CloseGame(Program& p);

// Before Exit, the window's close and File > Close: with an edit pending, asks whether to save it
// (Save, Discard, Cancel). True when the closing may go on: nothing was pending, the user chose
// Discard, or chose Save and the save succeeded. Save that fails or is refused has said why.
bool mayDropEdits(Program& p, SavePrompt& prompt);
// The question mayDropEdits asks.
std::string saveChangesQuestion(const Roster& r);

// A portrait clicked: stores the edits and shows the member of `slot`; a box whose text does not
// convert is named in a message and keeps its text.
void SelectMember(Program& p, int slot);

// File > Save. True when written; otherwise a message has said why and the file is as it was.
bool SaveGame(Program& p);

}  // namespace gildmere
