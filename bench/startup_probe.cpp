// Starts a program and measures it from outside, the way a person sees it start:
//   startup_probe [--idle SECONDS] PROGRAM [ARGUMENT...]
// waits for its first top-level window of some size to be mapped and painted in the game's
// background colour (171, 173, 248) at (5, 5), optionally leaves it alone for SECONDS and counts
// the CPU ticks it uses meanwhile, then closes the window as a window manager would and waits for
// the program. Prints one line: wall milliseconds to the painted window, CPU milliseconds of the
// whole run, peak resident kilobytes, and the idle ticks (or -).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// User and system time of a process so far, in clock ticks.
long cpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) {  // state ... cmajflt
        fields >> skip;
    }
    long user = 0, system = 0;
    fields >> user >> system;
    return user + system;
}

bool painted(Display* display, Window window) {
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XImage* image = XGetImage(display, window, 5, 5, 1, 1, AllPlanes, ZPixmap);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (image == nullptr) {
        return false;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel == ((171ul << 16) | (173ul << 8) | 248ul);
}

void askToClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
    int idleSeconds = -1;
    int arg = 1;
    if (argc > 2 && std::strcmp(argv[1], "--idle") == 0) {
        idleSeconds = std::atoi(argv[2]);
        arg = 3;
    }
    if (arg >= argc) {
        std::fputs("usage: startup_probe [--idle SECONDS] PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("startup_probe: cannot open the display\n", stderr);
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[arg], argv + arg);
        _exit(127);
    }

    Window window = 0;
    while (window == 0) {
        XEvent event;
        XNextEvent(display, &event);
        // The first real window: not a menu or tooltip, and not a window of no size (a program
        // under Wine maps its hidden application window as one pixel).
        if (event.type == MapNotify && !event.xmap.override_redirect) {
            XWindowAttributes attributes{};
            XGetWindowAttributes(display, event.xmap.window, &attributes);
            if (attributes.width > 1 && attributes.height > 1) {
                window = event.xmap.window;
            }
        }
    }
    while (!painted(display, window)) {
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    const double wall = millisecondsSince(start);

    std::string idle = "-";
    if (idleSeconds >= 0) {
        const long before = cpuTicks(pid);
        std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
        idle = std::to_string(cpuTicks(pid) - before);
    }

    askToClose(display, window);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const long cpuMicroseconds = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000L +
                                 usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    const double cpu = static_cast<double>(cpuMicroseconds) / 1000.0;
    std::printf("%.2f %.2f %ld %s\n", wall, cpu, usage.ru_maxrss, idle.c_str());
    XCloseDisplay(display);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
