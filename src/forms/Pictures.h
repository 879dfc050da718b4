#pragma once
// Loading the bitmaps kept beside a save (portraits, screenshot).

#include <QPixmap>
#include <optional>
#include <string>

namespace gildmere {

// The picture in the file at `path` (in the file functions' encoding), found whatever the letter
// case of its name. An empty path gives an empty picture, which clears a control; a file that is
// missing or not a picture gives nothing, and the control keeps what it shows.
std::optional<QPixmap> loadPicture(const std::string& path);

}  // namespace gildmere
