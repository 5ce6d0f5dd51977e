// SPDX-License-Identifier: GPL-3.0-or-later
// trivo-netcut: a TCP relay that drops the line at a chosen point, for the network tests.
//
//   trivo-netcut --target HOST:PORT [--listen PORT] [--bytes N | --frames K]
//                [--from client|server] [--sizes MIN-MAX] [--mid-frame] [--every]
//                [--log-frames]
//
// Listens on loopback at PORT (0, the default: one the system picks) and joins each
// connection to HOST:PORT. --bytes N cuts both sockets once N bytes have passed from the
// chosen side (client, the default: the side that dialled the relay); --frames K once K whole
// frames have (a frame: a 4-byte big-endian length and that many bytes); with --sizes only
// frames with a body of MIN to MAX bytes count, and with --mid-frame the cut falls halfway
// through the K-th such frame instead of after it. Only the first
// connection to reach the point is cut, so a redial passes, unless --every is given. SIGUSR1
// cuts every open connection at once. Prints "relay listening on PORT" on stderr when ready,
// and a line for each connection accepted, cut or closed; with --log-frames one for every
// frame that passes, either way, with its number and size (where to cut). Ends on SIGTERM or
// SIGINT.
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "tools/netcut/Relay.h"

namespace {

int signalPipe[2] = {-1, -1};

// A signal handler may only write to a pipe; the event loop reads the signal from it.
void OnSignal(int number) {
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t n = write(signalPipe[1], &byte, 1);
}

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

int Usage(const char* why) {
    std::fprintf(stderr,
                 "trivo-netcut: %s\nusage: trivo-netcut --target HOST:PORT [--listen PORT] "
                 "[--bytes N | --frames K] [--from client|server] [--sizes MIN-MAX] [--mid-frame] "
                 "[--every] [--log-frames]\n",
                 why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using trivo::netcut::CutAt;
    using trivo::netcut::From;
    trivo::netcut::CutPlan plan;
    QString host;
    quint16 targetPort = 0;
    quint16 listenPort = 0;
    bool logFrames = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--every") {
            plan.everyTime = true;
            continue;
        }
        if (flag == "--mid-frame") {
            plan.midFrame = true;
            continue;
        }
        if (flag == "--log-frames") {
            logFrames = true;
            continue;
        }
        if (i + 1 >= argc) return Usage("an option without its value, or an unknown option");
        const std::string_view value = argv[++i];
        if (flag == "--target") {
            const auto colon = value.rfind(':');
            if (colon == std::string_view::npos || colon == 0 ||
                !ParseNumber(value.substr(colon + 1), targetPort) || targetPort == 0)
                return Usage("--target takes HOST:PORT");
            host = QString::fromUtf8(value.data(), static_cast<qsizetype>(colon));
        } else if (flag == "--listen") {
            if (!ParseNumber(value, listenPort)) return Usage("--listen takes a port");
        } else if (flag == "--bytes" || flag == "--frames") {
            if (plan.at != CutAt::Never) return Usage("--bytes and --frames exclude each other");
            plan.at = flag == "--bytes" ? CutAt::Bytes : CutAt::Frames;
            if (!ParseNumber(value, plan.count) || plan.count < 0)
                return Usage("--bytes and --frames take a count of 0 or more");
        } else if (flag == "--sizes") {
            const auto dash = value.find('-');
            if (dash == std::string_view::npos ||
                !ParseNumber(value.substr(0, dash), plan.minSize) ||
                !ParseNumber(value.substr(dash + 1), plan.maxSize) || plan.minSize > plan.maxSize)
                return Usage("--sizes takes MIN-MAX");
        } else if (flag == "--from") {
            if (value != "client" && value != "server")
                return Usage("--from takes client or server");
            plan.from = value == "client" ? From::Client : From::Server;
        } else {
            return Usage("unknown option");
        }
    }
    if (host.isEmpty()) return Usage("--target is needed");

    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        std::perror("trivo-netcut: socketpair");
        return 1;
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGUSR1, SIGTERM, SIGINT}) sigaction(number, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);

    QCoreApplication app(argc, argv);
    trivo::netcut::Relay relay(host, targetPort, plan);
    relay.SetLogFrames(logFrames);
    QObject::connect(&relay, &trivo::netcut::Relay::Note,
                     [](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); });
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&relay] {
        char byte = 0;
        if (read(signalPipe[0], &byte, 1) != 1) return;
        if (byte == SIGUSR1) {
            relay.CutNow();
        } else {
            QCoreApplication::quit();
        }
    });
    QString error;
    if (!relay.Listen(listenPort, &error)) {
        std::fprintf(stderr, "trivo-netcut: cannot listen: %s\n", qPrintable(error));
        return 1;
    }
    std::fprintf(stderr, "relay listening on %u\n", unsigned{relay.Port()});
    return app.exec();
}
