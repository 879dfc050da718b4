// gildmere.exe: shows the main window, finds the games, then opens the save named on the command
// line in it.

#include <windows.h>

#include <exception>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/WindowsSettings.h"
#include "roster/FileIO.h"
#include "win32/MainWindow.h"
#include "win32/Win32Platform.h"

namespace {

int run(HINSTANCE instance, PWSTR arguments, int show) {
    gildmere::Roster roster;
    gildmere::Win32Messages messages;
    // The shell splits the command line only when there is one: it is loaded on first use.
    const std::vector<std::string> paths =
        arguments && *arguments ? gildmere::commandLineArguments(GetCommandLineW()) : std::vector<std::string>{};
    if (paths.size() > 1) {
        messages.show("gildmere: one save at most");
        return 2;
    }
    gildmere::Win32FileChooser chooser;
    gildmere::Win32UrlOpener urls;
    gildmere::WindowsSettings settings;
    gildmere::win32::MainWindow window(instance, roster, messages, chooser, gildmere::nativeFileSystem(), urls,
                                       &settings);
    ShowWindow(window.hwnd(), show);
    UpdateWindow(window.hwnd());
    // Where the games are installed is first needed by Open (the folder its dialog starts in): it
    // is looked up once the window is painted, before any input is read (some 1.2 ms of registry
    // look-ups under Wine, nothing of which the first frame shows).
    {
        const auto registry = gildmere::systemRegistry();
        if (!gildmere::FindGamePaths(roster, *registry, messages)) return 1;
    }
    // Edits kept when the last session ended are offered before a save named on the command line opens.
    window.editor().offerUnsavedEdits();
    if (!paths.empty()) window.openFile(paths.front());
    return gildmere::win32::runMessageLoop(window);
}

}  // namespace

// Nothing the program does should throw; should it all the same (no memory left), it says so and
// ends with exit code 3 instead of aborting.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int show) {
    std::string what = "an unexpected failure";
    try {
        return run(instance, arguments, show);
    } catch (const std::exception& e) {
        what += std::string(": ") + e.what();
    } catch (...) {
    }
    gildmere::Win32Messages().show("Gildmere stopped after " + what + ".");
    return 3;
}
