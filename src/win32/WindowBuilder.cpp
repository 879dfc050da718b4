#include "win32/WindowBuilder.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/PathText.h"
#include "win32/Resources.h"

namespace gildmere::win32 {

namespace {

int artworkResource(Artwork art) {
    switch (art) {
        case Artwork::Emblem:
            return IDB_EMBLEM;
        case Artwork::BannerHome:
            return IDB_BANNER_HOME;
        case Artwork::BannerPlayer:
            return IDB_BANNER_PLAYER;
        case Artwork::BannerSecond:
            return IDB_BANNER_SECOND;
        case Artwork::None:
            break;
    }
    return 0;
}

std::wstring withoutMnemonic(std::string_view caption) {
    std::wstring text = wideFromUtf8(caption);
    text.erase(std::remove(text.begin(), text.end(), L'&'), text.end());
    return text;
}

int textWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

constexpr int px(int twips, int dpi) { return twipsToPixels(twips, dpi); }

// Push buttons keep this much room on either side of their caption.
constexpr int kButtonMargin = 6;

}  // namespace

DWORD windowStyle(const WindowLayout& layout) {
    if (layout.sizable) return WS_OVERLAPPEDWINDOW;
    return WS_POPUP | WS_CAPTION | WS_SYSMENU;
}

DWORD windowExStyle(const WindowLayout& layout) {
    DWORD ex = WS_EX_CONTROLPARENT;
    if (!layout.sizable) ex |= WS_EX_DLGMODALFRAME;
    return ex;
}

TwipRect LaidOutWindow::absolute(const ControlLayout& c, const TwipRect& r) const {
    if (c.parent.empty()) return r;
    const ControlLayout* frame = findControl(layout_, c.parent);
    return {frame->rect.left + r.left, frame->rect.top + r.top, r.width, r.height};
}

void LaidOutWindow::build(HWND window) {
    window_ = window;
    tips_.create(window);
    const auto& controls = layout_.controls;
    std::vector<const ControlLayout*> order;
    for (const ControlLayout& c : controls)
        if (takesFocus(c)) order.push_back(&c);
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->tabIndex < b->tabIndex; });
    for (const ControlLayout& c : controls)
        if (!takesFocus(c) && c.kind != ControlKind::Frame) order.push_back(&c);
    for (const ControlLayout& c : controls)
        if (c.kind == ControlKind::Frame) order.push_back(&c);

    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    for (const ControlLayout* c : order) {
        const int id = kFirstControlId + static_cast<int>(c - controls.data());
        const DWORD tab = takesFocus(*c) ? WS_TABSTOP : 0;
        HWND hwnd = nullptr;
        switch (c->kind) {
            case ControlKind::Label: {
                // One type of static: centred, left without wrapping, or left wrapping words.
                DWORD style = SS_NOPREFIX;
                if (c->align == TextAlign::Centre)
                    style |= SS_CENTER;
                else
                    style |= c->wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
                if (c->runTimeText) style |= SS_PATHELLIPSIS;
                hwnd = createControl(window, WC_STATICW, c->caption, style, id);
                break;
            }
            case ControlKind::TextBox:
                hwnd = createControl(window, WC_EDITW, "", tab | ES_AUTOHSCROLL, id, WS_EX_CLIENTEDGE);
                break;
            case ControlKind::BoxArray:
                for (int slot = 0; slot < kSlots; ++slot) {
                    HWND box = createControl(window, WC_EDITW, "", tab | ES_AUTOHSCROLL, boxId(c->field, slot),
                                             WS_EX_CLIENTEDGE);
                    // Until a member is shown, slot 0's boxes are the visible ones: curPC starts at 0.
                    if (slot != 0) ShowWindow(box, SW_HIDE);
                    EnableWindow(box, c->enabled);
                    if (!c->toolTip.empty()) tips_.set(box, c->toolTip);
                    boxes_[c->field][slot] = box;
                    built_.push_back({c, box, slot});
                }
                continue;
            case ControlKind::PictureBox:
            case ControlKind::Image: {
                hwnd = createPictureBox(window, id, c->border, c->clickable);
                if (const int resource = artworkResource(c->artwork))
                    setPictureBitmap(
                        hwnd, Bitmap(static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(resource), IMAGE_BITMAP,
                                                                     0, 0, LR_CREATEDIBSECTION))));
                break;
            }
            case ControlKind::Frame:
                hwnd = createControl(window, WC_BUTTONW, c->caption, BS_GROUPBOX | WS_CLIPSIBLINGS, id);
                break;
            case ControlKind::Button:
                hwnd = createControl(window, WC_BUTTONW, c->caption,
                                     tab | (c->defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), id);
                break;
        }
        if (!c->toolTip.empty()) tips_.set(hwnd, c->toolTip);
        if (!c->enabled) EnableWindow(hwnd, FALSE);
        built_.push_back({c, hwnd, 0});
    }

    if (layout_.menu.empty()) return;
    HMENU bar = CreateMenu();
    HMENU popup = nullptr;
    std::vector<ACCEL> keys;
    for (const MenuItemLayout& item : layout_.menu) {
        if (item.level == 0) {
            popup = CreatePopupMenu();
            AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), wideFromUtf8(item.caption).c_str());
            continue;
        }
        // The recent saves come at run time (MainWindow's setRecentSaves).
        if (item.command == MenuCommand::OpenRecent || item.name == "mnuRecentBar") continue;
        if (item.isSeparator()) {
            AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        std::wstring caption = wideFromUtf8(item.caption);
        const auto id = static_cast<WORD>(menuId(item.command));
        if (item.ctrlKey) {
            caption += L"\tCtrl+";
            caption += static_cast<wchar_t>(item.ctrlKey);
            keys.push_back({FCONTROL | FVIRTKEY, static_cast<WORD>(item.ctrlKey), id});
        }
        AppendMenuW(popup, MF_STRING | (item.enabledWith(false) ? MF_ENABLED : MF_GRAYED), id, caption.c_str());
    }
    SetMenu(window, bar);
    if (!keys.empty()) accelerators_ = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

