#include "AboutBox.h"

#include <commctrl.h>

#include "Resources.h"

namespace gildmere::win32 {

namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;
constexpr int kClientWidth = 5730, kClientHeight = 3285;  // twips
constexpr int kLeft = 2340, kTop = 1935;

HBITMAP resourceBitmap(HINSTANCE instance, int id) {
    return static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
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
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_ABOUT));
    wc.lpszClassName = kAboutClass;
    RegisterClassExW(&wc);

    window_ = CreateWindowExW(kExStyle, kAboutClass, L"About", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100,
                              nullptr, nullptr, instance, this);
    HWND h = window_;
    // In tab order: OK, then the banners.
    HWND ok = createControl(h, WC_BUTTONW, "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, cmdOK);
    placement_.add(ok, {2280, 2280, 1260, 345});
    struct BannerPlace {
        int id;
        int resource;
        TwipRect place;
    };
    for (const BannerPlace& b : {BannerPlace{picWinamp, IDB_BANNER_PLAYER, {2160, 2760, 1375, 495}},
                                 BannerPlace{picVantrell, IDB_BANNER_SECOND, {4080, 2760, 1375, 495}},
                                 BannerPlace{picQuillmoor, IDB_BANNER_HOME, {240, 2760, 1375, 495}}}) {
        HWND box = createPictureBox(h, b.id, PictureFit::TopLeft, true, true);
        setPictureBitmap(box, Bitmap(resourceBitmap(instance, b.resource)));
        placement_.add(box, b.place);
    }

    placement_.add(createControl(h, WC_STATICW, "Gildmere - A Baldur's Gate/ Icewind Dale savegame(.gam) Editor.",
                                 SS_LEFT | SS_NOPREFIX, lblTitle),
                   {1080, 240, 3885, 480});
    placement_.add(createControl(h, WC_STATICW, GILDMERE_VERSION, SS_LEFT | SS_NOPREFIX, lblVersion),
                   {1050, 780, 3885, 225});
    placement_.add(createControl(h, WC_STATICW,
                                 "Remember to BACKUP your saved games!!! This may or may not work, although it should :) Heh",
                                 SS_LEFT | SS_NOPREFIX, lblStupid),
                   {1080, 1200, 3855, 855});
    // The emblem's box is as large as its picture (placed in layout()).
    HWND emblem = createPictureBox(h, picIcon, PictureFit::TopLeft, false, false);
    setPictureBitmap(emblem, Bitmap(resourceBitmap(instance, IDB_EMBLEM)));
    layout(windowDpi(h));
}

AboutBox::~AboutBox() {
    if (window_) DestroyWindow(window_);
}

void AboutBox::layout(int dpi) {
    placement_.layout(dpi);
    HWND emblem = GetDlgItem(window_, picIcon);
    BITMAP info{};
    GetObjectW(pictureBitmap(emblem), sizeof info, &info);
    SetWindowPos(emblem, nullptr, twipsToPixels(240, dpi), twipsToPixels(240, dpi), info.bmWidth,
                 std::abs(info.bmHeight), SWP_NOZORDER | SWP_NOACTIVATE);
    const SIZE outer =
        windowSizeForClient(twipsToPixels(kClientWidth, dpi), twipsToPixels(kClientHeight, dpi), kStyle, kExStyle, false, dpi);
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, static_cast<UINT>(dpi));
    SetWindowPos(window_, nullptr, twipsToPixels(kLeft, dpi) + frame.left, twipsToPixels(kTop, dpi) + frame.top,
                 outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void AboutBox::show() {
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    SetFocus(GetDlgItem(window_, cmdOK));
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

bool AboutBox::translate(MSG& msg) {
    if (!IsWindowVisible(window_) || (msg.hwnd != window_ && !IsChild(window_, msg.hwnd))) return false;
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
        // A banner with the focus takes Enter as its click; everything else is OK.
        HWND focus = GetFocus();
        const int id = focus ? GetDlgCtrlID(focus) : 0;
        if (msg.wParam == VK_RETURN && (id == picQuillmoor || id == picWinamp || id == picVantrell)) return false;
        cmdOK_Click();
        return true;
    }
    return IsDialogMessageW(window_, &msg) != FALSE;
}

void AboutBox::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    const int dpi = windowDpi(window_);
    // The etched rule between the texts and the OK button: a grey line over a white one.
    HPEN grey = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HPEN white = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(dc, grey);
    MoveToEx(dc, twipsToPixels(0, dpi), twipsToPixels(2160, dpi), nullptr);
    LineTo(dc, twipsToPixels(5564, dpi), twipsToPixels(2160, dpi));
    SelectObject(dc, white);
    MoveToEx(dc, twipsToPixels(105, dpi), twipsToPixels(2220, dpi), nullptr);
    LineTo(dc, twipsToPixels(5654, dpi), twipsToPixels(2220, dpi));
    SelectObject(dc, old);
    DeleteObject(grey);
    DeleteObject(white);
    EndPaint(window_, &ps);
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
    return self->handle(message, wParam, lParam);
}

LRESULT AboutBox::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = window_;
    switch (message) {
        case WM_SETCURSOR: {
            // A pointing hand over the banners.
            const int id = GetDlgCtrlID(reinterpret_cast<HWND>(wParam));
            if (id == picQuillmoor || id == picWinamp || id == picVantrell) {
                SetCursor(LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
            break;
        }
        case WM_COMMAND:
            if (HIWORD(wParam) != BN_CLICKED) break;
            switch (LOWORD(wParam)) {
                case cmdOK:
                case IDCANCEL:
                    cmdOK_Click();
                    return 0;
                case picQuillmoor:
                    openBanner(Banner::Home);
                    return 0;
                case picWinamp:
                    openBanner(Banner::Player);
                    return 0;
                case picVantrell:
                    openBanner(Banner::Second);
                    return 0;
                default:
                    break;
            }
            break;
        case WM_CTLCOLORSTATIC:
            // The title is black whatever the system's text colour.
            if (reinterpret_cast<HWND>(lParam) == GetDlgItem(window_, lblTitle)) {
                auto dc = reinterpret_cast<HDC>(wParam);
                SetTextColor(dc, RGB(0, 0, 0));
                SetBkColor(dc, GetSysColor(COLOR_3DFACE));
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_3DFACE));
            }
            break;
        case WM_PAINT:
            paint();
            return 0;
        case WM_CLOSE:
            cmdOK_Click();
            return 0;
        case WM_DPICHANGED:
            layout(HIWORD(wParam));
            return 0;
        case WM_NCDESTROY:
            window_ = nullptr;
            break;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace gildmere::win32
