// Gildmere: finds the games, then shows the main window, with the save named on the command line
// open in it.

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "GildmereBuildInfo.h"
#include "forms/DeferredIconStyle.h"
#include "forms/MainWindow.h"
#include "forms/QtFileChooser.h"
#include "forms/QtMessages.h"
#include "forms/QtSettings.h"
#include "forms/QtUrlOpener.h"
#include "platform/Registry.h"
#include "platform/SaveFolders.h"
#include "roster/FileIO.h"

namespace {

std::string programName = "gildmere";

// Messages go out through stdio: <iostream> would set up its eight standard streams and the C++
// locale at every start, for messages a start almost never has.
void say(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// One line, instead of the toolkit's abort, when there is no display to open.
[[noreturn]] void noDisplay(const std::string& why) {
    say("gildmere: " + why + "; start it under a virtual display: xvfb-run -a " + programName + "\n");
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

void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Edits the party of a Baldur's Gate or Icewind Dale save game (BALDUR.GAM, ICEWIND.GAM)."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("PATH"), QStringLiteral("A save file to open at start."),
                                 QStringLiteral("[PATH]"));
}

}  // namespace

int run(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("gildmere"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GILDMERE_VERSION));
    // Ties the windows to the installed desktop entry (its icon and name in the task bar; Wayland's
    // app id). On X11 the windows' class is "gildmere" (the application name), the entry's StartupWMClass.
    QGuiApplication::setDesktopFileName(QStringLiteral(GILDMERE_APP_ID));
    {
        // --help and --version need no display: they are answered before any window system is
        // touched. Anything else (Qt's own options included) is read once the application exists.
        QStringList args;
        for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
        QCommandLineParser parser;
        describe(parser);
        const bool parsed = parser.parse(args);
        if (parsed && (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")) ||
                       parser.isSet(QStringLiteral("version")))) {
            QCoreApplication core(argc, argv);
            parser.process(core);  // prints and exits
        }
        if (!parsed && displayUnset()) {
            say("gildmere: " + parser.errorText().toStdString() + "\n" + parser.helpText().toStdString());
            return 2;
        }
    }
    if (argc > 0 && argv[0] && *argv[0]) programName = argv[0];
    if (displayUnset()) noDisplay("no display (DISPLAY and WAYLAND_DISPLAY are unset)");
    // The registry is read while the toolkit opens the display and sets itself up: a prefix's
    // system.reg runs to MiBs and needs nothing of the toolkit. Its place is found from the
    // environment here, before the thread starts. Without a thread it is read where it is needed.
    std::future<std::unique_ptr<gildmere::Registry>> registryRead =
        std::async(std::launch::async | std::launch::deferred, gildmere::systemRegistryReader());
    defaultHandler = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    openingDisplay = false;
    for (const auto& [type, text] : heldBack) defaultHandler(type, QMessageLogContext(), text);
    heldBack.clear();
    QCommandLineParser parser;
    describe(parser);
    parser.process(app);
    const QStringList paths = parser.positionalArguments();
    if (paths.size() > 1) {
        say("gildmere: one save at most\n" + parser.helpText().toStdString());
        return 2;
    }
    gildmere::useDeferredStyleIcons();
    // Only the main window's close ends the program; the About box may be the last visible window.
    QApplication::setQuitOnLastWindowClosed(false);

    gildmere::Roster roster;
    gildmere::QtMessages messages;
    gildmere::QtFileChooser chooser;
    gildmere::QtUrlOpener urls;
    {
        const auto registry = registryRead.get();
        if (!gildmere::FindGamePaths(roster, *registry, messages)) return 1;
    }
    gildmere::QtSettings settings;
    gildmere::frmMain window(roster, messages, chooser, gildmere::nativeFileSystem(), urls, &settings);
    window.show();
    // Edits kept when the last session ended are offered once the window is up, before a save named
    // on the command line opens.
    QTimer::singleShot(0, &window, [&window] { window.editor().offerUnsavedEdits(); });
    // The save folders are searched in a thread once the window is up; the Open dialog waits for
    // them if it comes first.
    QTimer::singleShot(0, &window, [&chooser] {
        chooser.setSaveFolders(std::async(std::launch::async, [roots = gildmere::saveSearchRootsFromEnvironment()] {
                                   return gildmere::findSaveFolders(roots);
                               }).share());
    });
    if (!paths.isEmpty())
        QTimer::singleShot(0, &window, [&window, path = paths.front().toStdString()] { window.openFile(path); });
    return QApplication::exec();
}

// Nothing the program does should throw; should it all the same (no memory left), it says so and
// ends with exit code 3 instead of aborting.
int main(int argc, char* argv[]) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        say(std::string("gildmere: stopped by an unexpected failure: ") + e.what() + "\n");
    } catch (...) {
        say("gildmere: stopped by an unexpected failure\n");
    }
    return 3;
}
