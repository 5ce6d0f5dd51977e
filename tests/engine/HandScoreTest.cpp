// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "engine/HandScore.h"

namespace trivo {
namespace {

// Gives the listed cards to the computer and every other card to the player.
MatchState Piles(const std::vector<int>& computerCards, int computerSweeps = 0,
                 int playerSweeps = 0) {
    MatchState state;
    for (int code = 1; code <= kCardCount; ++code) AddToPile(state, SidePlayer, code);
    for (int code : computerCards) {
        state.CapturedFlags[SidePlayer][code] = false;
        AddToPile(state, SideComputer, code);
    }
    state.SweepCount = {0, computerSweeps, playerSweeps};
    return state;
}

std::vector<int> Range(int first, int last) {
    std::vector<int> v;
    for (int c = first; c <= last; ++c) v.push_back(c);
    return v;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ScoreHand, Categories) {
    struct Case {
        const char* name;
        std::vector<int> computer;
        int computerPoints, playerPoints;
    };
    // Suits: coins 1..10, cups 11..20, swords 21..30, clubs 31..40.
    const Case cases[] = {
        // 20 cards and 5 coins each, the seven and the better prime (84 against 64) to the
        // player.
        {"20 each, 5 coins each, seven to the player",
         Join(Join(Range(1, 5), Range(11, 15)), Join(Range(21, 25), Range(31, 35))), 0, 2},
        // 21 cards, 7 coins and the seven to the computer; the player holds the rest and wins
        // the prime (10 + 21 + 21 + 21 = 73 against 21 + 16 + 16 + 16 = 69).
        {"21 cards, 7 coins and the seven",
         Join(Join(Range(1, 7), Range(11, 15)), Join(Range(21, 25), Range(31, 34))), 3, 1},
        // 19 cards, no coins: the player takes cards, coins and the seven; the computer's
        // prime (21 + 21 + 16 = 58) beats the player's (21 + 10 + 21 = 52).
        {"19 cards to the computer", Join(Range(11, 20), Join(Range(21, 28), {31})), 1, 3},
    };
    for (const Case& c : cases) {
        MatchState state = Piles(c.computer);
        const HandTally tally = ScoreHand(state);
        EXPECT_EQ(tally.HandPoints[SideComputer], c.computerPoints) << c.name;
        EXPECT_EQ(tally.HandPoints[SidePlayer], c.playerPoints) << c.name;
        EXPECT_EQ(tally.CardCount[SideComputer], static_cast<int>(c.computer.size())) << c.name;
        EXPECT_EQ(tally.CardCount[SidePlayer], 40 - static_cast<int>(c.computer.size())) << c.name;
    }
}

TEST(ScoreHand, PrimeWithAMissingSuit) {
    // The computer: sevens of coins, cups and swords, no clubs (63); the player: the sixes of
    // those three suits and the seven of clubs (75).
    MatchState state;
    for (int code : {7, 17, 27}) AddToPile(state, SideComputer, code);
    for (int code : {6, 16, 26, 37}) AddToPile(state, SidePlayer, code);
    const HandTally tally = ScoreHand(state);
    EXPECT_EQ(tally.PrimeTotal[SideComputer], 63);
    EXPECT_EQ(tally.PrimeTotal[SidePlayer], 75);
    EXPECT_EQ(tally.PrimeCard[SideComputer][4], 0);
    EXPECT_EQ(tally.PrimeCard[SidePlayer][4], 37);
    EXPECT_EQ(tally.PrimeCard[SidePlayer][1], 6);
}

TEST(ScoreHand, FaceCardsGiveTheEightForThePrime) {
    MatchState state;
    for (int code : {20, 19, 18}) AddToPile(state, SideComputer, code);
    const HandTally tally = ScoreHand(state);
    EXPECT_EQ(tally.PrimeCard[SideComputer][2], 18);
    EXPECT_EQ(tally.PrimeTotal[SideComputer], 10);
}

TEST(ScoreHand, AllTiedButTheSeven) {
    // 20 cards and 5 coins each; primes 21 + 18 + 16 + 21 = 76 against 18 + 21 + 21 + 16 = 76.
    MatchState state =
        Piles({1, 3, 5, 7, 9, 11, 12, 13, 14, 16, 21, 22, 23, 24, 25, 36, 37, 38, 39, 40});
    const HandTally tally = ScoreHand(state);
    EXPECT_EQ(tally.CardCount[SideComputer], 20);
    EXPECT_EQ(tally.PrimeTotal[SideComputer], 76);
    EXPECT_EQ(tally.PrimeTotal[SidePlayer], 76);
    EXPECT_EQ(tally.SevenHolder, SideComputer);
    EXPECT_EQ(tally.CoinHolder[1], SideComputer);
    EXPECT_EQ(tally.CoinHolder[2], SidePlayer);
    EXPECT_EQ(tally.HandPoints[SideComputer], 1);
    EXPECT_EQ(tally.HandPoints[SidePlayer], 0);
}

TEST(ScoreHand, SweepsTotalsAndHistory) {
    MatchState state = Piles(Range(1, 21), 2, 1);  // 21 cards, 10 coins, the seven, 2 sweeps
    const HandTally first = ScoreHand(state);
    EXPECT_EQ(first.Sweeps[SideComputer], 2);
    EXPECT_EQ(first.Sweeps[SidePlayer], 1);
    EXPECT_EQ(first.HandPoints[SideComputer], 1 + 1 + 1 + 2 + 1);  // the player has no coins
    EXPECT_EQ(first.MatchTotal[SideComputer], first.HandPoints[SideComputer]);
    EXPECT_EQ(state.HandCount, 1);
    EXPECT_EQ(state.HandHistory[SideComputer][1], first.HandPoints[SideComputer]);
    EXPECT_EQ(state.HandHistory[SidePlayer][1], first.HandPoints[SidePlayer]);
    for (int hand = 2; hand <= 20; ++hand) ScoreHand(state);
    EXPECT_EQ(state.HandCount, 20);
    ASSERT_GE(state.HandHistory[SideComputer].size(), 21u);
    EXPECT_EQ(state.HandHistory[SideComputer][20], first.HandPoints[SideComputer]);
    EXPECT_EQ(state.MatchScore[SideComputer], 20 * first.HandPoints[SideComputer]);
}

TEST(ScoreHand, PrimeValues) {
    const int expected[] = {0, 16, 12, 13, 14, 15, 18, 21, 10, 10, 10};
    for (int rank = 1; rank <= 10; ++rank) EXPECT_EQ(PrimeValue(rank), expected[rank]);
    EXPECT_EQ(PrimeValue(0), 0);
    EXPECT_EQ(PrimeValue(11), 0);
}

}  // namespace
}  // namespace trivo
