#pragma once
// What the program's modal windows of one table share: the buttons that close them (Enter and the
// accepting button, Esc and Cancel), the messages they leave to the same handling (the close box
// is Cancel, a DPI change lays the controls out again) and how one is made over its owner.

#include <windows.h>

#include <string_view>

#include "platform/PathText.h"
#include "win32/Controls.h"
#include "win32/WindowBuilder.h"

namespace gildmere::win32 {

enum class FormPress { None, Accept, Cancel };

// The press a WM_COMMAND's wParam is: Enter and Esc come from the dialog manager as IDOK and
// IDCANCEL; the buttons by name.
inline FormPress formPress(const LaidOutWindow& controls, WPARAM wParam, std::string_view accept = "cmdOK",
                           std::string_view cancel = "CancelButton") {
    const ControlLayout* c = controls.controlOf(LOWORD(wParam));
    if (LOWORD(wParam) == IDOK || (c && c->name == accept)) return FormPress::Accept;
    if (LOWORD(wParam) == IDCANCEL || (c && c->name == cancel)) return FormPress::Cancel;
    return FormPress::None;
}

// A message the window did not handle itself: WM_CLOSE calls `cancel`, WM_DPICHANGED lays the
// controls out for the new DPI, anything else goes to DefWindowProcW.
template <class Cancel>
LRESULT formDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LaidOutWindow& controls, Cancel cancel) {
    switch (message) {
        case WM_CLOSE:
            cancel();
            return 0;
        case WM_DPICHANGED:
            controls.layout(HIWORD(wParam));
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Makes the window of `controls`' table, of class `windowClass` (registered with a windowProc
// given `self`), owned by `owner` and titled `caption`, with its controls at their places for its
// DPI. Null when the window cannot be made.
inline HWND createForm(HINSTANCE instance, HWND owner, const wchar_t* windowClass, std::string_view caption, void* self,
                       LaidOutWindow& controls) {
    const WindowLayout& layout = controls.table();
    HWND window =
        CreateWindowExW(windowExStyle(layout), windowClass, wideFromUtf8(caption).c_str(), windowStyle(layout),
                        CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, owner, nullptr, instance, self);
    if (window) controls.build(window, windowDpi(window));
    return window;
}

}  // namespace gildmere::win32
