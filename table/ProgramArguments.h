// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line, read before any window or the application object exists: the
// deal number that replays a match, the opponent, a network game to host or join at once, and
// the two questions answered without a window (--help, --version).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Ladder.h"

namespace trivo {

// The opponents are the ladder's levels.
using OpponentKind = Level;

struct ProgramArguments {
    std::optional<std::uint64_t> Deal;  // none: the clock picks the deals
    // none: the opponent the player chose last (the additions' settings), else the standard
    std::optional<OpponentKind> Opponent;
    // --host-network[=PORT]: the host dialog opens at once, listening on this port.
    std::optional<std::uint16_t> HostPort;
    // --join-network=HOST:PORT: the join dialog opens at once with these filled in; the code
    // is still the player's to type.
    std::optional<std::string> JoinHost;
    std::uint16_t JoinPort = 0;
};

// The port of --host-network without a value.
constexpr std::uint16_t kHostNetworkDefaultPort = 47311;

enum class ArgumentsVerdict {
    Run,      // open the window with the arguments
    Help,     // print Message on stdout, exit 0
    Version,  // print Message on stdout, exit 0
    Refused,  // print Message on stderr, exit 2
};

struct ParsedArguments {
    ArgumentsVerdict Verdict = ArgumentsVerdict::Run;
    ProgramArguments Arguments;
    std::string Message;  // one line or the usage text, ending in a newline
};

// Qt's own options (-platform, -style, ...) pass through untouched for the application
// object to read; every other argument must be one of ours.
ParsedArguments ParseProgramArguments(int argc, const char* const* argv);

// The seed of the run's first match: the deal number when one was given, else the clock's.
std::uint64_t FirstDealNumber(const ProgramArguments& arguments);

}  // namespace trivo
