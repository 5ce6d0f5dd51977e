// SPDX-License-Identifier: GPL-3.0-or-later
// trivo-selfplay [--seed N] [--matches M] [--target 11|16|21] [--log]
//                [--computer KIND] [--player KIND] [--duplicate]
#include <cstdio>
#include <string>

#include "tools/selfplay/SelfPlay.h"

// Parses the command line into options, runs the matches in one blocking call and reports the
// totals on stderr, leaving stdout to the event log. Bad arguments exit with status 2 before a
// match starts.
int main(int argc, char** argv) {
    trivo::SelfPlayOptions options;
    std::string error;
    if (!trivo::ParseSelfPlayArguments(argc, argv, options, error)) {
        std::fprintf(stderr, "trivo-selfplay: %s\n", error.c_str());
        return 2;
    }
    const trivo::SelfPlaySummary s = trivo::RunSelfPlay(options, stdout);
    // Stdout may be buffered, so flushing here keeps log lines ahead of the summary when both
    // streams share a destination.
    std::fflush(stdout);
    // A divisor of 1 when no hand was played avoids 0/0; as a double it keeps fractions, so 7
    // points over 2 hands print as 3.500.
    const double hands = static_cast<double>(s.Hands > 0 ? s.Hands : 1);
    // These figures go by seat (sides 1 and 2), so with Duplicate they mix both kinds.
    std::fprintf(stderr,
                 "matches %ld, hands %ld, plays %ld, %.3f s, %.0f hands/s\n"
                 "matches won: computer %ld, player %ld\n"
                 "average hand points: computer %.3f, player %.3f\n",
                 s.Matches, s.Hands, s.Plays, s.Seconds, s.Seconds > 0 ? s.Hands / s.Seconds : 0.0,
                 s.MatchesWon[1], s.MatchesWon[2], s.HandPoints[1] / hands,
                 s.HandPoints[2] / hands);
    std::fprintf(stderr, "%s\n", trivo::ResultLine(options, s).c_str());
    return 0;
}
