#pragma once
// A path completed as the file dialogs give it: full, from the working folder.

#include <string>

namespace gildmere {

// An absolute path is kept as it is. A relative one gets its folder resolved by the system, links
// and ".." included, and keeps its file name (which may be a link, or not exist yet). When the folder
// cannot be resolved (it does not exist), the path is put after the working folder unchanged.
std::string fullPath(const std::string& path);

}  // namespace gildmere
