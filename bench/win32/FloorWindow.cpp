// The least a window like the editor's main window costs to show: a top-level window with the
// editor's manifest (common controls 6, per-monitor DPI awareness), the system DLLs the editor loads
// before its window shows (the same import table; the common controls initialised as the editor
// does), and as many plain child windows as the editor's main window has when it shows, each created
// at its final place, the window at its final size. It has no menu, no fonts and no texts: what the
// editor shows beyond this is what its own start-up costs. The start-up benchmark's floor.

#include <windows.h>
// After the Windows headers it needs.
#include <commctrl.h>

#include <array>

#include "view/WindowLayouts.h"
#include "win32/StartupWindows.h"

namespace {

using gildmere::ControlLayout;
using gildmere::kMainWindow;
using gildmere::TwipRect;

struct Place {
    int left, top, width, height;
};

// The places of the main window's child windows at 96 DPI, in its table's order: its controls (it
// has no box arrays), then the status line along the bottom edge.
constexpr std::array<Place, gildmere::win32::kMainWindowsAtStart> places() {
    std::array<Place, gildmere::win32::kMainWindowsAtStart> out{};
    std::size_t n = 0;
    auto px = [](int twips) { return gildmere::twipsToPixels(twips, 96); };
    for (const ControlLayout& c : kMainWindow.controls) {
        TwipRect r = c.rect;
        if (const ControlLayout* frame = c.parent.empty() ? nullptr : gildmere::findControl(kMainWindow, c.parent)) {
            r.left += frame->rect.left;
            r.top += frame->rect.top;
        }
        out[n++] = {px(r.left), px(r.top), px(r.width), px(r.height)};
    }
    out[n++] = {0, px(kMainWindow.clientHeight), px(kMainWindow.clientWidth), px(gildmere::kStatusLineHeight)};
    return out;
}

static_assert(gildmere::win32::kMainWindowsAtStart == kMainWindow.controls.size() + 1,
              "a box array of the main window would need a window a slot here");
constexpr auto kPlaces = places();

// The editor imports advapi32 (the registry) and gdi32 (fonts, pictures): taking a function's
// address is enough for the loader to load its DLL at start, as it does the editor's.
void* volatile kImported[] = {reinterpret_cast<void*>(&RegCloseKey), reinterpret_cast<void*>(&GetStockObject)};

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.lpszClassName = L"GildmereFloor";
    RegisterClassExW(&wc);
    const DWORD style = WS_OVERLAPPEDWINDOW;
    const UINT dpi = GetDpiForSystem();
    RECT frame{0, 0, MulDiv(gildmere::twipsToPixels(kMainWindow.clientWidth, 96), static_cast<int>(dpi), 96),
               MulDiv(gildmere::twipsToPixels(kMainWindow.clientHeight + gildmere::kStatusLineHeight, 96),
                      static_cast<int>(dpi), 96)};
    AdjustWindowRectExForDpi(&frame, style, FALSE, 0, dpi);
    HWND window =
        CreateWindowExW(0, L"GildmereFloor", L"Floor window", style, CW_USEDEFAULT, CW_USEDEFAULT,
                        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    auto scaled = [dpi](int pixels) { return MulDiv(pixels, static_cast<int>(dpi), 96); };
    for (const Place& p : kPlaces)
        CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE, scaled(p.left), scaled(p.top), scaled(p.width),
                        scaled(p.height), window, nullptr, instance, nullptr);
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
