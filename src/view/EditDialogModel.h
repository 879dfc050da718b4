#pragma once
// What an edit dialog's OK, Cancel, close box and box focus loss do, for every front-end: the
// front-ends translate their events into these calls and do what comes back (close the dialog, or
// keep it open with one box focused and its text selected). Refusals are said through Messages.

#include <string_view>

#include "platform/Messages.h"
#include "roster/Layout.h"
#include "roster/Roster.h"
#include "view/Screen.h"
#include "view/View.h"

namespace gildmere {

// What the front-end does after OK or Cancel.
struct DialogOutcome {
    bool close = true;
    // When the dialog stays open: the box (kCreFields row, member slot) that takes the focus with
    // its text selected.
    int row = -1;
    int slot = -1;
    // When it closes: the main window's control that takes the focus back, the button that opens
    // the dialog (empty when the layout names none).
    std::string_view focus;
    constexpr bool operator==(const DialogOutcome&) const = default;
};

// The main window's button that opens dialog d (its `opens`), or empty.
std::string_view dialogOpener(Dialog d);

class EditDialogModel {
public:
    // Until attached, OK and Cancel only close and a box left is let be. `names`: the open save's
    // names from its game (kept by the caller), for the member shown after OK.
    void attach(Roster& roster, Screen& screen, Messages& messages, const GameNames* names = nullptr);
    bool attached() const { return roster_ && screen_ && messages_; }

    // The dialog becomes visible: remembers which of the current member's boxes were empty.
    void shown(Dialog d);
    // OK: the first box that does not convert is said and kept open on; otherwise the edits are
    // stored and shown (confirmDialog) and the dialog closes.
    DialogOutcome ok(Dialog d);
    // Cancel and the close box: what was typed since the dialog was shown is dropped.
    DialogOutcome cancel(Dialog d);
    // A box was left for another control of its dialog: an ability box is held to 3 to 25.
    void boxLeft(int row, int slot);

private:
    Roster* roster_ = nullptr;
    Screen* screen_ = nullptr;
    Messages* messages_ = nullptr;
    const GameNames* names_ = nullptr;
    DialogCancel cancel_;
};

}  // namespace gildmere
