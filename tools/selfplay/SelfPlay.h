// SPDX-License-Identifier: GPL-3.0-or-later
// Whole matches through the same core flow the window uses, without a window: a null view,
// a headless host, the computer's own move choice and a seeded random player.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/GameContext.h"
#include "engine/HandReview.h"

namespace trivo {

// The kinds of player a seat can take.
enum class PlayerKind { Random, Beginner, Standard, Expert, Master };
const char* KindName(PlayerKind kind);

struct SelfPlayOptions {
    std::uint64_t Seed = 1;
    int Matches = 1;
    int Target = 11;
    bool Log = false;
    PlayerKind Computer = PlayerKind::Standard;  // the computer's seat (side 1)
    PlayerKind Player = PlayerKind::Random;      // the player's seat (side 2)
    // Every match twice on the same cards, the kinds swapping seats the second time.
    bool Duplicate = false;
};

struct SelfPlaySummary {
    long Matches = 0;  // decided matches
    long Hands = 0;
    long Plays = 0;
    double Seconds = 0.0;
    std::array<long, 3> MatchesWon{};  // by side
    std::array<long, 3> HandPoints{};  // summed over every hand, by side
    // By kind: [0] the computer seat's kind (--computer), [1] the player seat's (--player),
    // whichever seat it sat in.
    std::array<long, 2> KindWins{};
    std::array<long, 2> KindPoints{};
};

// The last line of the summary: "<computer kind> won W of N matches against <player kind>",
// then the share won with its 95% interval (Wilson) and each kind's points per hand.
std::string ResultLine(const SelfPlayOptions& options, const SelfPlaySummary& summary);

// Called by the driver after every action it takes (a play, the OK button, the score button).
class SelfPlayWatcher {
  public:
    virtual ~SelfPlayWatcher() = default;
    virtual void AfterAction(const MatchState&) {}
    virtual void AfterHandScored(const MatchState&, const HandTally&) {}
    // An observer to stand in front of the driver's own, which it passes the events on to
    // (a HandRecorder, say); null for none.
    virtual PlayObserver* InFrontOf(PlayObserver& /*driver*/) { return nullptr; }
};

// Keeps the record of every hand played to its score, for a review.
class HandRecordingWatcher : public SelfPlayWatcher {
  public:
    PlayObserver* InFrontOf(PlayObserver& driver) override {
        recorder_.SetNext(&driver);
        return &recorder_;
    }
    void AfterHandScored(const MatchState&, const HandTally&) override {
        if (!recorder_.Hands().empty()) Hands.push_back(recorder_.Hands().back());
    }
    std::vector<HandReplay> Hands;

  private:
    HandRecorder recorder_;
};

// Plays until the requested number of matches has been decided. With a log, writes one line
// per event (draw, match, hand, deal, play, sweepup, score, outcome).
SelfPlaySummary RunSelfPlay(const SelfPlayOptions& options, std::FILE* log,
                            SelfPlayWatcher* watcher = nullptr);

// Parses the command line; false with a one-line reason for bad arguments.
bool ParseSelfPlayArguments(int argc, const char* const* argv, SelfPlayOptions& options,
                            std::string& error);

}  // namespace trivo
