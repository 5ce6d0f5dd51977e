// SPDX-License-Identifier: GPL-3.0-or-later
// trivo_paintwatch: starts a program and watches, from the X server's side, when its window
// first shows something: the map, the first damage, and the first moment the window's pixels
// are no longer all one colour (read back after every batch of damage). The program never
// knows it is watched, so the figure is the same for the game and for any other program.
//
//   trivo_paintwatch [-c CPU] [-m SECONDS]... [-t TIMEOUT] -- PROGRAM [ARGS...]
//
// -c pins the program to CPU (sched_setaffinity between fork and exec, as taskset does).
// -m reads the program's memory that many seconds after launch (repeatable, in any order);
// -t gives up after TIMEOUT seconds without a first paint (10). The program is ended with
// SIGTERM after the last reading. Output, one key=value per line, times in microseconds after
// launch (the clock read just before fork), sizes in KiB from /proc/PID/smaps_rollup:
//   map_us=  damage_us=  paint_us=  clock=  window=WxH (at its map)
//   map_cpu_us=  paint_cpu_us=  (the CPU time the program's threads had used when the map
//                                and the first paint were seen: its own work, apart from
//                                the time it waited for the server)
//   then for each -m:
//   mem_at_us= rss_kb= pss_kb= private_kb= private_dirty_kb=
// Damage is dated by the server's own stamp on it (clock=server), to the millisecond; a server
// whose clock is not this machine's monotonic clock gives clock=received (when it was read).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <sched.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/select.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::int64_t NowMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

struct Options {
    int cpu = -1;
    std::vector<double> memoryAt;
    double timeout = 10.0;
    char** program = nullptr;
};

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: trivo_paintwatch [-c CPU] [-m SECONDS]... [-t TIMEOUT] -- PROGRAM "
                 "[ARGS...]\n");
    std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) Usage();
        const char* value = argv[++i];
        char* end = nullptr;
        const double number = std::strtod(value, &end);
        if (end == value || *end != '\0' || number < 0) Usage();
        if (flag == "-c") {
            options.cpu = int(number);
        } else if (flag == "-m") {
            options.memoryAt.push_back(number);
        } else if (flag == "-t") {
            options.timeout = number;
        } else {
            Usage();
        }
    }
    if (i + 1 >= argc) Usage();
    options.program = argv + i + 1;
    std::sort(options.memoryAt.begin(), options.memoryAt.end());
    return options;
}

