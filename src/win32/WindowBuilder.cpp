#include "win32/WindowBuilder.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/PathText.h"
#include "view/LayoutRules.h"
#include "win32/LayoutControls.h"

namespace gildmere::win32 {

namespace {

int textWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

constexpr int px(int twips, int dpi) { return twipsToPixels(twips, dpi); }

// Text in the font selected into a device context, as the controls draw it.
class GdiTextMeasure : public TextMeasure {
public:
    explicit GdiTextMeasure(HDC dc) : dc_(dc) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        line_ = metrics.tmHeight;
    }
    double lineHeight() const override { return line_; }
    double width(std::string_view caption) const override { return textWidth(dc_, wideFromUtf8(caption)); }
    void wrapped(std::string_view caption, int width, double& neededWidth, double& neededHeight) const override {
        const std::wstring text = wideFromUtf8(caption);
        RECT needed{0, 0, width, 0};
        DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        neededWidth = needed.right;
        neededHeight = needed.bottom;
    }

private:
    HDC dc_;
    int line_ = 0;
};

// Push buttons keep this much room on either side of their caption.
constexpr int kButtonMargin = 6;
// An edit box's client edge and the control's own margin, on either side of its text.
constexpr int kEditMargin = 5;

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

void LaidOutWindow::build(HWND window, int screenDpi, int belowTwips) {
    window_ = window;
    tips_.create(window);
    // The menu bar first, while the window is still small: setting it lays out the frame again.
    if (HMENU bar = menuBar(); bar && GetMenu(window) != bar) SetMenu(window, bar);
    // The font as planned before the window was made, when that was for this DPI.
    if (fittedFor_ != screenDpi) fit(screenDpi, belowTwips);
    fittedFor_ = 0;
    const auto& controls = layout_.controls;
    std::vector<const ControlLayout*> order = focusOrder(layout_);
    for (const ControlLayout& c : controls)
        if (!takesFocus(c) && c.kind != ControlKind::Frame) order.push_back(&c);
    for (const ControlLayout& c : controls)
        if (c.kind == ControlKind::Frame) order.push_back(&c);

    for (const ControlLayout* c : order) {
        const int id = controlId(layout_, *c);
        if (c->kind == ControlKind::BoxArray || c->kind == ControlKind::ListArray) {
            buildBoxes(*c);
            continue;
        }
        Bitmap artwork = artworkOf(window, *c);
        const Place at = placeOf(*c, artwork.get());
        HWND hwnd = createOf(window, *c, id, at, dpi_, std::move(artwork));
        if (!c->toolTip.empty()) tips_.set(hwnd, c->toolTip);
        if (!c->enabled) EnableWindow(hwnd, FALSE);
        nameForScreenReaders(hwnd, *c);
        built_.push_back({c, hwnd, 0});
        dress(built_.back(), false);
    }
    sizeWindow(screenDpi, belowTwips);
}

void LaidOutWindow::buildBoxes(const ControlLayout& c) {
    const Place at = placeOf(c, nullptr);
    for (int slot = 0; slot < kSlots; ++slot) {
        HWND box = c.kind == ControlKind::ListArray ? createDropDown(window_, boxId(c.field, slot), at)
                                                    : createTextBox(window_, boxId(c.field, slot), at);
        // Until a member is shown, slot 0's boxes are the visible ones: curPC starts at 0.
        if (slot != 0) ShowWindow(box, SW_HIDE);
        EnableWindow(box, c.enabled);
        if (!c.toolTip.empty()) tips_.set(box, c.toolTip);
        nameForScreenReaders(box, c);
        boxes_[c.field][slot] = box;
        built_.push_back({&c, box, slot});
        dress(built_.back(), false);
    }
}

HMENU LaidOutWindow::menuBar() {
    if (layout_.menu.empty() || bar_) return bar_;
    HMENU bar = bar_ = CreateMenu();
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
    if (!keys.empty()) accelerators_ = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
    return bar_;
}

SIZE LaidOutWindow::plan(int screenDpi, int belowTwips) {
    fit(screenDpi, belowTwips);
    fittedFor_ = screenDpi;
    return outerSize(screenDpi, belowTwips);
}

SIZE LaidOutWindow::outerSize(int screenDpi, int belowTwips) const {
    RECT frame{0, 0, px(layout_.clientWidth, dpi_), px(layout_.clientHeight, dpi_) + px(belowTwips, dpi_)};
    AdjustWindowRectExForDpi(&frame, windowStyle(layout_), !layout_.menu.empty(), windowExStyle(layout_),
                             static_cast<UINT>(screenDpi));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

bool LaidOutWindow::captionsFit(HDC dc, int dpi) const {
    return gildmere::captionsFit(layout_, dpi, dpi, GdiTextMeasure(dc), {.button = kButtonMargin, .edit = kEditMargin});
}

void LaidOutWindow::fit(int screenDpi, int belowTwips) {
    const DWORD style = windowStyle(layout_), ex = windowExStyle(layout_);
    const bool menu = !layout_.menu.empty();
    // The frame is drawn at the screen's DPI; the client area is laid out at less when the window
    // would otherwise not fit the work area of its monitor.
    RECT frameOnly{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frameOnly, style, menu, ex, static_cast<UINT>(screenDpi));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // Before the window is made (plan), the primary monitor's, where the system places a window.
    HMONITOR on = window_ ? MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST)
                          : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (GetMonitorInfoW(on, &monitor)) work = monitor.rcWork;
    const int frameWidth = frameOnly.right - frameOnly.left, frameHeight = frameOnly.bottom - frameOnly.top;
    const int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    WindowLayout whole = layout_;
    whole.clientHeight += belowTwips;
    const int fontDpi = fittedDpi(whole, screenDpi, frameWidth, frameHeight, workWidth, workHeight);
    const int largest = fittedDpi(whole, 2 * screenDpi, frameWidth, frameHeight, workWidth, workHeight);
    // The message font, made smaller a pixel at a time until the captions fit, down to 8 points;
    // where that is not enough, the twips are laid out at a larger DPI.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    LOGFONTW font{};
    if (SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(fontDpi))) {
        font = metrics.lfMessageFont;
    } else {
        font.lfHeight = -MulDiv(9, fontDpi, 72);
        wcscpy(font.lfFaceName, L"Segoe UI");
    }
    HDC dc = GetDC(window_);
    const LONG sign = font.lfHeight < 0 ? -1 : 1;
    LONG tried = -1;
    auto fits = [&](LONG size, int grid) {
        tried = size;
        font.lfHeight = sign * size;
        fitted_ = Font(CreateFontIndirectW(&font));
        HGDIOBJ old = SelectObject(dc, fitted_.get());
        const bool all = captionsFit(dc, grid);
        SelectObject(dc, old);
        return all;
    };
    // A character height (negative lfHeight) of 8 points, a pixel more where it does not come out even.
    const LONG least = (kLeastPointSize * fontDpi + 71) / 72;
    const CaptionFit<LONG> fit = fitCaptions<LONG>(sign * font.lfHeight, least, 1, fontDpi, largest, fits);
    if (tried != fit.size) fits(fit.size, fit.dpi);
    ReleaseDC(window_, dc);
    named_ = namedFont(fontDpi, L"Times New Roman", kSaveNameFont.pointSize, kSaveNameFont.bold);
    dpi_ = fit.dpi;
}

