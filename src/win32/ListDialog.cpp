#include "win32/ListDialog.h"

#include <commctrl.h>

#include "platform/PathText.h"
#include "win32/Controls.h"
#include "win32/Repaint.h"
#include "win32/WindowBuilder.h"
#include "win32/WindowProc.h"

namespace gildmere::win32 {

namespace {

std::function<void(HWND)>& shownHook() {
    static std::function<void(HWND)> hook;
    return hook;
}

struct Lists {
    explicit Lists(const ListContent& content) : content(content), controls(listWindow(content.list)) {}
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    const ListContent& content;
    HWND hwnd = nullptr;
    LaidOutWindow controls;
    bool open = true;
};

LRESULT Lists::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            // Enter and Esc come from the dialog manager as IDOK and IDCANCEL.
            const ControlLayout* c = controls.controlOf(LOWORD(wParam));
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL || (c && c->name == "cmdClose")) {
                open = false;
                return 0;
            }
            break;
        }
        case WM_CLOSE:
            open = false;
            return 0;
        case WM_DPICHANGED:
            controls.layout(HIWORD(wParam));
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

void setListShownHook(std::function<void(HWND)> hook) { shownHook() = std::move(hook); }

void showList(HINSTANCE instance, HWND owner, const ListContent& content) {
    registerWindowClass(instance, kListClass, windowProc<Lists, &Lists::hwnd, &Lists::handle>);
    const WindowLayout& layout = listWindow(content.list);
    Lists lists(content);
    HWND window =
        CreateWindowExW(windowExStyle(layout), kListClass, wideFromUtf8(content.title).c_str(), windowStyle(layout),
                        CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, owner, nullptr, instance, &lists);
    if (!window) return;
    lists.controls.build(window);
    lists.controls.layout(windowDpi(window));
    lists.controls.setText(lists.controls.control("lblSource"), content.source);
    lists.controls.setText(lists.controls.control("lblNote"), content.note);
    HWND first = nullptr;
    for (const auto& [name, cells] : content.lists)
        if (HWND list = lists.controls.control(name)) {
            lists.controls.fillList(list, cells);
            if (!first) first = list;
        }
    // Over the owner, inside its screen's work area.
    RECT outer, over;
    GetWindowRect(window, &outer);
    if (owner && GetWindowRect(owner, &over)) {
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

    if (owner) EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(first);
    if (shownHook()) shownHook()(window);
    modalLoop(lists.open, [window](MSG& msg) { return IsDialogMessageW(window, &msg) != FALSE; });
    if (owner) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    DestroyWindow(window);
    repaintAfterModal(owner);
}

}  // namespace gildmere::win32
