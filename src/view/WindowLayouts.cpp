#include "view/WindowLayouts.h"

#include <algorithm>

namespace gildmere {

TwipRect parentRect(const WindowLayout& w, const ControlLayout& c) {
    if (c.parent.empty()) return {0, 0, w.clientWidth, w.clientHeight};
    const ControlLayout* frame = findControl(w, c.parent);
    return frame ? TwipRect{0, 0, frame->rect.width, frame->rect.height} : TwipRect{};
}

TwipRect textRoom(const WindowLayout& w, const ControlLayout& c, int gap) {
    TwipRect room = c.rect;
    const TwipRect parent = parentRect(w, c);
    room.width = std::max(0, std::min(room.right(), parent.right()) - room.left);
    room.height = std::max(0, std::min(room.bottom(), parent.bottom()) - room.top);
    // First the neighbours below that start under its left edge, so that a tall label ends where the
    // next row begins; then those that start inside it to the right.
    for (const ControlLayout& other : w.controls) {
        if (&other == &c || other.parent != c.parent || !other.rect.intersects(room)) continue;
        const TwipRect& r = other.rect;
        if (r.top > room.top && r.left <= room.left) room.height = std::max(0, r.top - gap - room.top);
    }
    for (const ControlLayout& other : w.controls) {
        if (&other == &c || other.parent != c.parent || !other.rect.intersects(room)) continue;
        const TwipRect& r = other.rect;
        if (r.left > room.left) room.width = std::max(0, r.left - gap - room.left);
    }
    return room;
}

}  // namespace gildmere