Place LaidOutWindow::placeOf(const ControlLayout& c, HBITMAP picture) const {
    // A label gets the room its text may use; everything else its whole place.
    TwipRect place = c.kind == ControlKind::Label && !c.wordWrap ? textRoom(layout_, c) : c.rect;
    place = absolute(c, place);
    Place at{px(place.left, dpi_), px(place.top, dpi_), px(place.width, dpi_), px(place.height, dpi_)};
    // A drop-down list's height is its list's too: room for every entry of the longest list. The
    // box itself takes the font's height.
    if (c.kind == ControlKind::ListArray) at.height *= 12;
    if (c.kind == ControlKind::PictureBox && !c.border) {
        // A box without a border is as large as its picture at this DPI, as the picture is drawn.
        BITMAP info{};
        if (picture && GetObjectW(picture, sizeof info, &info)) {
            at.width = MulDiv(info.bmWidth, dpi_, 96);
            at.height = MulDiv(std::abs(info.bmHeight), dpi_, 96);
        }
    }
    return at;
}

void LaidOutWindow::dress(const Built& b, bool redraw) {
    const ControlLayout& c = *b.layout;
    if (c.kind == ControlKind::PictureBox || c.kind == ControlKind::Image) setPictureDpi(b.hwnd, dpi_);
    const HFONT f = c.font.isDefault() ? fitted_.get() : named_.get();
    SendMessageW(b.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(f), redraw);
    if (c.kind == ControlKind::Label && c.runTimeText) fitToolTip(b);
    if (c.kind == ControlKind::List) fitColumns(b.hwnd, c, dpi_);
}

