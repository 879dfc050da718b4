#pragma once
// Builds a Win32 window's controls, menu and lines from its row of the shared layout table
// (WindowLayouts.h), and lays them out again through the window's DPI: 15 twips are one pixel at
// 96 dots per inch, the system's message font is made smaller until every fixed caption fits its
// room (as the Qt windows fit theirs), labels get the room the table gives their text, and texts
// set at run time that are too wide are elided in the middle with the whole text in a tooltip.

#include <windows.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "view/BoxRows.h"
#include "view/WindowLayouts.h"
#include "win32/Controls.h"

namespace gildmere::win32 {

// WM_COMMAND ids: a control's is kFirstControlId + its row in the table; a box of a BoxArray's is
// kFirstBoxId + box row * kSlots + slot; a menu item's is kFirstMenuId + its MenuCommand, a recent
// save's recentMenuId.
inline constexpr int kFirstControlId = 100;
inline constexpr int kFirstBoxId = 2000;
inline constexpr int kFirstMenuId = 50;
constexpr int boxId(int row, int slot) { return kFirstBoxId + row * kSlots + slot; }
// The id of a control of a layout (a row of its table).
inline int controlId(const WindowLayout& layout, const ControlLayout& c) {
    return kFirstControlId + static_cast<int>(&c - layout.controls.data());
}
constexpr int menuId(MenuCommand command) { return kFirstMenuId + static_cast<int>(command); }
// The recent saves' items (mnuRecent0 to 7) and the rule after them, which the main window puts in
// the File menu at run time, as far as the list goes.
inline constexpr int kFirstRecentMenuId = 80;
inline constexpr int kRecentMenuItems = 8;
inline constexpr int kRecentBarMenuId = kFirstRecentMenuId + kRecentMenuItems;
constexpr int recentMenuId(int index) { return kFirstRecentMenuId + index; }

// The window styles a layout asks for.
DWORD windowStyle(const WindowLayout& layout);
DWORD windowExStyle(const WindowLayout& layout);

class LaidOutWindow {
public:
    explicit LaidOutWindow(const WindowLayout& layout) : layout_(layout) {}

    // Creates the controls (and the menu and its shortcuts) as children of `window`, each at its
    // place for the screen's DPI with its font, and sizes and places the window as layout does.
    // Focus order is creation order: the controls that take the focus come first, by tab index;
    // then labels and pictures; frames last, beneath the controls inside them.
    void build(HWND window, int screenDpi, int belowTwips = 0);
    // Places everything again for the screen's DPI (or for less, when the window would not fit the
    // work area of its monitor: fittedDpi), in one batch, sizes the window to its client area and,
    // when the layout places it, moves its client area to its place on the screen (inside the work
    // area). `belowTwips`: what the window adds below its client area (the main window's status
    // line), which must fit the work area too.
    void layout(int screenDpi, int belowTwips = 0);
    // Before the window is made: fits the font for the screen's DPI on the primary monitor and
    // gives the window's outer size, so that it is made at its size (a window placed by the
    // system). A build for the same DPI keeps that font.
    SIZE plan(int screenDpi, int belowTwips = 0);
    // The menu bar of the layout (made on first use; null for none), to give CreateWindowExW:
    // setting it on the window afterwards lays the frame out again.
    HMENU menuBar();
    // The DPI of the last layout.
    int dpi() const { return dpi_; }

    const WindowLayout& table() const { return layout_; }
    HWND window() const { return window_; }
    HWND control(std::string_view name) const;
    HWND box(int row, int slot) const;
    // The table row of a control id, or null (boxes and menu items have none).
    const ControlLayout* controlOf(int id) const;
    HACCEL accelerators() const { return accelerators_; }
    ToolTips& tips() { return tips_; }
    const ToolTips& tips() const { return tips_; }

    // Sets a label's or box's text (UTF-8, up to its first NUL); a run-time label too wide for its
    // room shows its whole text in its tooltip.
    void setText(HWND control, std::string_view utf8);
    // Fills a List with rows of cells, one a column, and widens the columns that fit their contents.
    void fillList(HWND list, const std::vector<std::vector<std::string>>& cells);
    // Draws the layout's lines (WM_PAINT).
    void paintLines(HDC dc) const;
    // The font the fixed captions fit in, at the last layout's DPI.
    HFONT font() const { return fitted_.get(); }

private:
    struct Built {
        const ControlLayout* layout;
        HWND hwnd;
        int slot;  // BoxArray slot, else 0
    };
    TwipRect absolute(const ControlLayout& c, const TwipRect& r) const;
    void buildBoxes(const ControlLayout& c);
    bool captionsFit(HDC dc, int dpi) const;
    // The font the fixed captions fit in and the DPI the twips are laid out at (dpi_).
    void fit(int screenDpi, int belowTwips);
    // A control's place at dpi_; a borderless picture box takes the size of its `picture`.
    Place placeOf(const ControlLayout& c, HBITMAP picture) const;
    // The font, a picture's DPI, a label's tooltip and a list's columns for dpi_.
    void dress(const Built& b, bool redraw);
    // The window's size for its client area (and its place, when the layout gives one).
    void sizeWindow(int screenDpi, int belowTwips);
    SIZE outerSize(int screenDpi, int belowTwips) const;
    void fitToolTip(const Built& b);
    // A List's columns at their layout widths for `dpi`, those that fit their contents widened.
    static void fitColumns(HWND list, const ControlLayout& c, int dpi);

    const WindowLayout& layout_;
    HWND window_ = nullptr;
    std::vector<Built> built_;
    std::array<std::array<HWND, kSlots>, kBoxRowCount> boxes_{};
    HACCEL accelerators_ = nullptr;
    HMENU bar_ = nullptr;
    int fittedFor_ = 0;  // the screen DPI plan fitted the font for, until build
    ToolTips tips_;
    Font fitted_, named_;
    int dpi_ = 96;
};

}  // namespace gildmere::win32
