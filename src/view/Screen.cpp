#include "view/Screen.h"

#include "view/WindowLayouts.h"

namespace gildmere {

void Screen::setFileMenus(bool fileOpen) {
    for (const MenuItemLayout& item : kMainWindow.menu)
        if (item.level > 0 && !item.isSeparator()) setMenuItemEnabled(item.name, item.enabledWith(fileOpen));
}

}  // namespace gildmere
