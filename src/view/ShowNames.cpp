// The names from the game's data as the windows show them for the current member.

#include "roster/Convert.h"
#include "roster/Saver.h"
#include "view/View.h"

namespace gildmere {

namespace {
bool isSlot(int index) { return index >= 0 && index < kSlots; }
}  // namespace

void showCharacterNames(const Roster& r, Screen& s, int slot, const GameNames* names) {
    // The lookups handed to show dereference names without a check of their own, so they run only
    // when this holds; it also keeps an out-of-range slot from reaching fieldValue.
    const bool shown = names && names->any() && isSlot(slot);
    auto show = [&](std::string_view label, const char* field, auto lookUp) {
        // Writing an empty text, rather than just returning, clears a name left from the member
        // shown before.
        if (!shown) return s.setDialogText(label, {});
        const CreField& f = kCreFields[fieldIndex(field)];
        const std::int32_t value = fieldValue(r, f, slot);
        const LookedUpName name = lookUp(value);
        s.setDialogText(label, name.text ? *name.text : numberToText(shownValue(f, value)));
    };
    show(kRaceNameLabel, "pcRace", [&](std::int32_t v) { return names->raceName(v); });
    show(kClassNameLabel, "pcClass", [&](std::int32_t v) { return names->className(v); });
    show(kKitNameLabel, "pcKit", [&](std::int32_t v) { return names->kitName(v); });
}

void showNames(const Roster& r, Screen& s, const GameNames& names) {
    // Comes before the guard below, so the tooltips of all slots are renewed even while no save is
    // open.
    for (int slot = 0; slot < kSlots; ++slot) s.setToolTip(portraitToolTip(slot), portraitName(r, slot, &names));
    if (!isSlot(r.curPC) || !r.fileOpen) return;
    const std::string name = memberName(r, r.curPC, &names);
    s.setText(TextItem::lblName, name);
    s.setToolTip(ToolTipItem::Currpic, name);
    // Touches captions and row visibility but no box text, so typed edits not yet stored survive
    // the change of names.
    showProficiencyRows(r, s, r.curPC, &names);
    showCharacterNames(r, s, r.curPC, &names);
    s.setDialogNote(dialogNote(r, r.curPC, &names));
}

}  // namespace gildmere
