#include "win32/Repaint.h"

namespace gildmere::win32 {

void repaintAfterModal(HWND window) {
    for (HWND w = window; w; w = GetWindow(w, GW_OWNER)) {
        if (!IsWindowVisible(w) || IsIconic(w)) continue;
        RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
}

}  // namespace gildmere::win32