// The process id a client stored on its window (_NET_WM_PID), or 0.
long WindowPid(Display* display, Window window) {
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = long(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

// Reads a window's pixels back. Through a shared-memory segment where the server offers one:
// the X server is single-threaded, and while it copies a large window into a reply on the
// socket (4 ms for the table window at scale 1) it serves no other client, so a slow
// read-back would hold up the very paint it waits for.
class ReadBack {
  public:
    explicit ReadBack(Display* display) : display_(display) {
        int major = 0, minor = 0;
        Bool pixmaps = False;
        shared_ = XShmQueryVersion(display, &major, &minor, &pixmaps) != 0;
    }
    ~ReadBack() { Release(); }
    ReadBack(const ReadBack&) = delete;
    ReadBack& operator=(const ReadBack&) = delete;

    // The pixels of the rectangle, or null; valid until the next call.
    XImage* Read(Window window, int left, int top, int width, int height) {
        if (shared_ && Fit(width, height) &&
            XShmGetImage(display_, window, image_, left, top, AllPlanes) != 0) {
            return image_;
        }
        Release();
        shared_ = false;  // refused once: the socket from now on
        plain_ = XGetImage(display_, window, left, top, unsigned(width), unsigned(height),
                           AllPlanes, ZPixmap);
        return plain_;
    }

  private:
    // A shared image of exactly that size (XShmGetImage reads the image's size).
    bool Fit(int width, int height) {
        if (image_ != nullptr && image_->width == width && image_->height == height) return true;
        Release();
        const int screen = DefaultScreen(display_);
        image_ = XShmCreateImage(display_, DefaultVisual(display_, screen),
                                 unsigned(DefaultDepth(display_, screen)), ZPixmap, nullptr,
                                 &segment_, unsigned(width), unsigned(height));
        if (image_ == nullptr) return false;
        segment_.shmid = shmget(IPC_PRIVATE, std::size_t(image_->bytes_per_line) * unsigned(height),
                                IPC_CREAT | 0600);
        if (segment_.shmid < 0) return Release(), false;
        segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
        segment_.readOnly = False;
        // Marked for removal at once: it goes away with the last detach, even after a crash.
        shmctl(segment_.shmid, IPC_RMID, nullptr);
        if (segment_.shmaddr == reinterpret_cast<char*>(-1)) {
            segment_.shmaddr = image_->data = nullptr;
            return Release(), false;
        }
        if (XShmAttach(display_, &segment_) == 0) return Release(), false;
        XSync(display_, False);
        attached_ = true;
        return true;
    }
    void Release() {
        if (plain_ != nullptr) XDestroyImage(plain_);
        plain_ = nullptr;
        if (image_ == nullptr) return;
        if (attached_) XShmDetach(display_, &segment_);
        attached_ = false;
        if (segment_.shmaddr != nullptr) shmdt(segment_.shmaddr);
        segment_.shmaddr = nullptr;
        image_->data = nullptr;
        XDestroyImage(image_);
        image_ = nullptr;
    }

    Display* display_;
    bool shared_ = false;
    bool attached_ = false;
    XShmSegmentInfo segment_{};
    XImage* image_ = nullptr;
    XImage* plain_ = nullptr;
};

// True when the part of the window that lies on the screen holds more than one colour.
bool ShowsMoreThanOneColour(Display* display, ReadBack& readBack, Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    const int left = std::max(0, -attributes.x), top = std::max(0, -attributes.y);
    const int width = std::min(attributes.width, screenWidth - attributes.x) - left;
    const int height = std::min(attributes.height, screenHeight - attributes.y) - top;
    if (width <= 0 || height <= 0) return false;
    XImage* image = readBack.Read(window, left, top, width, height);
    if (image == nullptr) return false;
    bool differs = false;
    if (image->bits_per_pixel == 32) {
        // The common case, read straight from the rows: the colour bits of each pixel.
        const std::uint32_t mask =
            std::uint32_t(image->red_mask | image->green_mask | image->blue_mask);
        const auto pixel = [&](int x, int y) {
            std::uint32_t value;
            std::memcpy(&value, image->data + std::ptrdiff_t(y) * image->bytes_per_line + 4 * x, 4);
            return value & mask;
        };
        const std::uint32_t first = pixel(0, 0);
        for (int y = 0; y < height && !differs; ++y)
            for (int x = 0; x < width && !differs; ++x) differs = pixel(x, y) != first;
    } else {
        const unsigned long first = XGetPixel(image, 0, 0);
        for (int y = 0; y < height && !differs; ++y)
            for (int x = 0; x < width && !differs; ++x) differs = XGetPixel(image, x, y) != first;
    }
    return differs;
}

// When the server made an event, on this process's clock. An X server on this machine stamps
// events with the monotonic clock in milliseconds (cut to 32 bits), the clock NowMicros reads,
// so a damage is dated when the server drew it, not when this watcher got round to reading
// it (after a read-back, say). The middle of the millisecond is taken. A server whose stamps
// are not near this clock (another machine's) gets the time the event was read instead.
std::int64_t ServerTimeMicros(Time stamp, std::int64_t receivedUs, bool& usedServerClock) {
    const std::uint32_t nowMs = std::uint32_t(receivedUs / 1000);
    const std::uint32_t behindMs = nowMs - std::uint32_t(stamp);  // wraps as the stamp does
    usedServerClock = behindMs < 10000;
    if (!usedServerClock) return receivedUs;
    return (receivedUs / 1000 - std::int64_t(behindMs)) * 1000 + 500;
}

// Rss, Pss and the private pages of the process, in KiB. Clean private pages are mostly
// library code no other process has mapped at the moment, so they vary with what else runs;
// the dirty ones are the program's own (heap, stacks, relocated data).
struct Memory {
    long rss = -1, pss = -1, privatePages = -1, privateDirty = -1;
};

Memory ReadMemory(pid_t pid) {
    Memory memory;
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    long value = 0;
    std::string unit;
    long privateClean = 0, privateDirty = 0;
    while (rollup >> key) {
        if (key.back() != ':') {
            rollup.ignore(4096, '\n');
            continue;
        }
        rollup >> value >> unit;
        if (key == "Rss:") memory.rss = value;
        if (key == "Pss:") memory.pss = value;
        if (key == "Private_Clean:") privateClean = value;
        if (key == "Private_Dirty:") privateDirty = value;
    }
    if (memory.rss >= 0) {
        memory.privatePages = privateClean + privateDirty;
        memory.privateDirty = privateDirty;
    }
    return memory;
}

// The CPU time all threads of the process have run, in microseconds, from the scheduler's
// count in nanoseconds (/proc/PID/task/TID/schedstat); -1 when it cannot be read.
std::int64_t CpuMicros(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (folder == nullptr) return -1;
    long long nanoseconds = 0;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        long long running = 0;
        if (stat >> running) nanoseconds += running;
    }
    closedir(folder);
    return nanoseconds / 1000;
}

pid_t Launch(const Options& options) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (options.cpu >= 0) {
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        CPU_SET(options.cpu, &cpus);
        if (sched_setaffinity(0, sizeof cpus, &cpus) != 0) {
            std::perror("sched_setaffinity");
            _exit(126);
        }
    }
    execvp(options.program[0], options.program);
    std::perror(options.program[0]);
    _exit(127);
}

