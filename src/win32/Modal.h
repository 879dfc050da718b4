#pragma once
// A window of the program's own shown modally over its owner: placed over it, the owner disabled
// while it is open, and enabled, activated and painted whole again once it is gone.

#include <windows.h>

#include <functional>

namespace gildmere::win32 {

// Centres `window` over `owner` (the screen's work area without one), inside the screen's work area.
void centreOver(HWND window, HWND owner);

// Centres and shows `window` with the focus on `focus`, tells `shown` (tests), and runs its messages
// until `open` turns false; then gives the owner back and destroys the window.
void runModal(HWND window, HWND owner, HWND focus, const bool& open, const std::function<void(HWND)>& shown);

}  // namespace gildmere::win32
