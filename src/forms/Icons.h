#pragma once
// The program's pictures: the window icons of the main window, the edit dialogs and the About box
// (sixteen colours), the About box's emblem and its three banners. Drawn for this program by
// resources/make_pictures.py and compiled in (XPM is C).

#include <QIcon>
#include <QPixmap>

#include "view/About.h"
#include "view/WindowLayouts.h"

namespace gildmere {

// The icon of a window kind: the main window's, the About box's, the edit dialogs'.
QIcon windowIcon(WindowIcon kind);

QPixmap aboutEmblem();

QPixmap bannerPicture(Banner banner);

}  // namespace gildmere