bool LaidOutWindow::captionsFit(HDC dc, int dpi) const {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int line = metrics.tmHeight;
    for (const ControlLayout& c : layout_.controls) {
        if (!c.font.isDefault()) continue;
        const std::wstring caption = withoutMnemonic(c.caption);
        const int width = px(c.rect.width, dpi), height = px(c.rect.height, dpi);
        switch (c.kind) {
            case ControlKind::Label: {
                const TwipRect roomTwips = textRoom(layout_, c);
                const int roomWidth = px(roomTwips.width, dpi), roomHeight = px(roomTwips.height, dpi);
                if (c.wordWrap) {
                    RECT needed{0, 0, roomWidth, 0};
                    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &needed,
                              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
                    if (needed.right > roomWidth || needed.bottom > roomHeight) return false;
                } else {
                    if (line > roomHeight) return false;
                    if (!c.runTimeText && textWidth(dc, caption) > roomWidth) return false;
                }
                break;
            }
            case ControlKind::Button:
                if (textWidth(dc, caption) + 2 * kButtonMargin > width || line + 4 > height) return false;
                break;
            case ControlKind::Frame:
                if (textWidth(dc, caption) + 16 > width) return false;
                break;
            case ControlKind::TextBox:
            case ControlKind::BoxArray:
                if (line + 4 > height) return false;
                break;
            case ControlKind::PictureBox:
            case ControlKind::Image:
                break;
        }
    }
    return true;
}

