#pragma once
// The program's pictures: the main window's and the About box's icons (sixteen colours), the About
// box's emblem and its three banners. Drawn for this program by resources/make_pictures.py. The edit
// dialogs' icon is DialogIcon.h.

#include <QIcon>
#include <QPixmap>

namespace gildmere {

QIcon mainWindowIcon();
QIcon aboutIcon();

QPixmap aboutEmblem();

enum class Banner { Home, Player, Second };
QPixmap bannerPicture(Banner banner);

}  // namespace gildmere
