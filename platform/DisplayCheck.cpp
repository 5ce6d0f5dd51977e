// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DisplayCheck.h"

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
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

// The platform plugins Qt will try, in order: QT_QPA_PLATFORM when set, else the session's
// kind (a Wayland session outside GNOME tries Wayland first) and then X.
std::vector<std::string> PlatformsToTry() {
    std::string list = Env("QT_QPA_PLATFORM");
    if (list.empty()) {
        // Both variables are joined before the search, so "ubuntu:GNOME" in either one is enough
        // to leave X as the only choice.
        const std::string desktops = Lower(Env("XDG_CURRENT_DESKTOP") + Env("XDG_SESSION_DESKTOP"));
        const bool wayland =
            Env("XDG_SESSION_TYPE") == "wayland" && desktops.find("gnome") == std::string::npos;
        list = wayland ? "wayland;xcb" : "xcb";
    }
    std::vector<std::string> names;
    // With "wayland;xcb" the entries start at 0 and 8, and the next start, 12, passes the size 11
    // and ends the loop. Because of the <=, a trailing ';' adds an empty name, which
    // NoDisplayMessage treats as a platform it does not know.
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        const std::string entry = list.substr(start, end - start);
        names.push_back(Lower(entry.substr(0, entry.find(':'))));  // "xcb:option" -> "xcb"
        start = end + 1;
    }
    return names;
}

// The X display, connected to and let go again through libxcb, which Qt's X plugin needs
// anyway; loaded here so that the game does not link it.
std::string WhyNoX() {
    const std::string display = Env("DISPLAY");
    if (display.empty()) return "DISPLAY is not set";
    void* xcb = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (xcb == nullptr) return "the X library libxcb.so.1 is missing";
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(::dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(::dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(::dlsym(xcb, "xcb_disconnect"));
    std::string why;
    if (connect == nullptr || hasError == nullptr || disconnect == nullptr) {
        why = "the X library libxcb.so.1 is unusable";
    } else {
        void* connection = connect(display.c_str(), nullptr);
        // xcb_connect returns a connection object even when it fails, so the outcome is asked of
        // that object, and it is released either way.
        if (hasError(connection) != 0) why = "the X display \"" + display + "\" cannot be opened";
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

// Goes through the candidates in order and stops with an empty answer at the first that works or
// is unknown, even if earlier ones failed.
std::string NoDisplayMessage() {
    std::string firstReason;
    for (const std::string& platform : PlatformsToTry()) {
        std::string why;
        if (platform == "xcb")
            why = WhyNoX();
        else if (platform.rfind("wayland", 0) == 0)
            why = WhyNoWayland();
        else
            return "";  // offscreen, a frame buffer, ...: Qt knows best
        if (why.empty()) return "";
        // Only the first failure is reported, the one of the preferred platform: if "wayland;xcb"
        // fails twice, the message gives the Wayland reason.
        if (firstReason.empty()) firstReason = why;
    }
    return "trivo: there is no display to open (" + firstReason +
           "); start the game from a graphical desktop session, or set DISPLAY to a running X "
           "server\n";
}

}  // namespace trivo
