#include "win32/Controls.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/PathText.h"
#include "view/PicturePlace.h"
#include "win32/WindowProc.h"

namespace gildmere::win32 {

int windowDpi(HWND window) {
    const UINT dpi = window ? GetDpiForWindow(window) : 0;
    return dpi ? static_cast<int>(dpi) : static_cast<int>(GetDpiForSystem());
}

Font namedFont(int dpi, const wchar_t* face, int points, bool bold) {
    LOGFONTW font{};
    font.lfHeight = -MulDiv(points, dpi, 72);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return Font(CreateFontIndirectW(&font));
}

std::wstring wide(std::string_view utf8) {
    utf8 = utf8.substr(0, utf8.find('\0'));
    return wideFromUtf8(utf8);
}

std::string windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return utf8FromWide(text);
}

void setWindowText(HWND window, std::string_view utf8) { SetWindowTextW(window, wide(utf8).c_str()); }

// The picture box.

namespace {

struct PictureState {
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    static void release(PictureState* state) { delete state; }
    HWND box = nullptr;
    bool border = true;
    bool marked = false;
    int dpi = 96;
    Bitmap owned;
    HBITMAP shown = nullptr;
    bool pressed = false;
};

PictureState* stateOf(HWND box) { return reinterpret_cast<PictureState*>(GetWindowLongPtrW(box, GWLP_USERDATA)); }

void clicked(HWND box) {
    SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), BN_CLICKED), reinterpret_cast<LPARAM>(box));
}

RECT pictureArea(HWND box, const PictureState& state) {
    RECT area;
    GetClientRect(box, &area);
    if (state.border) InflateRect(&area, -1, -1);
    return area;
}

RECT placeOf(HWND box, const PictureState& state) {
    BITMAP info{};
    if (!state.shown || !GetObjectW(state.shown, sizeof info, &info)) return {};
    const RECT area = pictureArea(box, state);
    const PicturePlace p = fitPicture(info.bmWidth, std::abs(info.bmHeight), area.right - area.left,
                                      area.bottom - area.top, state.dpi / 96.0);
    return {area.left + p.x, area.top + p.y, area.left + p.x + p.width, area.top + p.y + p.height};
}

void paintPicture(HWND box, PictureState& state) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(box, &ps);
    RECT client;
    GetClientRect(box, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
    const RECT area = pictureArea(box, state);
    if (state.shown) {
        BITMAP info{};
        GetObjectW(state.shown, sizeof info, &info);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, state.shown);
        const RECT to = placeOf(box, state);
        const int width = to.right - to.left, height = to.bottom - to.top;
        if (width == info.bmWidth && height == std::abs(info.bmHeight)) {
            BitBlt(dc, to.left, to.top, width, height, memory, 0, 0, SRCCOPY);
        } else {
            // HALFTONE averages the source pixels, so a picture made smaller stays smooth.
            SetStretchBltMode(dc, HALFTONE);
            SetBrushOrgEx(dc, 0, 0, nullptr);
            StretchBlt(dc, to.left, to.top, width, height, memory, 0, 0, info.bmWidth, std::abs(info.bmHeight),
                       SRCCOPY);
        }
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    if (state.border) FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWTEXT));
    if (state.marked) {
        RECT ring = client;
        for (int i = std::max(2, MulDiv(2, state.dpi, 96)); i > 0; --i) {
            FrameRect(dc, &ring, GetSysColorBrush(COLOR_HIGHLIGHT));
            InflateRect(&ring, -1, -1);
        }
    }
    if (GetFocus() == box) {
        RECT focus = area;
        InflateRect(&focus, -1, -1);
        DrawFocusRect(dc, &focus);
    }
    EndPaint(box, &ps);
}

LRESULT PictureState::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            paintPicture(box, *this);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(box, nullptr, FALSE);
            return 0;
        case WM_LBUTTONDOWN:
            if (GetWindowLongW(box, GWL_STYLE) & WS_TABSTOP) SetFocus(box);
            SetCapture(box);
            pressed = true;
            return 0;
        case WM_LBUTTONUP:
            if (pressed) {
                pressed = false;
                ReleaseCapture();
                POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
                RECT client;
                GetClientRect(box, &client);
                if (PtInRect(&client, p)) clicked(box);
            }
            return 0;
        case WM_CAPTURECHANGED:
            pressed = false;
            return 0;
        case WM_GETDLGCODE:
            // Space and Enter reach the box as keys; Tab and Esc stay with the dialog manager.
            if (lParam) {
                const auto* msg = reinterpret_cast<const MSG*>(lParam);
                if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) return DLGC_WANTMESSAGE;
            }
            return DLGC_BUTTON;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE || wParam == VK_RETURN) {
                clicked(box);
                return 0;
            }
            break;
        case WM_SETCURSOR:
            break;
        default:
            break;
    }
    return DefWindowProcW(box, message, wParam, lParam);
}

}  // namespace

