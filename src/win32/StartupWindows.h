#pragma once
// Which of a window's controls are child windows from the start. The start-up benchmark's floor
// program (bench/win32) creates as many plain windows as the main window has when it shows.

#include <cstddef>

#include "view/WindowLayouts.h"

namespace gildmere::win32 {

// Every control of the table is a window from the start.
constexpr bool createdAtStart(const ControlLayout&) { return true; }

// The child windows of a window when it shows: its controls made at start (a box array's boxes
// one a slot) and `extra` made by the window itself.
constexpr std::size_t windowsAtStart(const WindowLayout& w, std::size_t extra) {
    std::size_t n = extra;
    for (const ControlLayout& c : w.controls)
        if (createdAtStart(c))
            n += c.kind == ControlKind::BoxArray || c.kind == ControlKind::ListArray ? kSlots : 1;
    return n;
}

// The main window's: its controls and the status line.
inline constexpr std::size_t kMainWindowsAtStart = windowsAtStart(kMainWindow, 1);

}  // namespace gildmere::win32
