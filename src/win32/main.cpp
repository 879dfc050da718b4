// gildmere.exe: finds the games, then shows the main window.

#include <windows.h>

#include "FileIO.h"
#include "MainWindow.h"
#include "Registry.h"
#include "Win32Platform.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    gildmere::Roster roster;
    gildmere::Win32Messages messages;
    gildmere::Win32FileChooser chooser;
    gildmere::Win32UrlOpener urls;
    {
        const auto registry = gildmere::systemRegistry();
        if (!gildmere::FindGamePaths(roster, *registry, messages)) return 1;
    }
    gildmere::win32::MainWindow window(instance, roster, messages, chooser, gildmere::nativeFileSystem(), urls);
    ShowWindow(window.hwnd(), show);
    UpdateWindow(window.hwnd());
    return gildmere::win32::runMessageLoop(window);
}
