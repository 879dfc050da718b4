#pragma once
// The window icon the three edit dialogs share: a sheet of notes with a quill, 32 x 32 and 16 x 16.

#include <QIcon>

namespace gildmere {

QIcon editDialogIcon();

}  // namespace gildmere