class Watch {
  public:
    Watch(Display* display, pid_t pid, std::int64_t start)
        : display_(display), readBack_(display), pid_(pid), start_(start) {}

    // Handles the events that are waiting; true once the first paint has been seen. The
    // paint is dated by the server's stamp on the last damage seen before the read-back that
    // found it, so neither the time the read-back takes (more for a larger window) nor a
    // damage that waited behind it is counted.
    bool Handle(int damageEvent) {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == CreateNotify) {
                // Watched from its creation, so that no drawing escapes before the map.
                XDamageCreate(display_, event.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (event.type == MapNotify) {
                OnMap(event.xmap.window);
            } else if (event.type == damageEvent + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                XDamageSubtract(display_, damage.damage, None, None);
                if (window_ == None || damage.drawable == window_) OnDamage(damage.timestamp);
            }
        }
        if (damaged_ && window_ != None && paintUs_ < 0) {
            damaged_ = false;
            if (ShowsMoreThanOneColour(display_, readBack_, window_)) {
                paintUs_ = lastDamageUs_;
                paintCpuUs_ = CpuMicros(pid_);
            }
        }
        return paintUs_ >= 0;
    }

    std::int64_t mapUs() const { return mapUs_; }
    std::int64_t damageUs() const { return damageUs_; }
    std::int64_t paintUs() const { return paintUs_; }
    std::int64_t mapCpuUs() const { return mapCpuUs_; }
    std::int64_t paintCpuUs() const { return paintCpuUs_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // True when some damage had to be dated by when it was read (see ServerTimeMicros).
    bool receivedClock() const { return receivedClock_; }

  private:
    void OnMap(Window window) {
        if (window_ != None || WindowPid(display_, window) != pid_) return;
        window_ = window;
        mapUs_ = NowMicros() - start_;
        mapCpuUs_ = CpuMicros(pid_);
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, window, &attributes) != 0) {
            width_ = attributes.width;
            height_ = attributes.height;
        }
        // Drawn into before its map: looked at now, dated by the map. A window not drawn into
        // yet shows what lay under it until its first damage, so there is nothing to read.
        if (lastDamageUs_ >= 0) {
            lastDamageUs_ = mapUs_;
            damaged_ = true;
        }
    }
    // Before the map the window is not known yet: the only program on the server is ours.
    void OnDamage(Time stamp) {
        bool serverClock = false;
        lastDamageUs_ = ServerTimeMicros(stamp, NowMicros(), serverClock) - start_;
        if (!serverClock) receivedClock_ = true;
        if (damageUs_ < 0) damageUs_ = lastDamageUs_;
        damaged_ = true;
    }

    Display* display_;
    ReadBack readBack_;
    pid_t pid_;
    std::int64_t start_;
    Window window_ = None;
    bool damaged_ = false;
    bool receivedClock_ = false;
    int width_ = 0, height_ = 0;  // the window's, in the screen's pixels, at its map
    std::int64_t mapUs_ = -1, damageUs_ = -1, lastDamageUs_ = -1, paintUs_ = -1;
    std::int64_t mapCpuUs_ = -1, paintCpuUs_ = -1;
};

