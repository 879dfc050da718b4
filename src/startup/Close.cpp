// File > Close: the window forgets the game; the roster keeps its values until the next Open.

#include "startup/Commands.h"
#include "startup/PendingEdits.h"
#include "view/View.h"
#include "view/WindowLayouts.h"

namespace gildmere {

void CloseGame(Program& p) {
    Screen& s = p.screen;
    clearEditBoxes(s);
    s.setText(TextItem::txtCash, "");
    s.setText(TextItem::txtReputation, "");
    s.setText(TextItem::lblNumPc, "");
    s.setText(TextItem::Caption, kMainWindow.caption);
    s.setText(TextItem::lblSavename, "");
    s.setText(TextItem::lblName, "");
    s.setPicture(PictureItem::Baldurpic, {});
    s.setPicture(PictureItem::Currpic, {});
    s.setText(TextItem::lblgamedays, "");
    s.setText(TextItem::lblgamehours, "");
    for (int slot = 0; slot < kSlots; ++slot) s.setPicture(portraitPicture(slot), {});
    s.markPortrait(-1);
    s.setFileMenus(false);
    s.setMemberButtons(true);
    s.setStatus({});
    s.setText(TextItem::lblGameData, "");
    p.names = GameNames();
    dropPendingEdits(p);
    p.backups.forgetPrepared();
    // No file is open any more; the values read from it stay in the roster.
    p.roster.fileOpen = false;
}

std::string saveChangesQuestion(const Roster& r) {
    return "Save changes to the party in \"" + r.saveFolder + "\" before closing?";
}

bool mayDropEdits(Program& p, SavePrompt& prompt) {
    if (!anyEditPending(p)) return true;
    switch (prompt.ask(saveChangesQuestion(p.roster))) {
        case SaveAnswer::Save:
            return SaveGame(p);
        case SaveAnswer::Discard:
            dropPendingEdits(p);
            return true;
        case SaveAnswer::Cancel:
            return false;
    }
    return false;
}

}  // namespace gildmere
