#pragma once
// The window procedure of every window class of this front-end: the object a window belongs to is
// passed to CreateWindowExW as its creation parameter, kept in the window's GWLP_USERDATA, told its
// window handle (Window: set on WM_NCCREATE, null again on WM_NCDESTROY) and handed every message
// in between (Handle). Messages before WM_NCCREATE and after WM_NCDESTROY go to DefWindowProcW.
// An object the window owns is handed to Release once the window is gone.

#include <windows.h>

namespace gildmere::win32 {

template <class T, HWND T::*Window, LRESULT (T::*Handle)(UINT, WPARAM, LPARAM), void (*Release)(T*) = nullptr>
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
        if constexpr (Release != nullptr) Release(self);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return (self->*Handle)(message, wParam, lParam);
}

// Registers a class of this front-end's windows: the dialog face colour behind, the arrow cursor,
// `proc` (a windowProc above). A second registration of the same name fails harmlessly.
inline void registerWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC proc, HICON icon = nullptr) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.hIcon = icon;
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

// A modal window's message loop: runs until `open` turns false, or until the program is told to quit
// (the quit is posted again for the loop outside). `translate` sees each message first and returns
// true for one it has handled (keys, IsDialogMessageW).
template <class Translate>
void modalLoop(const bool& open, Translate translate) {
    MSG msg;
    while (open) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (translate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace gildmere::win32
