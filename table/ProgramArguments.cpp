// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/ProgramArguments.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "engine/RandomSource.h"

namespace trivo {

namespace {

// Each line within 80 columns, for a terminal of that width.
constexpr std::string_view kUsage =
    "Usage: trivo [--deal N] [--opponent beginner|standard|expert|master]\n"
    "             [--host-network[=PORT] | --join-network=HOST:PORT]\n"
    "Play Trivo, a traditional Italian capturing card game, against the computer.\n"
    "\n"
    "  --deal N             play the first match with the cards of deal number N\n"
    "                       (0 to 18446744073709551615), each later match with the\n"
    "                       next number; the number gives the same dealer draw and\n"
    "                       deals unless the player draws, leaves the draw and comes\n"
    "                       back, or closes the draw without drawing\n"
    "  --opponent beginner  a player weaker than the standard one\n"
    "  --opponent standard  the standard computer player\n"
    "  --opponent expert    the expert, who searches the ways unseen cards may lie\n"
    "  --opponent master    the expert that also reads what the other side's plays\n"
    "                       say of its hand\n"
    "                       for this run; else the opponent chosen last in the\n"
    "                       Option menu, at first the standard player\n"
    "  --host-network[=PORT]  host a game for a player on another computer: the\n"
    "                       host window opens at once, listening on PORT (47311\n"
    "                       when none is given), and shows the code to give them\n"
    "  --join-network=HOST:PORT  join the game hosted at HOST on PORT: the join\n"
    "                       window opens with both filled in; type the host's code\n"
    "  --help               show this help and exit\n"
    "  --version            show the version and exit\n"
    "\n"
    "A value may also follow its option after an equals sign: --deal=5.\n";

// A port from 1 to 65535, the whole text a number.
std::optional<std::uint16_t> PortFrom(std::string_view text) {
    // The port is read into an unsigned, wider than the 16-bit result, so 70000 parses as a number
    // and is then turned down by the range test instead of overflowing the type.
    unsigned port = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    // std::from_chars stops at the first character that is no digit and still reports success, so
    // the end pointer must be compared too: "80a" would otherwise pass as 80. Empty text, a sign
    // or a leading space gives an error code, and 0 fails the lower bound.
    if (ec != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(port);
}

// Qt's options for every application, with and without a value, as QGuiApplication and
// QApplication read them.
constexpr std::array<std::string_view, 12> kQtOptionsWithValue = {
    "-platform",        "-platformpluginpath", "-platformtheme", "-plugin",
    "-qwindowgeometry", "-qwindowicon",        "-qwindowtitle",  "-display",
    "-style",           "-stylesheet",         "-session",       "-geometry"};
constexpr std::array<std::string_view, 5> kQtFlags = {"-reverse", "-widgetcount", "-nograb",
                                                      "-dograb", "-sync"};

// The match is on the whole name, with one leading dash dropped for the second try: "--style"
// becomes "-style" and is found, while "-sty" is not.
template <std::size_t N>
bool Among(const std::array<std::string_view, N>& names, std::string_view argument) {
    for (std::string_view name : names) {
        // Qt takes both -name and --name.
        if (argument == name ||
            (argument.size() > 1 && argument[0] == '-' && argument.substr(1) == name)) {
            return true;
        }
    }
    return false;
}

// The result starts from a fresh ParsedArguments, so values read before the bad argument are not
// handed on with the refusal.
ParsedArguments Refuse(std::string message) {
    ParsedArguments parsed;
    parsed.Verdict = ArgumentsVerdict::Refused;
    parsed.Message = "trivo: " + message + " (try trivo --help)\n";
    return parsed;
}

}  // namespace

// Arguments are taken from left to right, and the first refusal, help or version ends the reading.
// An option given twice keeps its last value: "--deal 5 --deal 7" leaves 7.
ParsedArguments ParseProgramArguments(int argc, const char* const* argv) {
    ParsedArguments parsed;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        // --deal=5 as well as --deal 5, as the GNU tools take them; Qt's own options keep
        // the form Qt reads.
        std::optional<std::string_view> joined;
        // The split is at the first equals sign, so a later one stays inside the value. An
        // argument with a single dash is not split.
        if (const std::size_t equals = flag.find('=');
            flag.starts_with("--") && equals != std::string_view::npos) {
            joined = flag.substr(equals + 1);
            flag = flag.substr(0, equals);
            if (flag != "--deal" && flag != "--opponent" && flag != "--host-network" &&
                flag != "--join-network") {
                // A joined value after any other name ends here, so past this block a set joined
                // value belongs to one of the four options above. The unknown argument is quoted
                // whole, with its value.
                return Refuse(flag == "--help" || flag == "--version"
                                  ? std::string(flag) + " takes no value"
                                  : "unknown argument '" + std::string(argv[i]) + "'");
            }
        }
        // Help returns at once: what stands after it is not checked, but a bad argument before it
        // has already been refused.
        if (flag == "--help" || flag == "-h") {
            parsed.Verdict = ArgumentsVerdict::Help;
            parsed.Message = std::string(kUsage);
            return parsed;
        }
        if (flag == "--version") {
            parsed.Verdict = ArgumentsVerdict::Version;
            parsed.Message = "trivo " TRIVO_VERSION "\n";
            return parsed;
        }
        if (Among(kQtFlags, flag)) continue;
        // This comes before the code that takes a following value, so in "--host-network 5000" the
        // 5000 is read as an argument of its own and refused as unknown.
        if (flag == "--host-network") {
            // Its value is optional, so it comes only after an equals sign.
            parsed.Arguments.HostPort = kHostNetworkDefaultPort;
            if (joined) {
                // With "--host-network=" the value is present but empty, so PortFrom gives nothing
                // and the argument is refused; the default does not step in.
                parsed.Arguments.HostPort = PortFrom(*joined);
                if (!parsed.Arguments.HostPort) {
                    return Refuse("--host-network takes a port from 1 to 65535, not '" +
                                  std::string(*joined) + "'");
                }
            }
            continue;
        }
        const bool qtWithValue = Among(kQtOptionsWithValue, flag);
        if (flag != "--deal" && flag != "--opponent" && flag != "--join-network" && !qtWithValue) {
            return Refuse("unknown argument '" + std::string(flag) + "'");
        }
        if (!joined && i + 1 >= argc) return Refuse(std::string(flag) + " needs a value");
        // Advancing i uses up the value, so the loop does not read it again as an option. Whatever
        // follows is taken, even with dashes: "--deal --help" is refused for a bad number and
        // shows no help.
        const std::string_view value = joined ? *joined : std::string_view(argv[++i]);
        // The value of a Qt option has to be stepped over before this continue, or "offscreen" in
        // "-platform offscreen" would be refused as unknown.
        if (qtWithValue) continue;
        if (flag == "--deal") {
            std::uint64_t number = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            // A number one above the largest, 18446744073709551616, sets the out-of-range error,
            // and "-1" fails because an unsigned type takes no minus sign.
            if (ec != std::errc() || end != value.data() + value.size()) {
                return Refuse("--deal takes a number from 0 to 18446744073709551615, not '" +
                              std::string(value) + "'");
            }
            parsed.Arguments.Deal = number;
        } else if (flag == "--join-network") {
            // HOST:PORT, the port after the last colon; an IPv6 address goes in brackets.
            const std::size_t colon = value.rfind(':');
            // For "[::1]:5000" the last colon is at index 5, which leaves "[::1]" as the host and,
            // once the brackets are off, "::1". Without a colon the host stays empty and is
            // refused below.
            std::string_view host =
                colon == std::string_view::npos ? std::string_view() : value.substr(0, colon);
            if (host.size() > 2 && host.front() == '[' && host.back() == ']')
                host = host.substr(1, host.size() - 2);
            const std::optional<std::uint16_t> port =
                colon == std::string_view::npos ? std::nullopt : PortFrom(value.substr(colon + 1));
            if (host.empty() || !port) {
                return Refuse("--join-network takes HOST:PORT with a port from 1 to 65535, not '" +
                              std::string(value) + "'");
            }
            parsed.Arguments.JoinHost = std::string(host);
            parsed.Arguments.JoinPort = *port;
        } else if (Level level{}; LevelFromName(value, level)) {
            // By now the flag can be only --opponent, since the other options were dealt with
            // above; a name LevelFromName does not accept goes on to the refusal.
            parsed.Arguments.Opponent = level;
        } else {
            return Refuse("--opponent takes beginner, standard, expert or master, not '" +
                          std::string(value) + "'");
        }
    }
    // Tested after the loop, so the pair is caught in either order.
    if (parsed.Arguments.HostPort && parsed.Arguments.JoinHost)
        return Refuse("--host-network and --join-network cannot go together");
    return parsed;
}

// The test is whether a number was given, not its value, so "--deal 0" plays deal 0 and does not
// fall back on the clock.
std::uint64_t FirstDealNumber(const ProgramArguments& arguments) {
    return arguments.Deal ? *arguments.Deal : ClockSeed();
}

}  // namespace trivo
