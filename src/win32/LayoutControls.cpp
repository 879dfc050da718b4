/*
 * Turns one row of a layout table into a child window: createOf picks the creator by the row's
 * kind, and a picture's creator takes over the bitmap that artworkOf loads. The two array kinds
 * give null there, since their boxes are made one at a time with createTextBox or createDropDown.
 * nameForScreenReaders works on a control that already exists, so it comes after creation. Nothing
 * is remembered between calls.
 */
#include "win32/LayoutControls.h"

#include <commctrl.h>

#include "platform/PathText.h"
#include "win32/Accessible.h"
#include "win32/Resources.h"

namespace gildmere::win32 {

namespace {

// Zero stands for no artwork, and artworkOf tests for it before loading.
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

// One type of static: centred, left without wrapping, or left wrapping words.
HWND createLabel(HWND window, const ControlLayout& c, int id, Place at) {
    DWORD style = SS_NOPREFIX;
    if (c.align == TextAlign::Centre)
        style |= SS_CENTER;
    else
        style |= c.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
    // Shortens the middle of a long path and keeps its end, as in "C:\...\Start". The style also
    // holds the text to one line, even where wordWrap chose SS_LEFT.
    if (c.runTimeText) style |= SS_PATHELLIPSIS;
    return createControl(window, WC_STATICW, c.caption, style, id, 0, at);
}

}  // namespace

// Without ES_AUTOHSCROLL typing would stop at the box's right edge.
HWND createTextBox(HWND window, int id, Place at) {
    return createControl(window, WC_EDITW, "", WS_TABSTOP | ES_AUTOHSCROLL, id, WS_EX_CLIENTEDGE, at);
}

HWND createDropDown(HWND window, int id, Place at) {
    return createControl(window, WC_COMBOBOXW, "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, id, 0, at);
}

// The module handle is read from the window, so callers need not pass it. A failed load gives a
// null bitmap, which createPicture skips. The image is loaded unshared, so the returned Bitmap
// owns it.
Bitmap artworkOf(HWND window, const ControlLayout& c) {
    const int resource = artworkResource(c.artwork);
    if (!resource) return Bitmap();
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    return Bitmap(static_cast<HBITMAP>(
        LoadImageW(instance, MAKEINTRESOURCEW(resource), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

namespace {

HWND createPicture(HWND window, const ControlLayout& c, int id, Place at, int dpi, Bitmap artwork) {
    HWND box = createPictureBox(window, id, c.border, c.clickable, at, dpi);
    if (artwork) setPictureBitmap(box, std::move(artwork));
    return box;
}

// The controls inside a frame are its siblings, not its children; WS_CLIPSIBLINGS keeps the frame
// from painting over those above it.
HWND createFrame(HWND window, const ControlLayout& c, int id, Place at) {
    return createControl(window, WC_BUTTONW, c.caption, BS_GROUPBOX | WS_CLIPSIBLINGS, id, 0, at);
}

HWND createButton(HWND window, const ControlLayout& c, int id, Place at) {
    return createControl(window, WC_BUTTONW, c.caption,
                         WS_TABSTOP | (c.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), id, 0, at);
}

// A report-view list view with a header column per layout column, each one the user can widen;
// one row is picked at a time, across the whole row, and a cell cut short shows whole in a tooltip.
HWND createListView(HWND window, const ControlLayout& c, int id, Place at) {
    // LVS_SHOWSELALWAYS keeps the picked row visible when the focus moves to a button that acts on
    // it.
    HWND list = createControl(window, WC_LISTVIEWW, "", WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, id,
                              WS_EX_CLIENTEDGE, at);
    const DWORD ex = LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | LVS_EX_INFOTIP | LVS_EX_DOUBLEBUFFER;
    // The first `ex` is the mask and the second the values, so other extended styles stay as they
    // are.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
        std::wstring caption = wideFromUtf8(c.columns[i].caption);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM;
        // A list view keeps column 0 left-aligned whatever is asked, so `numbers` has an effect
        // from column 1 on.
        column.fmt = c.columns[i].numbers ? LVCFMT_RIGHT : LVCFMT_LEFT;
        // pszText wants a writable pointer, hence data() on a local string, which has to live
        // until the message below returns.
        column.pszText = caption.data();
        column.iSubItem = static_cast<int>(i);
        SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    return list;
}

}  // namespace

// `artwork` is moved into a picture and ignored for the other kinds. Callers must expect null for
// an array kind.
HWND createOf(HWND window, const ControlLayout& c, int id, Place at, int dpi, Bitmap artwork) {
    switch (c.kind) {
        case ControlKind::Label:
            return createLabel(window, c, id, at);
        case ControlKind::TextBox:
            return createTextBox(window, id, at);
        case ControlKind::PictureBox:
        case ControlKind::Image:
            return createPicture(window, c, id, at, dpi, std::move(artwork));
        case ControlKind::Frame:
            return createFrame(window, c, id, at);
        case ControlKind::Button:
            return createButton(window, c, id, at);
        case ControlKind::List:
            return createListView(window, c, id, at);
        case ControlKind::BoxArray:
        case ControlKind::ListArray:
            break;
    }
    return nullptr;
}

void nameForScreenReaders(HWND hwnd, const ControlLayout& c) {
    switch (c.kind) {
        case ControlKind::TextBox:
        case ControlKind::BoxArray:
        case ControlKind::ListArray:  // a drop-down list's text is its chosen entry
            setAccessibleValueIsText(hwnd);
            break;
        case ControlKind::PictureBox:
        case ControlKind::Image:
            // Being clickable is not enough for a link: a clickable picture without table artwork
            // stays a graphic.
            setAccessibleRole(
                hwnd, c.clickable && c.artwork != Artwork::None ? AccessibleRole::Link : AccessibleRole::Graphic);
            break;
        default:
            break;
    }
    // A label named in the table shows a value: read as its name and then the value ("Days: 87").
    if (!c.accessibleName.empty()) setAccessibleName(hwnd, c.accessibleName, c.kind == ControlKind::Label);
}

}  // namespace gildmere::win32
