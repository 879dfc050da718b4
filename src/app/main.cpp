// Gildmere: finds the games, then shows the main window.

#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "FileIO.h"
#include "MainWindow.h"
#include "QtFileChooser.h"
#include "QtMessages.h"
#include "QtUrlOpener.h"
#include "Registry.h"

namespace {

std::string programName = "gildmere";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// One line, instead of the toolkit's abort, when there is no display to open.
[[noreturn]] void noDisplay(const std::string& why) {
    std::cerr << "gildmere: " << why << "; start it under a virtual display: xvfb-run -a " << programName << "\n";
    std::cerr.flush();
    std::_Exit(2);  // the toolkit may be half set up: leave without running its clean-up
}

// On Linux and the like a window needs a display.
bool displayUnset() {
#if defined(_WIN32) || defined(__APPLE__)
    return false;
#else
    return environment("DISPLAY").empty() && environment("WAYLAND_DISPLAY").empty() &&
           environment("QT_QPA_PLATFORM").empty();
#endif
}

// While the display is being opened, the toolkit's messages are held back: should it fail, one line
// says so and the program ends with exit code 2; otherwise they are passed on as they came.
bool openingDisplay = true;
QtMessageHandler defaultHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>> heldBack;

void startupMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!openingDisplay) {
        defaultHandler(type, context, text);
        return;
    }
    if (type == QtFatalMsg) {
        std::string display = environment("WAYLAND_DISPLAY");
        if (display.empty()) display = environment("DISPLAY");
        noDisplay(display.empty() ? "cannot open a display" : "cannot open the display \"" + display + "\"");
    }
    heldBack.emplace_back(type, text);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc > 0 && argv[0] && *argv[0]) programName = argv[0];
    if (displayUnset()) noDisplay("no display (DISPLAY and WAYLAND_DISPLAY are unset)");
    defaultHandler = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    openingDisplay = false;
    for (const auto& [type, text] : heldBack) defaultHandler(type, QMessageLogContext(), text);
    heldBack.clear();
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