void registerClasses(HINSTANCE instance) {
    static bool registered = false;
    if (registered) return;
    registered = true;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSEXW picture{};
    picture.cbSize = sizeof picture;
    picture.style = CS_HREDRAW | CS_VREDRAW;
    picture.lpfnWndProc = windowProc<PictureState, &PictureState::box, &PictureState::handle, &PictureState::release>;
    picture.hInstance = instance;
    picture.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    picture.lpszClassName = kPictureBoxClass;
    RegisterClassExW(&picture);
}

void setPictureBitmap(HWND box, Bitmap bitmap) {
    PictureState* state = stateOf(box);
    if (!state) return;
    state->owned = std::move(bitmap);
    state->shown = state->owned.get();
    InvalidateRect(box, nullptr, FALSE);
}

void setPictureShared(HWND box, HBITMAP bitmap) {
    PictureState* state = stateOf(box);
    if (!state) return;
    state->owned.reset();
    state->shown = bitmap;
    InvalidateRect(box, nullptr, FALSE);
}

HBITMAP pictureBitmap(HWND box) {
    const PictureState* state = stateOf(box);
    return state ? state->shown : nullptr;
}

void setPictureDpi(HWND box, int dpi) {
    PictureState* state = stateOf(box);
    if (!state || state->dpi == dpi) return;
    state->dpi = dpi;
    InvalidateRect(box, nullptr, FALSE);
}

void setPictureMarked(HWND box, bool marked) {
    PictureState* state = stateOf(box);
    if (!state || state->marked == marked) return;
    state->marked = marked;
    InvalidateRect(box, nullptr, FALSE);
}

bool pictureMarked(HWND box) {
    const PictureState* state = stateOf(box);
    return state && state->marked;
}

RECT pictureRect(HWND box) {
    const PictureState* state = stateOf(box);
    return state ? placeOf(box, *state) : RECT{};
}

HWND createControl(HWND parent, const wchar_t* className, std::string_view text, DWORD style, int id, DWORD exStyle,
                   Place place) {
    return CreateWindowExW(exStyle, className, wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, place.x, place.y,
                           place.width, place.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
}

HWND createPictureBox(HWND parent, int id, bool border, bool tabStop, Place place, int dpi) {
    auto* state = new PictureState;
    state->border = border;
    state->dpi = dpi;
    HWND box =
        CreateWindowExW(0, kPictureBoxClass, L"", WS_CHILD | WS_VISIBLE | (tabStop ? WS_TABSTOP : 0), place.x, place.y,
                        place.width, place.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), state);
    if (!box) delete state;
    return box;
}

ToolTips::~ToolTips() {
    if (owner_ && !tips_) KillTimer(owner_, reinterpret_cast<UINT_PTR>(this));
}

void ToolTips::create(HWND owner) {
    owner_ = owner;
    SetTimer(owner, reinterpret_cast<UINT_PTR>(this), 0, &ToolTips::realizeLater);
}

void CALLBACK ToolTips::realizeLater(HWND, UINT, UINT_PTR self, DWORD) { reinterpret_cast<ToolTips*>(self)->realize(); }

void ToolTips::realize() {
    if (tips_) return;
    KillTimer(owner_, reinterpret_cast<UINT_PTR>(this));
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner_, nullptr,
                            reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner_, GWLP_HINSTANCE)), nullptr);
    SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, 600);
    for (auto& [control, text] : texts_) {
        TTTOOLINFOW info = toolInfo(control, text.data());
        SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
}

TTTOOLINFOW ToolTips::toolInfo(HWND control, wchar_t* text) const {
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = owner_;
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.lpszText = text;
    return info;
}

void ToolTips::set(HWND control, std::string_view utf8) {
    auto known = std::find_if(texts_.begin(), texts_.end(), [&](const auto& t) { return t.first == control; });
    const bool added = known != texts_.end();
    if (added)
        known->second = wide(utf8);
    else
        known = texts_.emplace(texts_.end(), control, wide(utf8));
    if (!tips_) return;
    TTTOOLINFOW info = toolInfo(control, known->second.data());
    SendMessageW(tips_, added ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

std::string ToolTips::get(HWND control) const {
    const auto known = std::find_if(texts_.begin(), texts_.end(), [&](const auto& t) { return t.first == control; });
    if (known == texts_.end()) return {};
    if (!tips_) return utf8FromWide(known->second);
    std::wstring text(4096, L'\0');
    TTTOOLINFOW info = toolInfo(control, text.data());
    SendMessageW(tips_, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&info));
    text.resize(wcslen(text.c_str()));
    return utf8FromWide(text);
}

}  // namespace gildmere::win32
