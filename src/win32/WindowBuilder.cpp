#include "win32/WindowBuilder.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/PathText.h"
#include "view/LayoutRules.h"
#include "win32/Accessible.h"
#include "win32/Resources.h"

namespace gildmere::win32 {

namespace {

int artworkResource(Artwork art) {
    switch (art) {
        case Artwork::Emblem:
            return IDB_EMBLEM;
        case Artwork::BannerHome:
            return IDB_BANNER_HOME;
        case Artwork::BannerIssues:
            return IDB_BANNER_ISSUES;
        case Artwork::BannerLicence:
            return IDB_BANNER_LICENCE;
        case Artwork::None:
            break;
    }
    return 0;
}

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

// One function per kind of control; each creates it as a child of `window` with its id.

// One type of static: centred, left without wrapping, or left wrapping words.
HWND createLabel(HWND window, const ControlLayout& c, int id) {
    DWORD style = SS_NOPREFIX;
    if (c.align == TextAlign::Centre)
        style |= SS_CENTER;
    else
        style |= c.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
    if (c.runTimeText) style |= SS_PATHELLIPSIS;
    return createControl(window, WC_STATICW, c.caption, style, id);
}

HWND createTextBox(HWND window, int id) {
    return createControl(window, WC_EDITW, "", WS_TABSTOP | ES_AUTOHSCROLL, id, WS_EX_CLIENTEDGE);
}

// A drop-down list with entries to choose from, nothing typed.
HWND createList(HWND window, int id) {
    return createControl(window, WC_COMBOBOXW, "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, id);
}

// A picture box or an image, showing its artwork from the resources from the start.
HWND createPicture(HWND window, const ControlLayout& c, int id) {
    HWND box = createPictureBox(window, id, c.border, c.clickable);
    if (const int resource = artworkResource(c.artwork)) {
        const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
        setPictureBitmap(box, Bitmap(static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(resource), IMAGE_BITMAP,
                                                                     0, 0, LR_CREATEDIBSECTION))));
    }
    return box;
}

HWND createFrame(HWND window, const ControlLayout& c, int id) {
    return createControl(window, WC_BUTTONW, c.caption, BS_GROUPBOX | WS_CLIPSIBLINGS, id);
}

HWND createButton(HWND window, const ControlLayout& c, int id) {
    return createControl(window, WC_BUTTONW, c.caption,
                         WS_TABSTOP | (c.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), id);
}

// A report-view list view with a header column per layout column, each one the user can widen;
// one row is picked at a time, across the whole row, and a cell cut short shows whole in a tooltip.
HWND createList(HWND window, const ControlLayout& c, int id) {
    HWND list = createControl(window, WC_LISTVIEWW, "", WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, id,
                              WS_EX_CLIENTEDGE);
    const DWORD ex = LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | LVS_EX_INFOTIP | LVS_EX_DOUBLEBUFFER;
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
        std::wstring caption = wideFromUtf8(c.columns[i].caption);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM;
        column.fmt = c.columns[i].numbers ? LVCFMT_RIGHT : LVCFMT_LEFT;
        column.pszText = caption.data();
        column.iSubItem = static_cast<int>(i);
        SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    return list;
}

// Any control but a box array (LaidOutWindow::buildBoxes).
HWND createOf(HWND window, const ControlLayout& c, int id) {
    switch (c.kind) {
        case ControlKind::Label:
            return createLabel(window, c, id);
        case ControlKind::TextBox:
            return createTextBox(window, id);
        case ControlKind::PictureBox:
        case ControlKind::Image:
            return createPicture(window, c, id);
        case ControlKind::Frame:
            return createFrame(window, c, id);
        case ControlKind::Button:
            return createButton(window, c, id);
        case ControlKind::List:
            return createList(window, c, id);
        case ControlKind::BoxArray:
        case ControlKind::ListArray:
            break;
    }
    return nullptr;
}

// What a screen reader reads of a control that shows no text of its own, or shows a value: the
// table's name for it; an edit box's or a list's value is its text, a picture is a graphic (a
// banner a link).
void nameForScreenReaders(HWND hwnd, const ControlLayout& c) {
    switch (c.kind) {
        case ControlKind::TextBox:
        case ControlKind::BoxArray:
        case ControlKind::ListArray:  // a drop-down list's text is its chosen entry
            setAccessibleValueIsText(hwnd);
            break;
        case ControlKind::PictureBox:
        case ControlKind::Image:
            setAccessibleRole(
                hwnd, c.clickable && c.artwork != Artwork::None ? AccessibleRole::Link : AccessibleRole::Graphic);
            break;
        default:
            break;
    }
    // A label named in the table shows a value: read as its name and then the value ("Days: 87").
    if (!c.accessibleName.empty()) setAccessibleName(hwnd, c.accessibleName, c.kind == ControlKind::Label);
}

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
        HWND hwnd = createOf(window, *c, id);
        if (!c->toolTip.empty()) tips_.set(hwnd, c->toolTip);
        if (!c->enabled) EnableWindow(hwnd, FALSE);
        nameForScreenReaders(hwnd, *c);
        built_.push_back({c, hwnd, 0});
    }
    buildMenu();
}

