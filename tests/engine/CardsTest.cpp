// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/RandomSource.h"
#include "engine/Type_Var.h"

namespace trivo {
namespace {

// Checks the base the engine tests build on: how a code splits into rank and suit, the values a
// new MatchState starts with, and the output of the random generator. The three tests share no
// state.
TEST(Cards, RankAndSuitOfCodes) {
    struct Case {
        int code, rank, suit;
    };
    // The pairs 10 and 11, 20 and 21, 30 and 31 sit on the suit borders, where a plain division by
    // ten would go wrong. Code 0 has neither rank nor suit.
    const Case cases[] = {{0, 0, 0},  {1, 1, 1},   {7, 7, 1},  {10, 10, 1}, {11, 1, 2}, {20, 10, 2},
                          {21, 1, 3}, {30, 10, 3}, {31, 1, 4}, {39, 9, 4},  {40, 10, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(CardRank(c.code), c.rank) << c.code;
        EXPECT_EQ(CardSuit(c.code), c.suit) << c.code;
    }
    EXPECT_TRUE(IsCoin(10));
    EXPECT_FALSE(IsCoin(11));
}

TEST(Cards, ProgramStartValues) {
    const MatchState state;
    EXPECT_EQ(state.DealsPerHand, 6);
    EXPECT_EQ(state.PointsToWin, 11);
    EXPECT_EQ(state.Language, 1);
    EXPECT_EQ(state.DeckStyle, 0);
    EXPECT_EQ(state.PlayerName, "Player");
    EXPECT_EQ(state.ComputerName, "Computer");
    EXPECT_EQ(state.Dealer, 0);
    EXPECT_EQ(state.LastCapturer, 0);
    EXPECT_EQ(state.HandCount, 0);
    EXPECT_EQ(state.OptionCount, 0);
    EXPECT_EQ(state.MatchScore[1] + state.MatchScore[2], 0);
}

TEST(Cards, SplitMix64MatchesItsReferenceSequence) {
    // The published first outputs of SplitMix64 seeded with 0.
    SplitMix64 random(0);
    EXPECT_EQ(random.Next(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(random.Next(), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(random.Next(), 0x06C45D188009454FULL);
    SplitMix64 bounded(0);
    // A fresh generator, so that this is again the first draw: Below reduces one output modulo its
    // bound.
    EXPECT_EQ(bounded.Below(40), 0xE220A8397B1DCDAFULL % 40);
}

}  // namespace
}  // namespace trivo
