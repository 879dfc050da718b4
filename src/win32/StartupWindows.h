#pragma once
// How many child windows a window built from its layout table has when it shows: the start-up
// benchmark's floor program (bench/win32) creates as many plain windows as the main window has.

#include <cstddef>

#include "view/WindowLayouts.h"

namespace gildmere::win32 {

// A window's controls (a box array's boxes one a slot) and `extra` made by the window itself.
constexpr std::size_t childWindows(const WindowLayout& w, std::size_t extra) {
    std::size_t n = extra;
    for (const ControlLayout& c : w.controls)
        n += c.kind == ControlKind::BoxArray || c.kind == ControlKind::ListArray ? kSlots : 1;
    return n;
}

// The main window's: its controls and the status line.
inline constexpr std::size_t kMainWindowsAtStart = childWindows(kMainWindow, 1);

}  // namespace gildmere::win32