void LaidOutWindow::layout(int screenDpi, int belowTwips) {
    fit(screenDpi, belowTwips);
    // Every control moved in one batch, then given the font.
    HDWP batch = BeginDeferWindowPos(static_cast<int>(built_.size()));
    for (const Built& b : built_) {
        const Place at = placeOf(*b.layout, pictureBitmap(b.hwnd));
        if (batch)
            batch =
                DeferWindowPos(batch, b.hwnd, nullptr, at.x, at.y, at.width, at.height, SWP_NOZORDER | SWP_NOACTIVATE);
        else
            SetWindowPos(b.hwnd, nullptr, at.x, at.y, at.width, at.height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (batch) EndDeferWindowPos(batch);
    for (const Built& b : built_) dress(b, true);
    sizeWindow(screenDpi, belowTwips);
}

void LaidOutWindow::sizeWindow(int screenDpi, int belowTwips) {
    const DWORD style = windowStyle(layout_), ex = windowExStyle(layout_);
    const bool menu = !layout_.menu.empty();
    const int dpi = dpi_;
    RECT frame{0, 0, px(layout_.clientWidth, dpi), px(layout_.clientHeight, dpi) + px(belowTwips, dpi)};
    AdjustWindowRectExForDpi(&frame, style, menu, ex, static_cast<UINT>(screenDpi));
    const int outerWidth = frame.right - frame.left, outerHeight = frame.bottom - frame.top;
    if (!layout_.placed) {
        // A window made at its size (plan) is left as it is.
        RECT now{};
        GetWindowRect(window_, &now);
        if (now.right - now.left != outerWidth || now.bottom - now.top != outerHeight)
            SetWindowPos(window_, nullptr, 0, 0, outerWidth, outerHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) work = monitor.rcWork;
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
    if (row < 0 || row >= kBoxRowCount || slot < 0 || slot >= kSlots) return nullptr;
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
    bool elided = false;
    if (!text.empty()) {
        RECT client;
        GetClientRect(b.hwnd, &client);
        // Measured in a memory DC: the label's own DC would be made for its place on the screen.
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(b.hwnd, WM_GETFONT, 0, 0)));
        elided = textWidth(dc, text) > client.right;
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    // The whole text in the tooltip only while the label shows it cut short.
    if (elided || !tips_.get(b.hwnd).empty()) tips_.set(b.hwnd, elided ? utf8FromWide(text) : std::string());
}

void LaidOutWindow::fitColumns(HWND list, const ControlLayout& c, int dpi) {
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
        const int width = px(c.columns[i].width, dpi);
        SendMessageW(list, LVM_SETCOLUMNWIDTH, i, MAKELPARAM(width, 0));
        if (!c.columns[i].fitContents) continue;
        // Wider than the layout's width where a text needs it, so that the list scrolls sideways.
        SendMessageW(list, LVM_SETCOLUMNWIDTH, i, MAKELPARAM(LVSCW_AUTOSIZE, 0));
        const auto fitted = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, i, 0));
        SendMessageW(list, LVM_SETCOLUMNWIDTH, i, MAKELPARAM(std::max(width, fitted), 0));
    }
}

void LaidOutWindow::fillList(HWND list, const std::vector<std::vector<std::string>>& cells) {
    const ControlLayout* c = nullptr;
    for (const Built& b : built_)
        if (b.hwnd == list) c = b.layout;
    if (!c || c->kind != ControlKind::List) return;
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t row = 0; row < cells.size(); ++row) {
        for (std::size_t i = 0; i < cells[row].size() && i < c->columns.size(); ++i) {
            std::wstring text = wide(cells[row][i]);
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(row);
            item.iSubItem = static_cast<int>(i);
            item.pszText = text.data();
            SendMessageW(list, i == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
        }
    }
    fitColumns(list, *c, dpi_);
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
