#include "win32/Modal.h"

#include "view/WindowLayouts.h"
#include "win32/Repaint.h"
#include "win32/WindowProc.h"

namespace gildmere::win32 {

void centreOver(HWND window, HWND owner) {
    RECT outer, over;
    GetWindowRect(window, &outer);
    if (!owner || !GetWindowRect(owner, &over)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &over, 0);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT work = over;
    if (GetMonitorInfoW(MonitorFromRect(&over, MONITOR_DEFAULTTONEAREST), &monitor)) work = monitor.rcWork;
    const PlacedPoint at =
        placeInside((over.left + over.right - width) / 2, (over.top + over.bottom - height) / 2, width, height,
                    work.left, work.top, work.right - work.left, work.bottom - work.top);
    SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void runModal(HWND window, HWND owner, HWND focus, const bool& open, const std::function<void(HWND)>& shown) {
    centreOver(window, owner);
    if (owner) EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(focus);
    if (shown) shown(window);
    modalLoop(open, [window](MSG& msg) { return IsDialogMessageW(window, &msg) != FALSE; });
    if (owner) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    DestroyWindow(window);
    repaintAfterModal(owner);
}

}  // namespace gildmere::win32
