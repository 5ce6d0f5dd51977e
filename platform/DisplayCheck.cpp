// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DisplayCheck.h"

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace trivo {

namespace {

// An unset variable and one set to nothing both come back as an empty string, so callers need only
// test empty().
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// tolower is undefined for negative values, which a plain char above 127 can be, hence the step
// through unsigned char.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// What the command line says about the display, as Qt reads it: "-platform NAME" before
// QT_QPA_PLATFORM, "-display NAME" before DISPLAY; Qt takes "--name" for "-name" too.
struct DisplayArguments {
    std::string platform;
    std::string display;
};

DisplayArguments ReadDisplayArguments(int argc, const char* const* argv) {
    DisplayArguments found;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view name = argv[i];
        if (name.rfind("--", 0) == 0) name.remove_prefix(1);
        if (name == "-platform")
            found.platform = argv[++i];
        else if (name == "-display")
            found.display = argv[++i];
    }
    return found;
}

// The platform plugins Qt will try, in order: the command line's or QT_QPA_PLATFORM when set,
// else the session's kind (a Wayland session outside GNOME tries Wayland first) and then X.
std::vector<std::string> PlatformsToTry(const std::string& fromArguments) {
    std::string list = fromArguments.empty() ? Env("QT_QPA_PLATFORM") : fromArguments;
    if (list.empty()) {
        const std::string desktops = Lower(Env("XDG_CURRENT_DESKTOP") + Env("XDG_SESSION_DESKTOP"));
        const bool wayland =
            Env("XDG_SESSION_TYPE") == "wayland" && desktops.find("gnome") == std::string::npos;
        list = wayland ? "wayland;xcb" : "xcb";
    }
    std::vector<std::string> names;
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        const std::string entry = list.substr(start, end - start);
        names.push_back(Lower(entry.substr(0, entry.find(':'))));  // "xcb:option" -> "xcb"
        start = end + 1;
    }
    return names;
}

// The start of a screen's entry in the X server's connection set-up, as the X protocol lays it
// out (xcb_screen_t mirrors it): enough to read the screen's depth.
struct XScreenStart {
    std::uint32_t root, defaultColormap, whitePixel, blackPixel, currentInputMasks;
    std::uint16_t width, height, widthMillimetres, heightMillimetres, minMaps, maxMaps;
    std::uint32_t rootVisual;
    std::uint8_t backingStores, saveUnders, rootDepth, allowedDepthsLength;
};
static_assert(offsetof(XScreenStart, rootDepth) == 38, "the protocol's screen layout");
struct XScreenIterator {
    XScreenStart* data;
    int rem;
    int index;
};

// Qt draws nothing on a display of fewer bits a pixel than this, and crashes in its dialogs.
constexpr int kMinimumDepth = 15;

std::string DepthMessage(const std::string& display, int depth) {
    return "the X display \"" + display + "\" has " + std::to_string(depth) +
           " bits a pixel, and the game needs at least 16 (thousands of colours); start the X "
           "server with a depth of 16 or 24";
}

// The X display, connected to and let go again through libxcb, which Qt's X plugin needs
// anyway; loaded here so that the game does not link it.
std::string WhyNoX(const std::string& fromArguments) {
    const std::string display = fromArguments.empty() ? Env("DISPLAY") : fromArguments;
    if (display.empty()) return "DISPLAY is not set";
    void* xcb = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (xcb == nullptr) return "the X library libxcb.so.1 is missing";
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    using GetSetup = const void* (*)(void*);
    using Screens = XScreenIterator (*)(const void*);
    using NextScreen = void (*)(XScreenIterator*);
    const auto connect = reinterpret_cast<Connect>(::dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(::dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(::dlsym(xcb, "xcb_disconnect"));
    const auto getSetup = reinterpret_cast<GetSetup>(::dlsym(xcb, "xcb_get_setup"));
    const auto screens = reinterpret_cast<Screens>(::dlsym(xcb, "xcb_setup_roots_iterator"));
    const auto nextScreen = reinterpret_cast<NextScreen>(::dlsym(xcb, "xcb_screen_next"));
    std::string why;
    if (connect == nullptr || hasError == nullptr || disconnect == nullptr || getSetup == nullptr ||
        screens == nullptr || nextScreen == nullptr) {
        why = "the X library libxcb.so.1 is unusable";
    } else {
        int screen = 0;
        void* connection = connect(display.c_str(), &screen);
        if (hasError(connection) != 0) {
            why = "the X display \"" + display + "\" cannot be opened";
        } else {
            XScreenIterator it = screens(getSetup(connection));
            for (int i = 0; i < screen && it.rem > 0; ++i) nextScreen(&it);
            if (it.rem > 0 && it.data != nullptr && it.data->rootDepth < kMinimumDepth)
                why = DepthMessage(display, it.data->rootDepth);
        }
        disconnect(connection);
    }
    ::dlclose(xcb);
    return why;
}

// The compositor's socket, as the Wayland client library finds it.
std::string WhyNoWayland() {
    std::string socketPath = Env("WAYLAND_DISPLAY");
    if (socketPath.empty()) socketPath = "wayland-0";
    // An absolute WAYLAND_DISPLAY is used as it stands; a bare name such as "wayland-0" is looked
    // up inside XDG_RUNTIME_DIR.
    if (socketPath.front() != '/') {
        const std::string runtime = Env("XDG_RUNTIME_DIR");
        if (runtime.empty()) return "XDG_RUNTIME_DIR is not set, so no Wayland compositor is found";
        socketPath = runtime + "/" + socketPath;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path exactly as long as sun_path is refused too, because the copy below also takes the
    // terminating zero.
    if (socketPath.size() >= sizeof address.sun_path)
        return "the Wayland socket's path is too long";
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return "no socket can be made";
    // Being accepted is the whole test: nothing is sent, and the socket is closed at once.
    const bool reached =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return reached ? "" : "no Wayland compositor answers at " + socketPath;
}

}  // namespace

std::string NoDisplayMessage() { return NoDisplayMessage(0, nullptr); }

std::string NoDisplayMessage(int argc, const char* const* argv) {
    const DisplayArguments arguments = ReadDisplayArguments(argc, argv);
    std::string firstReason;
    for (const std::string& platform : PlatformsToTry(arguments.platform)) {
        std::string why;
        if (platform == "xcb")
            why = WhyNoX(arguments.display);
        else if (platform.rfind("wayland", 0) == 0)
            why = WhyNoWayland();
        else
            return "";  // offscreen, a frame buffer, ...: Qt knows best
        if (why.empty()) return "";
        // A display that opens but cannot show the game says so on its own.
        if (why.find(" bits a pixel") != std::string::npos) return "trivo: " + why + "\n";
        if (firstReason.empty()) firstReason = why;
    }
    return "trivo: there is no display to open (" + firstReason +
           "); start the game from a graphical desktop session, or set DISPLAY to a running X "
           "server\n";
}

}  // namespace trivo
