#pragma once
// The owner of a modal window painted again once the modal is gone. Without a window manager (and
// under some others) nothing tells a window that the part a modal covered is uncovered: the menu
// bar, boxes and pictures stayed blank, or kept the modal's labels, until the mouse moved over them.

#include <windows.h>

namespace gildmere::win32 {

// Paints `window` now, its frame and menu bar and every child included, and the same for each
// window that owns it in turn (a message box over a dialog covers part of the main window too).
// A window that is hidden or minimised is left alone; a null window is nothing.
void repaintAfterModal(HWND window);

// repaintAfterModal(owner) when the scope of a modal ends, on every way out of it.
class RepaintWhenClosed {
public:
    explicit RepaintWhenClosed(HWND owner) : owner_(owner) {}
    ~RepaintWhenClosed() { repaintAfterModal(owner_); }
    RepaintWhenClosed(const RepaintWhenClosed&) = delete;
    RepaintWhenClosed& operator=(const RepaintWhenClosed&) = delete;

private:
    HWND owner_;
};

}  // namespace gildmere::win32
