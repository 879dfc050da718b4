/*
 * Carries out an edit dialog's OK, Cancel and focus loss on the roster and screen that attach
 * stores, and returns what the front-end must do next. Call shown before cancel, since both work
 * through cancel_, which holds the state between them.
 */
#include "view/EditDialogModel.h"

#include "view/WindowLayouts.h"

namespace gildmere {

std::string_view dialogOpener(Dialog d) {
    // The first match in table order wins.
    for (const ControlLayout& c : kMainWindow.controls)
        if (c.opens == d) return c.name;
    return {};
}

void EditDialogModel::attach(Roster& roster, Screen& screen, Messages& messages, const GameNames* names) {
    names_ = names;
    // Only addresses are kept, so roster, screen, messages and names must outlive this model.
    roster_ = &roster;
    screen_ = &screen;
    messages_ = &messages;
}

void EditDialogModel::shown(Dialog d) {
    if (attached()) cancel_.shown(*roster_, *screen_, d);
}

// A dialog is left only through a checked OK or Cancel, so no unconvertible text stays behind in a
// hidden slot.
DialogOutcome EditDialogModel::ok(Dialog d) {
    if (attached()) {
        if (const auto failure = confirmDialog(*roster_, *screen_, d, names_)) {
            messages_->show(failureMessage(*roster_, *failure, names_));
            return {.close = false, .row = failure->row, .slot = failure->slot, .focus = {}};
        }
    }
    return {.focus = dialogOpener(d)};
}

DialogOutcome EditDialogModel::cancel(Dialog d) {
    if (attached()) cancel_.cancel(*roster_, *screen_, d);
    return {.focus = dialogOpener(d)};
}

void EditDialogModel::boxLeft(int row, int slot) {
    if (attached()) abilityBoxLeft(*roster_, *screen_, row, slot);
}

}  // namespace gildmere
