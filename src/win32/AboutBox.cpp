#include "win32/AboutBox.h"

#include <commctrl.h>

#include <optional>

#include "GildmereBuildInfo.h"
#include "platform/PathText.h"
#include "win32/Resources.h"

namespace gildmere::win32 {

namespace {

std::optional<Banner> bannerOf(Artwork art) {
    switch (art) {
        case Artwork::BannerHome:
            return Banner::Home;
        case Artwork::BannerPlayer:
            return Banner::Player;
        case Artwork::BannerSecond:
            return Banner::Second;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::string AboutBox::url(Banner banner) {
    switch (banner) {
        case Banner::Home:
            return GILDMERE_URL_HOME;
        case Banner::Player:
            return GILDMERE_URL_PLAYER;
        case Banner::Second:
            return GILDMERE_URL_SECOND;
    }
    return {};
}

AboutBox::AboutBox(HINSTANCE instance, HWND mainWindow, UrlOpener& urls, Messages& messages)
    : mainWindow_(mainWindow), urls_(urls), messages_(messages) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ABOUT), IMAGE_ICON, 32, 32, 0));
    wc.lpszClassName = kAboutClass;
    RegisterClassExW(&wc);

    // Its own button on the task bar: the main window is hidden meanwhile.
    window_ = CreateWindowExW(windowExStyle(kAboutWindow) | WS_EX_APPWINDOW, kAboutClass,
                              wideFromUtf8(kAboutWindow.caption).c_str(), windowStyle(kAboutWindow), CW_USEDEFAULT,
                              CW_USEDEFAULT, 100, 100, nullptr, nullptr, instance, this);
    controls_.build(window_);
    // The version is the program's own.
    setWindowText(control("lblVersion"), GILDMERE_VERSION);
    controls_.layout(windowDpi(window_));
}

AboutBox::~AboutBox() {
    if (window_) DestroyWindow(window_);
}

void AboutBox::show() {
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    SetFocus(control("cmdOK"));
    ShowWindow(mainWindow_, SW_HIDE);
}

void AboutBox::cmdOK_Click() {
    if (mainWindow_) {
        ShowWindow(mainWindow_, SW_SHOW);
        SetForegroundWindow(mainWindow_);
    }
    ShowWindow(window_, SW_HIDE);
}

void AboutBox::openBanner(Banner banner) {
    const std::string address = url(banner);
    if (!urls_.openUrl(address)) messages_.show("Could not open " + address + " in a web browser.");
}

bool AboutBox::isBanner(HWND control) const {
    const ControlLayout* c = control ? controls_.controlOf(GetDlgCtrlID(control)) : nullptr;
    return c && GetParent(control) == window_ && bannerOf(c->artwork);
}

bool AboutBox::translate(MSG& msg) {
    if (!IsWindowVisible(window_) || (msg.hwnd != window_ && !IsChild(window_, msg.hwnd))) return false;
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
        // A banner with the focus takes Enter as its click; otherwise Enter and Esc are OK.
        if (msg.wParam == VK_RETURN && isBanner(GetFocus())) return false;
        cmdOK_Click();
        return true;
    }
    return IsDialogMessageW(window_, &msg) != FALSE;
}

LRESULT CALLBACK AboutBox::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* self = static_cast<AboutBox*>(create->lpCreateParams);
        self->window_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<AboutBox*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

LRESULT AboutBox::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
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
            EndPaint(window_, &ps);
            return 0;
        }
        case WM_CLOSE:
            cmdOK_Click();
            return 0;
        case WM_DPICHANGED:
            controls_.layout(HIWORD(wParam));
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace gildmere::win32
