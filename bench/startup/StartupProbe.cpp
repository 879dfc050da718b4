// startup-probe TITLE MS -- PROGRAM [ARGS...]
//
// Starts PROGRAM and reports how long it took from the start until a top-level window whose title
// is TITLE was mapped on the X display, then lets the program run MS milliseconds more (its first
// paint), ends it with SIGTERM and reports its peak resident memory:
//
//   shown_ms=123.4 peak_rss_kb=45678
//
// The probe watches the display itself (MapNotify on the root window), so the program needs no
// hook of its own and the timing does not depend on a polling interval.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// The window's title: _NET_WM_NAME (UTF-8) if set, else WM_NAME.
std::string titleOf(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &items, &after, &data) ==
            Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), items);
        XFree(data);
        if (!title.empty()) return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
        std::fputs("usage: startup-probe TITLE MS -- PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    const std::string wanted = argv[1];
    const int lingerMs = std::atoi(argv[2]);

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("startup-probe: cannot open the display\n", stderr);
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[4], argv + 4);
        std::perror("startup-probe: exec");
        _exit(127);
    }
    if (child < 0) {
        std::perror("startup-probe: fork");
        return 2;
    }

    double shownMs = -1;
    const double deadline = start + 60000;
    while (shownMs < 0 && nowMs() < deadline) {
        if (!XPending(display)) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 100);
            if (waitpid(child, nullptr, WNOHANG) == child) {
                std::fputs("startup-probe: the program ended before showing its window\n", stderr);
                return 1;
            }
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify || event.xmap.override_redirect) continue;
        const double at = nowMs();
        if (titleOf(display, event.xmap.window) == wanted) shownMs = at - start;
    }
    if (shownMs < 0) {
        std::fprintf(stderr, "startup-probe: no window \"%s\" within 60 s\n", wanted.c_str());
        kill(child, SIGKILL);
        return 1;
    }

    usleep(static_cast<useconds_t>(lingerMs) * 1000);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::printf("shown_ms=%.1f peak_rss_kb=%ld\n", shownMs, usage.ru_maxrss);
    XCloseDisplay(display);
    return 0;
}
