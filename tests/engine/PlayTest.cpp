// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/CaptureSearch.h"
#include "engine/Play.h"
#include "tests/support/RulesFixture.h"

namespace trivo {
namespace {

using test::Table;

// Returning std::string makes the checks compare the text; two char pointers would be compared by
// address.
std::string Equation(const GameContext& ctx) { return ctx.display.EquationText.data(); }

// Sets up the player's turn (not the last play of the hand) and captures with option 1.
struct CaptureCase {
    std::vector<int> table;
    // Cards run ten to a suit, so the rank is the last digit, with 0 read as ten: 17 is a 7 and
    // takes 13 and 14 as 3 + 4.
    int card;
    const char* equation;
};

TEST(ExecuteCapture, EquationText) {
    // The take of four is written without blanks, while the takes of one and three keep them.
    const CaptureCase cases[] = {
        {{13, 14}, 17, "7 = 3 + 4"},
        {{16}, 26, "6 = 6"},
        {{11, 12, 13, 14}, 10, "10=1+2+3+4"},
        {{11, 12, 13}, 16, "6 = 1 + 2 + 3"},
    };
    for (const CaptureCase& c : cases) {
        Table t;
        // Table slots count from 1, hence i + 1: the first card of a case goes to slot 1.
        for (std::size_t i = 0; i < c.table.size(); ++i) t.state.TableCards[i + 1] = c.table[i];
        t.state.Hands[SidePlayer][1] = c.card;
        t.state.CardsInHand = 1;
        // ExecuteCapture is given the number of an option this search stores, so the search has to
        // follow the set-up and precede the capture. The assert below stops a case that found
        // none.
        FindCaptures(t.state, SidePlayer);
        ASSERT_GE(t.state.OptionCount, 1);
        ExecuteCapture(t.ctx, SidePlayer, 1, 1);
        EXPECT_EQ(Equation(t.ctx), c.equation);
        EXPECT_EQ(t.view.Caption(CaptionId::Label2), c.equation);
        EXPECT_TRUE(t.view.Shown(LastTakePanel));
    }
}

TEST(ExecuteCapture, MovesCardsIntoThePileAndCountsThemSeen) {
    Table t;
    t.Lay({13, 5, 14}, SideComputer, {17, 22});
    FindCaptures(t.state, SideComputer);  // 7 takes 3 + 4 (slots 1 and 3)
    ASSERT_EQ(t.state.OptionCount, 1);
    // Only the rise matters, so the total is read before the capture. Three cards reach the pile,
    // yet it grows by one: the played 17 is counted and the two taken cards add nothing.
    const int seenBefore = t.state.SeenTotal;
    ExecuteCapture(t.ctx, SideComputer, 1, 1);
    const auto& pile = t.state.CapturedFlags[SideComputer];
    EXPECT_TRUE(pile[17] && pile[13] && pile[14]);
    EXPECT_FALSE(pile[5]);
    EXPECT_EQ(t.state.PileCards[SideComputer], 3);
    EXPECT_EQ(t.state.PileCoins[SideComputer], 0);
    EXPECT_EQ(t.state.TableCards[1], 0);
    // The capture leaves a gap at slot 1 and the 5 keeps slot 2; closing up the table and the hand
    // is left to FinishPlay.
    EXPECT_EQ(t.state.TableCards[2], 5);
    EXPECT_EQ(t.state.Hands[SideComputer][1], 0);
    EXPECT_EQ(t.state.SeenTotal, seenBefore + 1);
    EXPECT_EQ(t.state.SeenByRank[7], 1);
    EXPECT_EQ(t.state.LastCapturer, SideComputer);
    // The computer's card turns face up and the taken cards are marked, table not yet redrawn.
    EXPECT_EQ(t.view.Card(HandSlot(SideComputer, 1)), 17);
    EXPECT_TRUE(t.view.Shown(TableMark(1)));
    EXPECT_FALSE(t.view.Shown(TableMark(2)));
    EXPECT_TRUE(t.view.Shown(TableMark(3)));
    EXPECT_EQ(t.state.SweepCount[SideComputer], 0);
}

TEST(ExecuteCapture, SweepShowsPileNameAndSweepSlotsAndPlaysTheSound) {
    Table t;
    t.Lay({}, SidePlayer, {});
    for (int n = 1; n <= 6; ++n) {
        t.state.TableCards[1] = 10 + n;  // cups 1..6
        t.state.Hands[SidePlayer][1] = 20 + n;
        t.state.CardsInHand = 1;
        FindCaptures(t.state, SidePlayer);
        // The capture goes by this flag and does not work out the sweep from the table: the next
        // test takes the only card without setting it and counts no sweep.
        t.state.SweepPending = true;
        ExecuteCapture(t.ctx, SidePlayer, 1, 1);
        EXPECT_EQ(t.state.SweepCount[SidePlayer], n);
        // Sweeps after the fifth share slot 5: in round six the 26 replaces the 25 there, while
        // slot 4 still shows the 24 of round four.
        const int slot = n < 5 ? n : 5;
        EXPECT_TRUE(t.view.Shown(SweepSlot(SidePlayer, slot)));
        EXPECT_EQ(t.view.Card(SweepSlot(SidePlayer, slot)), 20 + n);
    }
    EXPECT_EQ(t.view.Card(SweepSlot(SidePlayer, 4)), 24);
    EXPECT_TRUE(t.view.Shown(PileImage(SidePlayer)));
    EXPECT_TRUE(t.view.Shown(NameLabel(SidePlayer)));
    EXPECT_FALSE(t.view.Shown(PileImage(SideComputer)));
    EXPECT_EQ(t.host.sounds, std::vector<std::string>(6, "F_Trivo.wav"));
}

TEST(ExecuteCapture, WithoutSweepPendingNothingOfTheSweepHappens) {
    Table t;
    t.Lay({16}, SidePlayer, {26});
    FindCaptures(t.state, SidePlayer);
    ExecuteCapture(t.ctx, SidePlayer, 1, 1);
    EXPECT_EQ(t.state.SweepCount[SidePlayer], 0);
    EXPECT_TRUE(t.host.sounds.empty());
    EXPECT_FALSE(t.view.Shown(PileImage(SidePlayer)));
    EXPECT_TRUE(t.state.CapturedFlags[SidePlayer][16]);
}

TEST(DiscardToTable, LaysTheCardLastAndKeepsTheLastTakePanel) {
    Table t;
    t.Lay({13, 5}, SidePlayer, {17, 22});
    // The panel is shown beforehand, so the last check can tell that the discard leaves it alone.
    t.view.SetShown(LastTakePanel, true);
    FindCaptures(t.state, SidePlayer);
    DiscardToTable(t.ctx, SidePlayer, 2);
    EXPECT_EQ(t.state.TableCards[3], 22);
    EXPECT_EQ(t.state.TableCount, 3);
    EXPECT_EQ(t.state.Hands[SidePlayer][2], 0);
    EXPECT_EQ(t.state.SeenByRank[2], 1);
    EXPECT_TRUE(t.view.Shown(LastTakePanel));
}

TEST(DiscardToTable, AnEleventhCardGetsItsOwnSlot) {
    Table t;
    t.Lay({1, 2, 3, 4, 5, 6, 11, 12, 13, 14}, SidePlayer, {39});
    FindCaptures(t.state, SidePlayer);
    // The 39 could take 4 + 5 here, but DiscardToTable lays the card it is given all the same, so
    // the choice of a lawful play rests with its caller.
    DiscardToTable(t.ctx, SidePlayer, 1);
    EXPECT_EQ(t.state.TableCards[11], 39);
    EXPECT_EQ(t.state.TableExtent, 11);
    t.state.CardsInHand = 1;
    // One card held means the third turn of the deal. FinishPlay moves on to the computer at index
    // 2, which answers with its 40.
    t.state.DealTurn = 3;
    t.state.TurnIndex = 1;
    t.state.TurnOrder = {0, SidePlayer, SideComputer};
    t.state.Hands[SideComputer] = {0, 40, 0, 0};
    t.random.Push(0);
    FinishPlay(t.ctx, SidePlayer);
    EXPECT_TRUE(t.view.Shown(TableSlot(11)));
    EXPECT_EQ(t.view.Card(TableSlot(11)), 39);
}

TEST(FinishPlay, ClosesUpTheHandPacksAndRedrawsTheTable) {
    Table t;
    t.Lay({13, 5, 14}, SidePlayer, {17, 22, 38});
    t.state.TurnOrder = {0, SidePlayer, SideComputer};
    t.state.TurnIndex = 1;
    t.state.DealTurn = 1;
    t.state.Hands[SideComputer] = {0, 28, 39, 40};  // none of them can capture the 5
    FindCaptures(t.state, SidePlayer);
    ExecuteCapture(t.ctx, SidePlayer, 1, 1);  // the 7 from slot 1 takes 3 + 4
    FinishPlay(t.ctx, SidePlayer);
    // With the 17 gone from slot 1, the 22 and the 38 each move down one slot and the last slot
    // becomes 0.
    EXPECT_EQ(t.state.Hands[SidePlayer][1], 22);
    EXPECT_EQ(t.state.Hands[SidePlayer][2], 38);
    EXPECT_EQ(t.state.Hands[SidePlayer][3], 0);
    EXPECT_FALSE(t.view.Shown(HandSlot(SidePlayer, 3)));
    EXPECT_EQ(t.view.Card(HandSlot(SidePlayer, 1)), 22);
    EXPECT_EQ(t.state.TableCards[1], 5);
    EXPECT_TRUE(t.view.Shown(TableSlot(1)));
    EXPECT_EQ(t.view.Card(TableSlot(1)), 5);
    // The computer answered at once inside the same play.
    EXPECT_EQ(t.state.TurnIndex, 2);
    // The turn stays with the computer after its answer, and this button is shown to pass it on.
    EXPECT_TRUE(t.view.Shown(BitBtn2));
}

TEST(SweepUpTable, GivesTheRestToTheLastCapturerWithoutASweep) {
    Table t;
    t.Lay({13, 5, 14}, SidePlayer, {});
    // Lay was given the player's side, but the pile is chosen by LastCapturer alone, so the cards
    // must land with the computer.
    t.state.LastCapturer = SideComputer;
    t.view.SetShown(TableSlot(2), true);
    SweepUpTable(t.ctx);
    for (int card : {13, 5, 14}) EXPECT_TRUE(t.state.CapturedFlags[SideComputer][card]);
    EXPECT_EQ(t.state.SweepCount[SideComputer], 0);
    EXPECT_FALSE(t.view.Shown(TableSlot(2)));
    EXPECT_EQ(t.state.TableCards[1], 13);  // kept until the next hand clears it
}

}  // namespace
}  // namespace trivo