void LaidOutWindow::layout(int screenDpi) {
    const DWORD style = windowStyle(layout_), ex = windowExStyle(layout_);
    const bool menu = !layout_.menu.empty();
    // The frame is drawn at the screen's DPI; the client area is laid out at less when the window
    // would otherwise not fit the work area of its monitor.
    RECT frameOnly{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frameOnly, style, menu, ex, static_cast<UINT>(screenDpi));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) work = monitor.rcWork;
    const int dpi = fittedDpi(layout_, screenDpi, frameOnly.right - frameOnly.left, frameOnly.bottom - frameOnly.top,
                              work.right - work.left, work.bottom - work.top);
    dpi_ = dpi;
    // The message font, made smaller a pixel at a time until the captions fit.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    LOGFONTW font{};
    if (SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi))) {
        font = metrics.lfMessageFont;
    } else {
        font.lfHeight = -MulDiv(9, dpi, 72);
        wcscpy(font.lfFaceName, L"Segoe UI");
    }
    HDC dc = GetDC(window_);
    for (;;) {
        fitted_ = Font(CreateFontIndirectW(&font));
        HGDIOBJ old = SelectObject(dc, fitted_.get());
        const bool fits = captionsFit(dc, dpi);
        SelectObject(dc, old);
        const int size = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
        if (fits || size <= 6) break;
        font.lfHeight = font.lfHeight < 0 ? font.lfHeight + 1 : font.lfHeight - 1;
    }
    ReleaseDC(window_, dc);
    named_ = namedFont(dpi, L"Times New Roman", kSaveNameFont.pointSize, kSaveNameFont.bold);

    for (const Built& b : built_) {
        const ControlLayout& c = *b.layout;
        // A label gets the room its text may use; everything else its whole place.
        TwipRect place = c.kind == ControlKind::Label && !c.wordWrap ? textRoom(layout_, c) : c.rect;
        place = absolute(c, place);
        int width = px(place.width, dpi), height = px(place.height, dpi);
        if (c.kind == ControlKind::PictureBox && !c.border) {
            // A box without a border is as large as its picture.
            BITMAP info{};
            if (HBITMAP picture = pictureBitmap(b.hwnd); picture && GetObjectW(picture, sizeof info, &info)) {
                width = info.bmWidth;
                height = std::abs(info.bmHeight);
            }
        }
        SetWindowPos(b.hwnd, nullptr, px(place.left, dpi), px(place.top, dpi), width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (c.kind == ControlKind::PictureBox || c.kind == ControlKind::Image) setPictureDpi(b.hwnd, dpi);
        const HFONT f = c.font.isDefault() ? fitted_.get() : named_.get();
        SendMessageW(b.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(f), TRUE);
        if (c.kind == ControlKind::Label && c.runTimeText) fitToolTip(b);
    }

    RECT frame{0, 0, px(layout_.clientWidth, dpi), px(layout_.clientHeight, dpi)};
    AdjustWindowRectExForDpi(&frame, style, menu, ex, static_cast<UINT>(screenDpi));
    const int outerWidth = frame.right - frame.left, outerHeight = frame.bottom - frame.top;
    if (!layout_.placed) {
        SetWindowPos(window_, nullptr, 0, 0, outerWidth, outerHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    const POINT wanted{px(layout_.left, dpi) + frame.left, px(layout_.top, dpi) + frame.top};
    if (GetMonitorInfoW(MonitorFromPoint(wanted, MONITOR_DEFAULTTONEAREST), &monitor)) work = monitor.rcWork;
    const PlacedPoint at = placeInside(wanted.x, wanted.y, outerWidth, outerHeight, work.left, work.top,
                                       work.right - work.left, work.bottom - work.top);
    SetWindowPos(window_, nullptr, at.x, at.y, outerWidth, outerHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND LaidOutWindow::control(std::string_view name) const {
    for (const Built& b : built_)
        if (b.layout->name == name && b.slot == 0) return b.hwnd;
    return nullptr;
}

HWND LaidOutWindow::box(int row, int slot) const {
    if (row < 0 || row >= kCreFieldCount || slot < 0 || slot >= kSlots) return nullptr;
    return boxes_[row][slot];
}

const ControlLayout* LaidOutWindow::controlOf(int id) const {
    const int row = id - kFirstControlId;
    if (row < 0 || row >= static_cast<int>(layout_.controls.size())) return nullptr;
    return &layout_.controls[row];
}

void LaidOutWindow::setText(HWND control, std::string_view utf8) {
    setWindowText(control, utf8);
    for (const Built& b : built_)
        if (b.hwnd == control && b.layout->kind == ControlKind::Label && b.layout->runTimeText) fitToolTip(b);
}

void LaidOutWindow::fitToolTip(const Built& b) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(b.hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(b.hwnd, text.data(), static_cast<int>(text.size()))));
    RECT client;
    GetClientRect(b.hwnd, &client);
    HDC dc = GetDC(b.hwnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(b.hwnd, WM_GETFONT, 0, 0)));
    const bool elided = textWidth(dc, text) > client.right;
    SelectObject(dc, old);
    ReleaseDC(b.hwnd, dc);
    // The whole text in the tooltip only while the label shows it cut short.
    tips_.set(b.hwnd, elided ? utf8FromWide(text) : std::string());
}

void LaidOutWindow::paintLines(HDC dc) const {
    for (const LineLayout& line : layout_.lines) {
        const COLORREF colour = GetSysColor(line.shade == LineShade::Shadow ? COLOR_3DSHADOW : COLOR_3DHIGHLIGHT);
        HPEN pen = CreatePen(PS_SOLID, std::max(1, MulDiv(line.widthPixels, dpi_, 96)), colour);
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, px(line.x1, dpi_), px(line.y1, dpi_), nullptr);
        LineTo(dc, px(line.x2, dpi_), px(line.y2, dpi_));
        SelectObject(dc, old);
        DeleteObject(pen);
    }
}

}  // namespace gildmere::win32
