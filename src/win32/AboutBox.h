#pragma once
// frmAbout as a Win32 window: title, version, a reminder to back up saves, and three banners that
// open web pages. While it is shown the main window is hidden; OK, Enter, Esc and the close box
// bring it back.

#include <windows.h>

#include <string>

#include "Controls.h"
#include "Messages.h"
#include "UrlOpener.h"

namespace gildmere::win32 {

inline constexpr wchar_t kAboutClass[] = L"GildmereAbout";

enum AboutId : int { cmdOK = IDOK, picIcon = 3001, lblTitle, lblVersion, lblStupid, picQuillmoor, picWinamp, picVantrell };

enum class Banner { Home, Player, Second };

class AboutBox {
public:
    AboutBox(HINSTANCE instance, HWND mainWindow, UrlOpener& urls, Messages& messages);
    ~AboutBox();
    AboutBox(const AboutBox&) = delete;
    AboutBox& operator=(const AboutBox&) = delete;

    HWND hwnd() const { return window_; }
    HWND control(int id) const { return GetDlgItem(window_, id); }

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
    void layout(int dpi);
    void paint();

    HWND mainWindow_;
    UrlOpener& urls_;
    Messages& messages_;
    HWND window_ = nullptr;
    Placement placement_;
    Font title_;
};

}  // namespace gildmere::win32
