// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/CaptureSearch.h"
#include "engine/ComputerPlayer.h"
#include "tests/support/RulesFixture.h"

namespace trivo {
namespace {

using test::Table;

// A computer turn in the middle of a hand: the computer leads, first play of a pair.
void ComputerToMove(Table& t, std::initializer_list<int> table, std::initializer_list<int> hand) {
    // The search comes after the cards are laid, because ComputerMove chooses among the options it
    // leaves in the state. A test that changes the hand afterwards has to search again.
    t.Lay(table, SideComputer, hand);
    t.state.TurnOrder = {0, SideComputer, SidePlayer};
    t.state.TurnIndex = 1;
    t.state.DealNumber = 2;
    FindCaptures(t.state, SideComputer);
}

// Raises both counts together, as SweepRisk sets the cards of one rank against all those unseen.
// No card is placed anywhere.
void SeeOthers(MatchState& state, int rank, int count) {
    state.SeenByRank[rank] += count;
    state.SeenTotal += count;
}

TEST(ComputerMove, LaysDownACardWhenTheCaptureRisksASweep) {
    Table t;
    ComputerToMove(t, {15, 13, 11}, {25, 20});  // hand 5, 10; table 5, 3, 1
    // Laying the table has already counted its three cards as seen, so 3 + 4 + 3 makes the 10
    // asserted below.
    SeeOthers(t.state, 9, 4);
    SeeOthers(t.state, 8, 3);  // SeenTotal 10, no 4 seen
    ASSERT_EQ(t.state.SeenTotal, 10);
    // Taking the 5 would leave 3 + 1 = 4 for the player to sweep. All four 4s are unseen among 40
    // - 10 seen - 2 held = 28 cards, and the player still holds two cards, hence the factor 2.
    EXPECT_NEAR(SweepRisk(t.state, 4, 5, 10, 0), 2.0 * 4 / 28, 1e-12);
    ComputerMove(t.ctx, SideComputer);
    // The 10 goes to slot 4, the first one free after the three cards on the table.
    EXPECT_EQ(t.state.TableCards[4], 20);
    EXPECT_EQ(t.state.Hands[SideComputer][2], 0);
    EXPECT_EQ(t.state.Hands[SideComputer][1], 25);
    // The state's hand slot is already empty, while the view shows the played card there.
    EXPECT_EQ(t.view.Card(HandSlot(SideComputer, 2)), 20);
    EXPECT_FALSE(t.view.Shown(LastTakePanel));
}

// The same table and the same risk as in the test before, but the other card is now the seven of
// coins. It can take nothing here, so playing it would mean giving it away; the 5 captures in
// spite of the 4 it leaves.
TEST(ComputerMove, KeepsTheSevenOfCoinsAndCapturesInstead) {
    Table t;
    ComputerToMove(t, {15, 13, 11}, {25, 7});
    SeeOthers(t.state, 9, 4);
    SeeOthers(t.state, 8, 3);
    ComputerMove(t.ctx, SideComputer);
    EXPECT_TRUE(t.state.KeepSlots[1] && t.state.KeepSlots[2]);
    EXPECT_TRUE(t.state.CapturedFlags[SideComputer][15]);
    EXPECT_TRUE(t.state.CapturedFlags[SideComputer][25]);
    EXPECT_EQ(t.state.Hands[SideComputer][2], 7);
}

TEST(ComputerMove, AlwaysTakesASweepButNotAsASweepOnTheLastPlay) {
    for (bool lastPlay : {false, true}) {
        Table t;
        ComputerToMove(t, {13, 14}, {17, 7});  // 7 of cups sweeps 3 + 4; the seven of coins too
        // What makes it the last play: one card left, the computer second in the pair, and deal
        // DealsPerHand - 1. The search is repeated because the options found earlier still include
        // the card just removed.
        if (lastPlay) {
            t.state.Hands[SideComputer][2] = 0;
            t.state.CardsInHand = 1;
            t.state.TurnIndex = 2;
            t.state.TurnOrder = {0, SidePlayer, SideComputer};
            t.state.DealNumber = t.state.DealsPerHand - 1;
            FindCaptures(t.state, SideComputer);
        }
        ComputerMove(t.ctx, SideComputer);
        EXPECT_TRUE(t.state.CapturedFlags[SideComputer][13]) << lastPlay;
        EXPECT_TRUE(t.state.CapturedFlags[SideComputer][14]) << lastPlay;
        // The cards are taken either way; on the last play they just don't count as a sweep.
        EXPECT_EQ(t.state.SweepCount[SideComputer], lastPlay ? 0 : 1);
        EXPECT_EQ(t.state.SweepPending, !lastPlay);
        // With both cards able to sweep, the seven of coins scores higher and is played.
        if (!lastPlay) {
            EXPECT_TRUE(t.state.CapturedFlags[SideComputer][7]);
        }
    }
}

// A lone card that can capture does so even at a risk, since laying it down would gain nothing.
TEST(ComputerMove, WithOneCardStillCapturesWithTheLeastBadOption) {
    Table t;
    // A single 5 against 5, 5, 1: both captures leave 5 + 1 = 6 with many 6s unseen.
    ComputerToMove(t, {15, 25, 11}, {35});
    t.state.CardsInHand = 1;
    t.state.TurnOrder = {0, SidePlayer, SideComputer};  // the player leads: m = 3
    t.state.TurnIndex = 2;
    FindCaptures(t.state, SideComputer);
    // The tie needs both captures on offer, the 15 and the 25.
    ASSERT_EQ(t.state.OptionCount, 2);
    ComputerMove(t.ctx, SideComputer);
    // Equal scores: the later option is shortlisted first and, equally lowered, wins.
    EXPECT_TRUE(t.state.CapturedFlags[SideComputer][25]);
    EXPECT_FALSE(t.state.CapturedFlags[SideComputer][15]);
}

// Two 5s on the table, one in the hand and one already seen make all four, so neither capture
// leaves a 5 the player could sweep with another 5. The options are then equal and the second,
// slot 2, is taken.
TEST(ComputerMove, EqualScoresExamineTheLaterOptionFirst) {
    Table t;
    ComputerToMove(t, {15, 25}, {35});
    SeeOthers(t.state, 5, 1);  // the fourth 5 has been played: no 5 can come back
    FindCaptures(t.state, SideComputer);
    ComputerMove(t.ctx, SideComputer);
    EXPECT_TRUE(t.state.CapturedFlags[SideComputer][25]);
    EXPECT_EQ(t.state.TableCards[1], 15);
}

TEST(ChooseDiscard, Heuristics) {
    struct Case {
        const char* name;
        std::vector<int> table;
        std::vector<int> candidates;
        std::vector<std::pair<int, int>> seen;  // rank, count beyond the table
        int expected;                           // index 1..count
    };
    // A table of 18 and 19 adds up to 17, more than any card can take, so the sweep risk drops out
    // and the other rules decide. In the second case the 9 held and the three seen are all four,
    // so a 9 laid on the empty table can't be taken by its equal.
    const Case cases[] = {
        {"equal ranks: the non-coin", {}, {6, 16}, {}, 2},
        {"only the card without sweep risk", {}, {13, 19, 20}, {{9, 3}}, 2},
        {"all risky: the smallest risk", {}, {13, 19}, {{3, 2}}, 1},
        {"sevens kept back", {18, 19}, {17, 18}, {}, 2},
        {"all coins and all excluded: lowest coin", {18, 19}, {5, 2}, {}, 2},
        {"coins kept back after sevens", {18, 19}, {2, 15}, {}, 2},
        {"sixes kept back", {18, 19}, {16, 28}, {}, 2},
        {"lowest rank at the end", {18, 19}, {14, 12, 15}, {{7, 4}}, 2},
    };
    for (const Case& c : cases) {
        Table t;
        t.state.TurnOrder = {0, SideComputer, SidePlayer};
        t.state.TurnIndex = 1;
        for (std::size_t i = 0; i < c.table.size(); ++i) {
            t.state.TableCards[i + 1] = c.table[i];
            // The cards are put straight into the state here, so they have to be counted as seen
            // by hand; the counts in c.seen come on top.
            SeeOthers(t.state, CardRank(c.table[i]), 1);
        }
        for (auto [rank, count] : c.seen) SeeOthers(t.state, rank, count);
        t.state.CardsInHand = static_cast<int>(c.candidates.size());
        for (std::size_t i = 0; i < c.candidates.size(); ++i) {
            t.state.Hands[SideComputer][i + 1] = c.candidates[i];
        }
        // Brings the table and hand ranks in the state up to date before the discard is chosen.
        FindCaptures(t.state, SideComputer);
        // The candidates are passed as an array from 0, but the answer counts from 1.
        EXPECT_EQ(
            ChooseDiscard(t.state, c.candidates.data(), static_cast<int>(c.candidates.size())),
            c.expected)
            << c.name;
    }
}

// Without the seven the lower card would go, as the last case shows. The 5 makes none on the first
// two tables: 5 + 4 = 9, then 5 + 1 = 6, 5 + 3 = 8 and 5 + 1 + 3 = 9.
TEST(ChooseDiscard, AvoidsMakingSevenWithOneOrTwoTableCards) {
    struct Case {
        std::vector<int> table;
        int expected;
    };
    // Candidates 3 and 5; tables adding up to more than 10, so no sweep risk applies.
    const Case cases[] = {
        {{14, 18}, 2},      // 3 + 4 = 7: the 5 is laid down
        {{11, 23, 29}, 2},  // 3 + 1 + 3 = 7
        {{18, 19}, 1},      // no seven to make: the lower card
    };
    for (const Case& c : cases) {
        Table t;
        t.state.TurnOrder = {0, SideComputer, SidePlayer};
        for (std::size_t i = 0; i < c.table.size(); ++i) {
            t.state.TableCards[i + 1] = c.table[i];
            SeeOthers(t.state, CardRank(c.table[i]), 1);
        }
        t.state.CardsInHand = 2;
        // The cards sit in slots 1 and 2; the zeros are the unused slot 0 and an empty third slot.
        t.state.Hands[SideComputer] = {0, 13, 15, 0};
        FindCaptures(t.state, SideComputer);
        const int candidates[] = {13, 15};
        EXPECT_EQ(ChooseDiscard(t.state, candidates, 2), c.expected);
    }
}

TEST(SweepRisk, CardsThePlayerWillHold) {
    struct Case {
        int turnOrderFirst, cardsInHand;
        double expectedM;
    };
    // When the computer leads, the player still holds as many cards as the computer. When the
    // player led, it is one fewer: 3 becomes 2. From 1 nothing would be left, so the three cards
    // of the next deal count instead.
    const Case cases[] = {{SideComputer, 3, 3},
                          {SideComputer, 1, 1},
                          {SidePlayer, 3, 2},
                          {SidePlayer, 2, 1},
                          {SidePlayer, 1, 3}};
    for (const Case& c : cases) {
        MatchState state;
        state.TurnOrder = {0, c.turnOrderFirst, OtherSide(c.turnOrderFirst)};
        state.CardsInHand = c.cardsInHand;
        state.SeenTotal = 10;  // no card of rank 4 seen, nothing held: base 4 / 30
        EXPECT_NEAR(SweepRisk(state, 4, 0, 0, 0), c.expectedM * 4.0 / 30.0, 1e-12);
    }
    MatchState state;
    state.CardsInHand = 2;
    state.TurnOrder = {0, SideComputer, SidePlayer};
    state.SeenTotal = 38;
    // 38 seen and two held leave 40 - 38 - 2 = 0 cards, which can't be divided by. The base
    // becomes 1 and is multiplied by the two cards the player holds, so the result is a score that
    // may exceed 1, not a probability.
    EXPECT_DOUBLE_EQ(SweepRisk(state, 4, 3, 5, 0), 2.0);  // nothing unseen: base 1
}

// A category is decided once one side has more than half of it: five of the ten coins change
// nothing, the sixth settles it. Each weight is switched off on its own, and only UpdateWeights is
// asked to do it.
TEST(Weights, SwitchedOffOnceTheCategoryIsDecided) {
    MatchState state;
    ResetWeights(state);
    EXPECT_EQ(state.Weights.CoinWeight, 0.1667);
    EXPECT_EQ(state.Weights.CardCountWeight, 0.0476);
    for (int coin = 1; coin <= 5; ++coin) AddToPile(state, SidePlayer, coin);
    UpdateWeights(state);
    EXPECT_EQ(state.Weights.CoinWeight, 0.1667);
    AddToPile(state, SidePlayer, 6);
    UpdateWeights(state);
    EXPECT_EQ(state.Weights.CoinWeight, 0.0);
    // Fifteen more cards on top of the six coins make 21 of 40. Among them is one seven, the 17,
    // which decides nothing, so SevenWeight keeps its value.
    for (int card = 11; card <= 25; ++card) AddToPile(state, SidePlayer, card);
    UpdateWeights(state);
    EXPECT_EQ(state.Weights.CardCountWeight, 0.0);  // 21 cards
    EXPECT_EQ(state.Weights.SevenWeight, 0.175);
    // Restores the starting weights without looking at the piles, which still hold the six coins.
    ResetWeights(state);
    EXPECT_EQ(state.Weights.CoinWeight, 0.1667);
}

}  // namespace
}  // namespace trivo
