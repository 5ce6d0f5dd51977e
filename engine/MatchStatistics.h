// SPDX-License-Identifier: GPL-3.0-or-later
// The player's figures from the record of matches. The main figures leave out replayed
// matches (dealt from a number the player gave) and hinted ones (the player asked for a
// hint): those are counted apart. An abandoned match counts as played and not won, so that
// leaving a match about to be lost does not flatter the figures. The shuffle check counts
// every hand: how often each side was dealt the seven of coins and the aces, against what a
// fair shuffle gives (each side is dealt 18 of the 40 cards of a hand). Network matches
// count in their own rows of ByLevelAndTarget and nowhere else.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/MatchRecord.h"

namespace trivo {

struct WinFigures {
    int Played = 0;
    int Won = 0;
    double Rate = 0.0;  // Won / Played, 0 with none
    double Low = 0.0;   // the 95% Wilson interval of the rate
    double High = 0.0;
};
WinFigures Wins(int won, int played);

struct TrendPoint {
    double WinRate = 0.0;        // over the matches up to this one, at most kTrendWindow
    double PointsPerHand = 0.0;  // the same matches' points per hand
};
inline constexpr int kTrendWindow = 20;

struct MatchStatistics {
    std::map<std::pair<std::string, int>, WinFigures> ByLevelAndTarget;  // (level, target)
    WinFigures All;
    int CurrentStreak = 0;  // matches won in a row, up to the latest
    int BestStreak = 0;
    int Hands = 0;
    double PointsPerHand = 0.0;
    double SweepsPerHand = 0.0;
    double SevenRate = 0.0;  // share of hands in which the player took the seven of coins
    double PrimeRate = 0.0;  // share of hands in which the player won the prime
    int Replayed = 0;        // counted apart
    int Hinted = 0;
    int Abandoned = 0;              // among the main ones
    std::vector<TrendPoint> Trend;  // one per main match, oldest first
    // The shuffle check over every recorded hand.
    int DealtHands = 0;
    std::array<int, 3> SevenDealt{};  // [side]
    std::array<int, 3> AcesDealt{};
    double ExpectedSevens = 0.0;  // per side
    double ExpectedAces = 0.0;
};

MatchStatistics ComputeStatistics(const std::vector<MatchRecord>& matches);

// Every match as a line of comma-separated values, a header line first.
std::string StatisticsCsv(const std::vector<MatchRecord>& matches);

}  // namespace trivo
