// SPDX-License-Identifier: GPL-3.0-or-later
// The player's figures against a history written here, match by match.
#include <gtest/gtest.h>

#include "engine/MatchStatistics.h"

namespace trivo {
namespace {

// A match of `hands` hands in which the player scores `points` and sweeps once a hand and
// takes the seven in the first hand only; the computer is dealt the seven and one ace a hand.
MatchRecord Match(MatchResult result, int hands, int points, const char* level = "standard",
                  int target = 11) {
    MatchRecord m;
    m.Level = level;
    m.Target = target;
    m.Result = result;
    for (int h = 0; h < hands; ++h) {
        HandRecord hand;
        hand.Side[SidePlayer] = {points, 20, 5, h == 0, false, 1, false, 2};
        hand.Side[SideComputer] = {0, 20, 5, h != 0, true, 0, true, 1};
        m.Hands.push_back(hand);
    }
    return m;
}

TEST(MatchStatistics, FiguresOfAWrittenHistory) {
    using R = MatchResult;
    std::vector<MatchRecord> history = {
        Match(R::PlayerWon, 2, 3), Match(R::ComputerWon, 2, 1),
        Match(R::PlayerWon, 2, 3), Match(R::PlayerWon, 2, 3),
        Match(R::Abandoned, 1, 0), Match(R::PlayerWon, 2, 3, "expert", 21),
        Match(R::PlayerWon, 2, 3),
    };
    MatchRecord replayed = Match(R::PlayerWon, 4, 9);
    replayed.Replayed = true;
    MatchRecord hinted = Match(R::PlayerWon, 4, 9);
    hinted.Hinted = true;
    history.insert(history.begin() + 2, replayed);
    history.push_back(hinted);
    // Matches against a person: their own rows, and none of the figures below.
    history.insert(history.begin() + 4, Match(R::PlayerWon, 3, 9, kNetworkLevel, 21));
    history.push_back(Match(R::Abandoned, 2, 0, kNetworkLevel, 21));

    const MatchStatistics s = ComputeStatistics(history);
    EXPECT_EQ(s.All.Played, 7);
    EXPECT_EQ(s.All.Won, 5);
    EXPECT_EQ(s.Replayed, 1);
    EXPECT_EQ(s.Hinted, 1);
    EXPECT_EQ(s.Abandoned, 1);
    EXPECT_EQ(s.BestStreak, 2);     // the replayed win between does not join the runs
    EXPECT_EQ(s.CurrentStreak, 2);  // the hinted win at the end does not count
    const auto standard = s.ByLevelAndTarget.at({"standard", 11});
    EXPECT_EQ(standard.Played, 6);
    EXPECT_EQ(standard.Won, 4);
    EXPECT_EQ(s.ByLevelAndTarget.at({"expert", 21}).Won, 1);
    const auto network = s.ByLevelAndTarget.at({kNetworkLevel, 21});
    EXPECT_EQ(network.Played, 2);
    EXPECT_EQ(network.Won, 1);
    EXPECT_EQ(s.Hands, 13);
    EXPECT_DOUBLE_EQ(s.PointsPerHand, (5 * 2 * 3 + 2 * 1) / 13.0);
    EXPECT_DOUBLE_EQ(s.SweepsPerHand, 13 / 13.0);
    EXPECT_DOUBLE_EQ(s.SevenRate, 7 / 13.0);
    EXPECT_DOUBLE_EQ(s.PrimeRate, 0.0);
    ASSERT_EQ(s.Trend.size(), 7u);
    EXPECT_DOUBLE_EQ(s.Trend[1].WinRate, 0.5);
    EXPECT_DOUBLE_EQ(s.Trend.back().WinRate, 5 / 7.0);
    // The shuffle check counts every hand, the replayed and hinted ones too.
    EXPECT_EQ(s.DealtHands, 21);
    EXPECT_EQ(s.SevenDealt[SideComputer], 21);
    EXPECT_EQ(s.AcesDealt[SidePlayer], 42);
    EXPECT_DOUBLE_EQ(s.ExpectedSevens, 21 * 18 / 40.0);
    EXPECT_DOUBLE_EQ(s.ExpectedAces, 21 * 4 * 18 / 40.0);
}

TEST(MatchStatistics, WilsonIntervalAtTheEdgesAndInside) {
    const WinFigures none = Wins(0, 0);
    EXPECT_EQ(none.Played, 0);
    EXPECT_DOUBLE_EQ(none.High, 0.0);
    const WinFigures all = Wins(10, 10);
    EXPECT_DOUBLE_EQ(all.High, 1.0);
    EXPECT_NEAR(all.Low, 0.7225, 1e-4);
    const WinFigures half = Wins(50, 100);
    EXPECT_NEAR(half.Low, 0.4038, 1e-4);
    EXPECT_NEAR(half.High, 0.5962, 1e-4);
}

TEST(MatchStatistics, CsvQuotesTheTextItReadsBack) {
    MatchRecord m = Match(MatchResult::PlayerWon, 1, 2, "=cmd");
    m.DealNumber = 18446744073709551615ULL;
    const std::string csv = StatisticsCsv({m});
    const std::string line = csv.substr(csv.find('\n') + 1);
    EXPECT_EQ(line, "0,\"'=cmd\",11,0,18446744073709551615,0,0,player won,0,0,0,1,2,1,1,0\n");
}

}  // namespace
}  // namespace trivo
