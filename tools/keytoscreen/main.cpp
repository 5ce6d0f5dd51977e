// SPDX-License-Identifier: GPL-3.0-or-later
// trivo_keytoscreen: how long after a key the X server sees another window change, both dated
// by the server's own clock, so nothing of either program's timing enters the figure.
//
//   trivo_keytoscreen WINDOW [-t TIMEOUT_MS] [-q QUIET_MS] -- COMMAND [ARGS...]
//
// Waits until WINDOW has not changed for QUIET_MS (300: what it was still drawing is not the
// key's), reads the server's time, runs COMMAND (an xdotool that sends the key, say) and waits for
// it, then waits for the first damage to WINDOW dated after that time. The key is sent after the
// time is read, so the figure is never shorter than the real delay: it also holds the time
// COMMAND took to start. Prints "delay_ms=N" (the server's clock counts milliseconds); exit 1
// when nothing came within the timeout (5000 ms), 2 on bad arguments or no X server.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Waits on the connection for up to `ms`; false when nothing came.
bool WaitForEvents(Display* display, long ms) {
    if (XPending(display)) return true;
    const int fd = ConnectionNumber(display);
    timeval wait{};
    wait.tv_sec = ms / 1000;
    wait.tv_usec = (ms % 1000) * 1000;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    return select(fd + 1, &readable, nullptr, nullptr, &wait) > 0 && XPending(display);
}

// Until the window's damage has been still for `ms` (at most `limitMs`).
void AwaitQuiet(Display* display, Damage damage, int damageEvent, long ms, long limitMs) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (std::chrono::steady_clock::now() < limit && WaitForEvents(display, ms)) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify) {
                XDamageSubtract(display, damage, None, None);
            }
        }
    }
}

// The server's time now: a property change on a window of our own comes back dated.
Time ServerTime(Display* display, Window own) {
    static const Atom stamp = XInternAtom(display, "TRIVO_KEYTOSCREEN", False);
    const unsigned char zero = 0;
    XChangeProperty(display, own, stamp, XA_INTEGER, 8, PropModeReplace, &zero, 1);
    XEvent event;
    XWindowEvent(display, own, PropertyChangeMask, &event);
    return event.xproperty.time;
}

int RunCommand(char** argv) {
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: trivo_keytoscreen WINDOW [-t TIMEOUT_MS] -- COMMAND...\n");
        return 2;
    }
    const Window target = std::strtoul(argv[1], nullptr, 0);
    long timeoutMs = 5000;
    long quietMs = 300;
    int i = 2;
    while (i + 1 < argc && (std::strcmp(argv[i], "-t") == 0 || std::strcmp(argv[i], "-q") == 0)) {
        (argv[i][1] == 't' ? timeoutMs : quietMs) = std::strtol(argv[i + 1], nullptr, 10);
        i += 2;
    }
    if (i >= argc || std::strcmp(argv[i], "--") != 0 || i + 1 >= argc) {
        std::fprintf(stderr, "trivo_keytoscreen: no command after --\n");
        return 2;
    }
    char** command = argv + i + 1;

    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0;
    int damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "trivo_keytoscreen: no X server with the DAMAGE extension\n");
        return 2;
    }
    const Window own =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, own, PropertyChangeMask);
    const Damage damage = XDamageCreate(display, target, XDamageReportNonEmpty);
    XSync(display, False);
    // Damage from before the key is no news: drawn out and cleared, then the clock read.
    XDamageSubtract(display, damage, None, None);
    AwaitQuiet(display, damage, damageEvent, quietMs, 10 * quietMs + 5000);
    const Time before = ServerTime(display, own);
    if (RunCommand(command) != 0) {
        std::fprintf(stderr, "trivo_keytoscreen: the command failed\n");
        return 2;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damageEvent + XDamageNotify) continue;
            const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
            XDamageSubtract(display, damage, None, None);
            if (notify.drawable != target || notify.timestamp < before) continue;
            std::printf("delay_ms=%lu\n", static_cast<unsigned long>(notify.timestamp - before));
            return 0;
        }
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) break;
        timeval wait{};
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
        wait.tv_sec = us / 1000000;
        wait.tv_usec = us % 1000000;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        select(fd + 1, &readable, nullptr, nullptr, &wait);
    }
    std::fprintf(stderr, "trivo_keytoscreen: no change to the window within %ld ms\n", timeoutMs);
    return 1;
}
