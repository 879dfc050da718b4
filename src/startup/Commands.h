#pragma once
// The program's commands: installation discovery at start-up, Open, Close and Save.

#include "FileChooser.h"
#include "FileIO.h"
#include "Messages.h"
#include "Registry.h"
#include "Roster.h"
#include "Screen.h"

namespace gildmere {

// Everything a command works on.
struct Program {
    Roster& roster;
    Screen& screen;
    Messages& messages;
    FileChooser& chooser;
    FileSystem& files;
};

// Looks up BGPath and IWDPath. False when a key could not be closed: the message
// "Error closing key." has been shown and the program must end.
bool FindGamePaths(Roster& r, Registry& registry, Messages& messages);

// File > Open.
void OpenSaveGame(Program& p);

// File > Close: empties the window and every edit box; the roster keeps its values.
void CloseGame(Program& p);

// File > Save. True when written; otherwise a message has said why and the file is as it was.
bool SaveGame(Program& p);

}  // namespace gildmere
