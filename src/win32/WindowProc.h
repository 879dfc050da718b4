#pragma once
// The window procedure of every window class of this front-end: the object a window belongs to is
// passed to CreateWindowExW as its creation parameter, kept in the window's GWLP_USERDATA, told its
// window handle (Window: set on WM_NCCREATE, null again on WM_NCDESTROY) and handed every message
// in between (Handle). Messages before WM_NCCREATE and after WM_NCDESTROY go to DefWindowProcW.

#include <windows.h>

namespace gildmere::win32 {

template <class T, HWND T::*Window, LRESULT (T::*Handle)(UINT, WPARAM, LPARAM)>
LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<T*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->*Window = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->*Window = nullptr;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return (self->*Handle)(message, wParam, lParam);
}

}  // namespace gildmere::win32
