/*
 * Builds the About window once, in the constructor; later openings and closings show and hide that
 * same window until the destructor ends it. Keys are meant to pass through translate before they
 * are dispatched, and what it leaves reaches handle by way of windowProc. OK, Enter, Esc and the
 * close box all end in cmdOK_Click, while a click on a banner ends in openBanner.
 */
#include "win32/AboutBox.h"

#include <commctrl.h>

#include <optional>

#include "platform/PathText.h"
#include "view/About.h"
#include "win32/Repaint.h"
#include "win32/Resources.h"
#include "win32/WindowProc.h"

namespace gildmere::win32 {

std::string AboutBox::url(Banner banner) { return bannerUrl(banner); }

AboutBox::AboutBox(HINSTANCE instance, HWND mainWindow, UrlOpener& urls, Messages& messages)
    : mainWindow_(mainWindow), urls_(urls), messages_(messages) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A class background given as a system colour is its index plus one, so that index 0 is not
    // taken for no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ABOUT), IMAGE_ICON, 32, 32, 0));
    wc.lpszClassName = kAboutClass;
    RegisterClassExW(&wc);

    // Its own button on the task bar: the main window is hidden meanwhile.
    window_ = CreateWindowExW(windowExStyle(kAboutWindow) | WS_EX_APPWINDOW, kAboutClass,
                              wideFromUtf8(kAboutWindow.caption).c_str(), windowStyle(kAboutWindow), CW_USEDEFAULT,
                              CW_USEDEFAULT, 100, 100, nullptr, nullptr, instance, this);
    controls_.build(window_, windowDpi(window_));
    // The version is the program's own.
    controls_.setText(control("lblVersion"), aboutVersion());
}

AboutBox::~AboutBox() {
    if (window_) DestroyWindow(window_);
}

// The box is shown and activated before the main window is hidden; the other way round, Windows
// could activate another program's window in between.
void AboutBox::show() {
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    SetFocus(control("cmdOK"));
    ShowWindow(mainWindow_, SW_HIDE);
}

void AboutBox::cmdOK_Click() {
    // The same order in reverse: the main window is back in front before the box goes.
    if (mainWindow_) {
        ShowWindow(mainWindow_, SW_SHOW);
        SetForegroundWindow(mainWindow_);
    }
    ShowWindow(window_, SW_HIDE);
    repaintAfterModal(mainWindow_);
}

void AboutBox::openBanner(Banner banner) { gildmere::openBanner(banner, urls_, messages_); }

bool AboutBox::isBanner(HWND control) const {
    const ControlLayout* c = control ? controls_.controlOf(GetDlgCtrlID(control)) : nullptr;
    // Control ids are unique only within their parent, so a control of another window with the
    // same number is ruled out by its parent.
    return c && GetParent(control) == window_ && bannerOf(c->artwork);
}

bool AboutBox::translate(MSG& msg) {
    if (!IsWindowVisible(window_) || (msg.hwnd != window_ && !IsChild(window_, msg.hwnd))) return false;
    // Handled before IsDialogMessageW, which has its own use for Enter and Esc. False leaves the
    // message to the caller to dispatch.
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
        // A banner with the focus takes Enter as its click; otherwise Enter and Esc are OK.
        if (msg.wParam == VK_RETURN && isBanner(GetFocus())) return false;
        cmdOK_Click();
        return true;
    }
    return IsDialogMessageW(window_, &msg) != FALSE;
}

LRESULT CALLBACK AboutBox::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return win32::windowProc<AboutBox, &AboutBox::window_, &AboutBox::handle>(hwnd, message, wParam, lParam);
}

LRESULT AboutBox::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // Here wParam is the window under the pointer; TRUE stops further cursor handling.
        case WM_SETCURSOR:
            // A pointing hand over the banners.
            if (isBanner(reinterpret_cast<HWND>(wParam))) {
                SetCursor(LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
            break;
        case WM_COMMAND:
            if (HIWORD(wParam) != BN_CLICKED) break;
            if (LOWORD(wParam) == IDCANCEL) {
                cmdOK_Click();
                return 0;
            }
            if (const ControlLayout* c = controls_.controlOf(LOWORD(wParam))) {
                if (c->name == "cmdOK") {
                    cmdOK_Click();
                    return 0;
                }
                if (const auto banner = bannerOf(c->artwork)) {
                    openBanner(*banner);
                    return 0;
                }
            }
            break;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window_, &ps);
            controls_.paintLines(dc);
            // EndPaint must follow BeginPaint on each path.
            EndPaint(window_, &ps);
            return 0;
        }
        // Not passed to DefWindowProcW, which would destroy the window; hidden, it can be shown
        // again.
        case WM_CLOSE:
            cmdOK_Click();
            return 0;
        case WM_DPICHANGED:
            // The high word is the new DPI, such as 144 at 150 % scaling.
            controls_.layout(HIWORD(wParam));
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace gildmere::win32
