#pragma once
// frmAbout as a Win32 window, built from the shared layout table: title, version, a reminder to
// back up saves, and three banners that open web pages. While it is shown the main window is
// hidden; OK, Enter, Esc and the close box bring it back.

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/Messages.h"
#include "platform/UrlOpener.h"
#include "view/About.h"
#include "win32/Controls.h"
#include "win32/WindowBuilder.h"

namespace gildmere::win32 {

inline constexpr wchar_t kAboutClass[] = L"GildmereAbout";

class AboutBox {
public:
    AboutBox(HINSTANCE instance, HWND mainWindow, UrlOpener& urls, Messages& messages);
    ~AboutBox();
    AboutBox(const AboutBox&) = delete;
    AboutBox& operator=(const AboutBox&) = delete;

    HWND hwnd() const { return window_; }
    HWND control(std::string_view name) const { return controls_.control(name); }
    // The DPI the box's twips are laid out at (LaidOutWindow::dpi).
    int layoutDpi() const { return controls_.dpi(); }

    // The address a banner opens, set when the program is built.
    static std::string url(Banner banner);

    // Shows the box and hides the main window.
    void show();
    void cmdOK_Click();
    void openBanner(Banner banner);

    // Enter and Esc press OK; Tab moves between OK and the banners. True when handled.
    bool translate(MSG& msg);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool isBanner(HWND control) const;

    HWND mainWindow_;
    UrlOpener& urls_;
    Messages& messages_;
    HWND window_ = nullptr;
    LaidOutWindow controls_{kAboutWindow};
};

}  // namespace gildmere::win32