// Waits for X events or until `deadline` (microseconds on the monotonic clock).
void WaitForEvents(Display* display, std::int64_t deadline) {
    const std::int64_t left = deadline - NowMicros();
    if (left <= 0 || XPending(display) > 0) return;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(ConnectionNumber(display), &readable);
    timeval wait{left / 1000000, long(left % 1000000)};
    select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &wait);
}

void SleepUntil(std::int64_t deadline) {
    for (std::int64_t left; (left = deadline - NowMicros()) > 0;) {
        timespec pause{time_t(left / 1000000), long(left % 1000000) * 1000};
        nanosleep(&pause, nullptr);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "trivo_paintwatch: cannot open the display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "trivo_paintwatch: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);  // a window may go away between an event and a read-back
    // Top-level windows are children of the root: their maps are reported from before launch.
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    // A root of one colour: a window not painted yet shows it (not what an earlier window
    // left behind), so it reads as one colour until the program draws.
    XSetWindowBackground(display, root, BlackPixel(display, DefaultScreen(display)));
    XClearWindow(display, root);
    XSync(display, False);

    const std::int64_t start = NowMicros();
    const pid_t pid = Launch(options);
    if (pid < 0) {
        std::perror("fork");
        return 1;
    }
    // Its shared read-back image goes with it, before the display is closed.
    auto watching = std::make_unique<Watch>(display, pid, start);
    Watch& watch = *watching;
    const std::int64_t giveUp = start + std::int64_t(options.timeout * 1e6);
    int status = 0;
    bool ended = false;
    while (!watch.Handle(damageEvent)) {
        if (NowMicros() >= giveUp || waitpid(pid, &status, WNOHANG) == pid) {
            ended = NowMicros() < giveUp;
            break;
        }
        WaitForEvents(display, std::min(giveUp, NowMicros() + 20000));
    }
    std::printf("map_us=%lld\ndamage_us=%lld\npaint_us=%lld\nclock=%s\nwindow=%dx%d\n",
                (long long)watch.mapUs(), (long long)watch.damageUs(), (long long)watch.paintUs(),
                watch.receivedClock() ? "received" : "server", watch.width(), watch.height());
    std::printf("map_cpu_us=%lld\npaint_cpu_us=%lld\n", (long long)watch.mapCpuUs(),
                (long long)watch.paintCpuUs());
    for (double at : options.memoryAt) {
        if (ended) break;
        SleepUntil(start + std::int64_t(at * 1e6));
        const Memory memory = ReadMemory(pid);
        std::printf(
            "mem_at_us=%lld\nrss_kb=%ld\npss_kb=%ld\nprivate_kb=%ld\n"
            "private_dirty_kb=%ld\n",
            (long long)(NowMicros() - start), memory.rss, memory.pss, memory.privatePages,
            memory.privateDirty);
    }
    std::fflush(stdout);
    if (!ended) {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    }
    const bool painted = watch.paintUs() >= 0;
    watching.reset();
    XCloseDisplay(display);
    if (!painted) {
        std::fprintf(stderr, "trivo_paintwatch: %s\n",
                     ended ? "the program ended before it painted" : "no first paint in time");
        return 1;
    }
    return 0;
}
