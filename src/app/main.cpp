// Gildmere: finds the games, then shows the main window.

#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "FileIO.h"
#include "MainWindow.h"
#include "QtFileChooser.h"
#include "QtMessages.h"
#include "QtUrlOpener.h"
#include "Registry.h"

namespace {

// On Linux and the like a window needs a display; without one Qt would abort with a long message.
bool displayMissing() {
#if defined(_WIN32) || defined(__APPLE__)
    return false;
#else
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("QT_QPA_PLATFORM");
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
    if (displayMissing()) {
        std::cerr << "gildmere: no display (DISPLAY and WAYLAND_DISPLAY are unset); start it under a virtual display: "
                     "xvfb-run -a "
                  << (argc > 0 ? argv[0] : "gildmere") << "\n";
        return 2;
    }
    QApplication app(argc, argv);
    // Only the main window's close ends the program; the About box may be the last visible window.
    QApplication::setQuitOnLastWindowClosed(false);

    gildmere::Roster roster;
    gildmere::QtMessages messages;
    gildmere::QtFileChooser chooser;
    gildmere::QtUrlOpener urls;
    {
        const auto registry = gildmere::systemRegistry();
        if (!gildmere::FindGamePaths(roster, *registry, messages)) return 1;
    }
    gildmere::frmMain window(roster, messages, chooser, gildmere::nativeFileSystem(), urls);
    window.show();
    return QApplication::exec();
}
