// Every window lies wholly inside the work area of its screen, frame, menu bar and the main
// window's status line included, the status line lies inside the main window, and no fixed caption
// touches the edge of its control. Run at the
// prefix's DPI; scripts/ci-windows.sh runs these again at 144 and 192 DPI.

#include <functional>
#include <string>

#include "view/EditDialogModel.h"
#include "win32/AboutBox.h"
#include "win32/Harness.h"

using namespace gildmere;
using namespace gildmere::win32;
using gildmere::test::Harness;

namespace {

RECT workAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    EXPECT_TRUE(GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
    return monitor.rcWork;
}

bool inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

// The window as it is, and as large as its client area with the frame and menu bar that Windows
// draws at the screen's DPI (a display may draw a thinner frame than that).
void expectInsideWorkArea(HWND window, const std::string& what) {
    SCOPED_TRACE(what + " at " + std::to_string(GetDpiForSystem()) + " DPI");
    const RECT work = workAreaOf(window);
    RECT outer;
    ASSERT_TRUE(GetWindowRect(window, &outer));
    EXPECT_TRUE(inside(outer, work)) << text(outer) << " in " << text(work);
    RECT client;
    GetClientRect(window, &client);
    RECT framed = client;
    AdjustWindowRectExForDpi(&framed, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), GetMenu(window) != nullptr,
                             static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), GetDpiForSystem());
    EXPECT_LE(framed.right - framed.left, work.right - work.left) << text(framed);
    EXPECT_LE(framed.bottom - framed.top, work.bottom - work.top) << text(framed);
}

// No fixed caption touches the edge of its control: its text, in the control's font, fits inside
// (a button's and a frame's with room on either side), whatever font size the window's fit took.
void expectCaptionsInside(const WindowLayout& layout, const std::function<HWND(std::string_view)>& control) {
    for (const ControlLayout& c : layout.controls) {
        if (!c.font.isDefault() || c.caption.empty() || c.runTimeText) continue;
        SCOPED_TRACE(std::string(layout.name) + "." + std::string(c.name) + " at " + std::to_string(GetDpiForSystem()) +
                     " DPI");
        HWND hwnd = control(c.name);
        ASSERT_TRUE(hwnd);
        HDC dc = GetDC(hwnd);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
        const std::wstring caption = wide(c.caption);
        RECT client;
        GetClientRect(hwnd, &client);
        RECT needed{0, 0, client.right, 0};
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &needed,
                  DT_CALCRECT | DT_NOPREFIX | (c.wordWrap ? DT_WORDBREAK : DT_SINGLELINE));
        SelectObject(dc, old);
        ReleaseDC(hwnd, dc);
        const int margin = c.kind == ControlKind::Button ? 12 : c.kind == ControlKind::Frame ? 16 : 0;
        EXPECT_LE(needed.right + margin, client.right);
        if (c.kind == ControlKind::Label) EXPECT_LE(needed.bottom, client.bottom);
    }
}

}  // namespace

TEST(Win32WindowFit, EveryWindowAndTheStatusLineLieInsideTheWorkArea) {
    Harness h;
    HWND main = h.window.hwnd();
    expectInsideWorkArea(main, "the main window");
    // The status line: along the bottom of the client area, whole, and so on the screen.
    RECT client, bar;
    GetClientRect(main, &client);
    GetWindowRect(h.window.statusLine(), &bar);
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&bar), 2);
    EXPECT_TRUE(inside(bar, client)) << text(bar) << " in " << text(client);
    EXPECT_EQ(bar.bottom, client.bottom);
    // Below the layout, covering none of it.
    EXPECT_GE(bar.top, twipsToPixels(kMainWindow.clientHeight, h.window.layoutDpi()));
    EXPECT_GT(bar.bottom - bar.top, 0);
    expectCaptionsInside(kMainWindow, [&](std::string_view name) { return h.control(name); });

    for (Dialog d : kDialogs) {
        h.withDialog(dialogOpener(d), [&](Dialog, HWND dialog) {
            expectInsideWorkArea(dialog, std::string(dialogWindow(d).name));
            expectCaptionsInside(dialogWindow(d),
                                 [&](std::string_view name) { return h.window.editDialogs().control(d, name); });
        });
    }
    h.window.mnuAbout_Click();
    ASSERT_TRUE(h.window.about());
    expectInsideWorkArea(h.window.about()->hwnd(), "the About box");
    expectCaptionsInside(kAboutWindow, [&](std::string_view name) { return h.window.about()->control(name); });
    SendMessageW(h.window.about()->hwnd(), WM_CLOSE, 0, 0);
}
