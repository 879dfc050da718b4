#include "forms/Icons.h"

// The pictures are XPM, which is C: they are compiled in and decoded by Qt's own XPM reader. Loaded
// as files, even from the program's resources, each would first have Qt look through its image
// format plug-ins and load them all (GIF, ICO, JPEG with libjpeg) before the main window showed.
#include "forms/resources/about32.xpm"
#include "forms/resources/banner_home.xpm"
#include "forms/resources/banner_issues.xpm"
#include "forms/resources/banner_licence.xpm"
#include "forms/resources/dialog16.xpm"
#include "forms/resources/dialog32.xpm"
#include "forms/resources/emblem.xpm"
#include "forms/resources/main16.xpm"
#include "forms/resources/main32.xpm"

namespace gildmere {

namespace {

QIcon icon(const char* const* large, const char* const* small) {
    QIcon result;
    result.addPixmap(QPixmap(large));
    if (small) result.addPixmap(QPixmap(small));
    return result;
}

}  // namespace

QIcon windowIcon(WindowIcon kind) {
    switch (kind) {
        case WindowIcon::Main:
            return icon(main32_xpm, main16_xpm);
        case WindowIcon::About:
            return icon(about32_xpm, nullptr);
        case WindowIcon::EditDialog:
            return icon(dialog32_xpm, dialog16_xpm);
    }
    return {};
}

QPixmap aboutEmblem() { return QPixmap(emblem_xpm); }

QPixmap bannerPicture(Banner banner) {
    switch (banner) {
        case Banner::Home:
            return QPixmap(banner_home_xpm);
        case Banner::Issues:
            return QPixmap(banner_issues_xpm);
        case Banner::Licence:
            return QPixmap(banner_licence_xpm);
    }
    return {};
}

}  // namespace gildmere
