#pragma once
// What the Win32 windows share: twips to pixels through a window's DPI, the message font, the
// picture box control, tooltips, and a list of placed controls that is laid out again when the
// window moves to a screen of another DPI.

#include <windows.h>
// After the Windows headers it needs.
#include <commctrl.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PathText.h"
#include "view/WindowLayouts.h"
#include "win32/Win32Platform.h"

namespace gildmere::win32 {

int windowDpi(HWND window);

// A font of a face, size and weight at a DPI.
Font namedFont(int dpi, const wchar_t* face, int points, bool bold);

// Registers the window classes of this front-end (once per process).
void registerClasses(HINSTANCE instance);

inline constexpr wchar_t kPictureBoxClass[] = L"GildmerePictureBox";

// Picture box: shows a bitmap where fitPicture puts it (from its top-left corner at the box's DPI,
// or scaled down whole, smoothly, and centred when it is larger), keeps its size whatever the
// picture's, draws a one-pixel border, frames itself in the highlight colour while marked, and
// reports a click (mouse, or Space and Enter while it has the focus) as WM_COMMAND BN_CLICKED to
// its parent.
// Takes ownership of the bitmap; a null bitmap clears the box.
void setPictureBitmap(HWND box, Bitmap bitmap);
// Shows a bitmap the caller keeps (from the resources); null clears.
void setPictureShared(HWND box, HBITMAP bitmap);
HBITMAP pictureBitmap(HWND box);
// The DPI the box is laid out at: pictures grow with it from their size at 96.
void setPictureDpi(HWND box, int dpi);
// A picked box is framed in the highlight colour.
void setPictureMarked(HWND box, bool marked);
bool pictureMarked(HWND box);
// Where the picture is drawn, in the box's client pixels; empty without one.
RECT pictureRect(HWND box);

// UTF-8 texts of windows. Text shown by a control ends at its first NUL, as the system draws it.
std::wstring wide(std::string_view utf8);
std::string windowText(HWND window);
void setWindowText(HWND window, std::string_view utf8);

// A control's place in its parent's client area, in pixels.
struct Place {
    int x = 0, y = 0, width = 0, height = 0;
};

// A child control made at its place: placing it afterwards costs a second trip through the window
// system for each control.
HWND createControl(HWND parent, const wchar_t* className, std::string_view text, DWORD style, int id, DWORD exStyle = 0,
                   Place place = {});
// `dpi`: as setPictureDpi.
HWND createPictureBox(HWND parent, int id, bool border, bool tabStop, Place place = {}, int dpi = 96);

// One tooltip window per top-level window; tips are added per control and changed by text. The
// tooltip window itself is made once its owner has been shown and painted (a zero-delay timer
// comes after the first paint), so that no window waits for it to appear; texts set before then
// are kept and added then.
class ToolTips {
public:
    ToolTips() = default;
    ToolTips(const ToolTips&) = delete;
    ToolTips& operator=(const ToolTips&) = delete;
    ~ToolTips();

    void create(HWND owner);
    void set(HWND control, std::string_view utf8);
    std::string get(HWND control) const;
    HWND window() const { return tips_; }

private:
    static void CALLBACK realizeLater(HWND owner, UINT, UINT_PTR self, DWORD);
    // The tooltip window with every text set so far (once).
    void realize();
    TTTOOLINFOW toolInfo(HWND control, wchar_t* text) const;

    HWND tips_ = nullptr;
    HWND owner_ = nullptr;
    // Every control's text, in the order they were first set.
    std::vector<std::pair<HWND, std::wstring>> texts_;
};

}  // namespace gildmere::win32
