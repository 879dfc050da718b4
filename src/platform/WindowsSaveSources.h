#pragma once
// Where a Windows player's saves may be, as the system says: the Documents folder
// (SHGetKnownFolderPath, so a redirected or OneDrive folder is found), the Steam install folders
// (HKCU\Software\Valve\Steam "SteamPath", HKLM "InstallPath"), the GOG installs
// (HKLM\SOFTWARE\WOW6432Node\GOG.com\Games\<id>, values "path" and "gameName") and the classic
// games' App Paths keys. Compiled on Windows only; the search over them is portable
// (SaveFolders.h).

#include "platform/SaveFolders.h"

namespace gildmere {

SaveSearchRoots windowsSaveSearchRoots();

}  // namespace gildmere
