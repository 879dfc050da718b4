// A click on a portrait: the member of that slot becomes the current one.

#include "startup/Commands.h"
#include "view/View.h"

namespace gildmere {

void SelectMember(Program& p, int slot) {
    // The dialogs check their boxes before they close, so nothing should be left that does not
    // convert; should something be, it is said rather than dropped.
    if (const std::string text = failureMessages(p.roster, ShowPC(p.roster, p.screen, slot, &p.names), &p.names);
        !text.empty())
        p.messages.show(text);
}

}  // namespace gildmere
