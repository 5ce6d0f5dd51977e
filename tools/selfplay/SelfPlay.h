// Whole matches through the same core flow the window uses, without a window: a null view,
// a headless host, the computer's own move choice and a seeded random player.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/GameContext.h"

namespace trivo {

struct SelfPlayOptions {
    std::uint64_t Seed = 1;
    int Matches = 1;
    int Target = 11;
    bool Log = false;
};

struct SelfPlaySummary {
    long Matches = 0;  // decided matches
    long Hands = 0;
    long Plays = 0;
    double Seconds = 0.0;
    std::array<long, 3> MatchesWon{};  // by side
    std::array<long, 3> HandPoints{};  // summed over every hand, by side
};

// Called by the driver after every action it takes (a play, the OK button, the score button).
class SelfPlayWatcher {
  public:
    virtual ~SelfPlayWatcher() = default;
    virtual void AfterAction(const MatchState&) {}
    virtual void AfterHandScored(const MatchState&, const HandTally&) {}
};

// Plays until the requested number of matches has been decided. With a log, writes one line
// per event (draw, match, hand, deal, play, sweepup, score, outcome).
SelfPlaySummary RunSelfPlay(const SelfPlayOptions& options, std::FILE* log,
                            SelfPlayWatcher* watcher = nullptr);

// Parses the command line; false with a one-line reason for bad arguments.
bool ParseSelfPlayArguments(int argc, const char* const* argv, SelfPlayOptions& options,
                            std::string& error);

}  // namespace trivo
