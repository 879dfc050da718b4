// File > Close: the window forgets the game; the roster keeps its values until the next Open.

#include "Commands.h"
#include "View.h"
#include "WindowLayouts.h"

namespace gildmere {

void CloseGame(Program& p) {
    Screen& s = p.screen;
    clearEditBoxes(s);
    s.setText(TextItem::txtCash, "");
    s.setText(TextItem::lblNumPc, "");
    s.setText(TextItem::Caption, kMainWindow.caption);
    s.setText(TextItem::lblSavename, "");
    s.setText(TextItem::lblName, "");
    s.setPicture(PictureItem::Baldurpic, {});
    s.setPicture(PictureItem::Currpic, {});
    s.setText(TextItem::lblgamedays, "");
    s.setText(TextItem::lblgamehours, "");
    for (int slot = 0; slot < kSlots; ++slot) s.setPicture(portraitPicture(slot), {});
    s.setFileMenus(false);
    // No file is open any more; the values read from it stay in the roster.
    p.roster.fileOpen = false;
}

}  // namespace gildmere
