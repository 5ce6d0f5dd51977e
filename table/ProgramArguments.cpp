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
    "  --help               show this help and exit\n"
    "  --version            show the version and exit\n"
    "\n"
    "A value may also follow its option after an equals sign: --deal=5.\n";

// Qt's options for every application, with and without a value, as QGuiApplication and
// QApplication read them.
constexpr std::array<std::string_view, 12> kQtOptionsWithValue = {
    "-platform",        "-platformpluginpath", "-platformtheme", "-plugin",
    "-qwindowgeometry", "-qwindowicon",        "-qwindowtitle",  "-display",
    "-style",           "-stylesheet",         "-session",       "-geometry"};
constexpr std::array<std::string_view, 5> kQtFlags = {"-reverse", "-widgetcount", "-nograb",
                                                      "-dograb", "-sync"};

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

ParsedArguments Refuse(std::string message) {
    ParsedArguments parsed;
    parsed.Verdict = ArgumentsVerdict::Refused;
    parsed.Message = "trivo: " + message + " (try trivo --help)\n";
    return parsed;
}

}  // namespace

ParsedArguments ParseProgramArguments(int argc, const char* const* argv) {
    ParsedArguments parsed;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        // --deal=5 as well as --deal 5, as the GNU tools take them; Qt's own options keep
        // the form Qt reads.
        std::optional<std::string_view> joined;
        if (const std::size_t equals = flag.find('=');
            flag.starts_with("--") && equals != std::string_view::npos) {
            joined = flag.substr(equals + 1);
            flag = flag.substr(0, equals);
            if (flag != "--deal" && flag != "--opponent") {
                return Refuse(flag == "--help" || flag == "--version"
                                  ? std::string(flag) + " takes no value"
                                  : "unknown argument '" + std::string(argv[i]) + "'");
            }
        }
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
        const bool qtWithValue = Among(kQtOptionsWithValue, flag);
        if (flag != "--deal" && flag != "--opponent" && !qtWithValue) {
            return Refuse("unknown argument '" + std::string(flag) + "'");
        }
        if (!joined && i + 1 >= argc) return Refuse(std::string(flag) + " needs a value");
        const std::string_view value = joined ? *joined : std::string_view(argv[++i]);
        if (qtWithValue) continue;
        if (flag == "--deal") {
            std::uint64_t number = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            if (ec != std::errc() || end != value.data() + value.size()) {
                return Refuse("--deal takes a number from 0 to 18446744073709551615, not '" +
                              std::string(value) + "'");
            }
            parsed.Arguments.Deal = number;
        } else if (Level level{}; LevelFromName(value, level)) {
            parsed.Arguments.Opponent = level;
        } else {
            return Refuse("--opponent takes beginner, standard, expert or master, not '" +
                          std::string(value) + "'");
        }
    }
    return parsed;
}

std::uint64_t FirstDealNumber(const ProgramArguments& arguments) {
    return arguments.Deal ? *arguments.Deal : ClockSeed();
}

}  // namespace trivo