void LaidOutWindow::buildBoxes(const ControlLayout& c) {
    for (int slot = 0; slot < kSlots; ++slot) {
        HWND box = c.kind == ControlKind::ListArray ? createList(window_, boxId(c.field, slot))
                                                    : createTextBox(window_, boxId(c.field, slot));
        // Until a member is shown, slot 0's boxes are the visible ones: curPC starts at 0.
        if (slot != 0) ShowWindow(box, SW_HIDE);
        EnableWindow(box, c.enabled);
        if (!c.toolTip.empty()) tips_.set(box, c.toolTip);
        nameForScreenReaders(box, c);
        boxes_[c.field][slot] = box;
        built_.push_back({&c, box, slot});
    }
}

void LaidOutWindow::buildMenu() {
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
    SetMenu(window_, bar);
    if (!keys.empty()) accelerators_ = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

bool LaidOutWindow::captionsFit(HDC dc, int dpi) const {
    return gildmere::captionsFit(layout_, dpi, dpi, GdiTextMeasure(dc), {.button = kButtonMargin, .edit = kEditMargin});
}

void LaidOutWindow::layout(int screenDpi, int belowTwips) {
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
    const int dpi = fit.dpi;
    dpi_ = dpi;

    for (const Built& b : built_) {
        const ControlLayout& c = *b.layout;
        // A label gets the room its text may use; everything else its whole place.
        TwipRect place = c.kind == ControlKind::Label && !c.wordWrap ? textRoom(layout_, c) : c.rect;
        place = absolute(c, place);
        int width = px(place.width, dpi), height = px(place.height, dpi);
        // A drop-down list's height is its list's too: room for every entry of the longest list. The
        // box itself takes the font's height.
        if (c.kind == ControlKind::ListArray) height *= 12;
        if (c.kind == ControlKind::PictureBox && !c.border) {
            // A box without a border is as large as its picture at this DPI, as the picture is drawn.
            BITMAP info{};
            if (HBITMAP picture = pictureBitmap(b.hwnd); picture && GetObjectW(picture, sizeof info, &info)) {
                width = MulDiv(info.bmWidth, dpi, 96);
                height = MulDiv(std::abs(info.bmHeight), dpi, 96);
            }
        }
        SetWindowPos(b.hwnd, nullptr, px(place.left, dpi), px(place.top, dpi), width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (c.kind == ControlKind::PictureBox || c.kind == ControlKind::Image) setPictureDpi(b.hwnd, dpi);
        const HFONT f = c.font.isDefault() ? fitted_.get() : named_.get();
        SendMessageW(b.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(f), TRUE);
        if (c.kind == ControlKind::Label && c.runTimeText) fitToolTip(b);
        if (c.kind == ControlKind::List) fitColumns(b.hwnd, c, dpi);
    }

    RECT frame{0, 0, px(layout_.clientWidth, dpi), px(layout_.clientHeight, dpi) + px(belowTwips, dpi)};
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
