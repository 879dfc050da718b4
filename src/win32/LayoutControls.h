#pragma once
// The controls of a layout table's row, one function per kind: each creates its control as a child
// of `window` with its id, at its place (LaidOutWindow builds the window from them).

#include <windows.h>

#include "view/WindowLayouts.h"
#include "win32/Controls.h"
#include "win32/Win32Platform.h"

namespace gildmere::win32 {

// Any control but a box array's boxes; `dpi` and `artwork` are a picture's.
HWND createOf(HWND window, const ControlLayout& c, int id, Place at, int dpi, Bitmap artwork);
// A box array's edit box, and a list array's drop-down list (entries to choose from, nothing typed).
HWND createTextBox(HWND window, int id, Place at);
HWND createDropDown(HWND window, int id, Place at);
// The artwork a picture box or an image shows from the start, from the resources; null for none.
Bitmap artworkOf(HWND window, const ControlLayout& c);
// What a screen reader reads of a control that shows no text of its own, or shows a value: the
// table's name for it; an edit box's or a list's value is its text, a picture is a graphic (a
// banner a link).
void nameForScreenReaders(HWND hwnd, const ControlLayout& c);

}  // namespace gildmere::win32
