// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/PlayerInput.h"
#include "tests/support/RulesFixture.h"

namespace trivo {
namespace {

using test::Table;

// The player leads a pair in the middle of a hand; the computer holds cards of its own.
void PlayerToMove(Table& t, std::initializer_list<int> table, std::initializer_list<int> hand) {
    t.Lay(table, SidePlayer, hand);
    // These cards bypass Lay, which is given the player's hand only, so their dealt flags are set
    // by hand as well. Their ranks are 8, 9 and 10.
    t.state.Hands[SideComputer] = {0, 38, 39, 40};
    for (int card : {38, 39, 40}) t.state.DealtFlags[card] = true;
    t.state.TurnOrder = {0, SidePlayer, SideComputer};
    t.state.TurnIndex = 1;
    // Three cards held give turn 1 of the deal, two give turn 2 and one gives turn 3.
    t.state.DealTurn = 4 - t.state.CardsInHand;
    t.state.DealNumber = 2;
    // This comes last because it works from the position built above: it counts each card's
    // options and enables the cards held.
    StartPlayerTurn(t.ctx);
}

std::vector<int> MarkedTableSlots(const Table& t) {
    std::vector<int> marked;
    // Slots are visited in rising order, so the result compares directly with lists such as {1, 3,
    // 5}. A mark beyond kShownTableSlots would not be reported.
    for (int k = 1; k <= kShownTableSlots; ++k) {
        if (t.view.Shown(TableMark(k))) marked.push_back(k);
    }
    return marked;
}

TEST(PlayerInput, TurnStartEnablesOnlyTheCardsHeld) {
    Table t;
    PlayerToMove(t, {13, 14}, {17, 22});
    EXPECT_TRUE(t.view.Enabled(1));
    EXPECT_TRUE(t.view.Enabled(2));
    EXPECT_FALSE(t.view.Enabled(3));
    EXPECT_TRUE(t.view.Shown(Label4));
    EXPECT_FALSE(t.view.Shown(BitBtn2));
    // The 17 takes 3 + 4 as its one option; the 22 is a 2 and matches neither card nor their sum.
    EXPECT_EQ(t.state.OptionsPerCard[1], 1);
    EXPECT_EQ(t.state.OptionsPerCard[2], 0);
}

TEST(PlayerInput, ACardWithoutOptionsIsLaidDown) {
    Table t;
    PlayerToMove(t, {13, 14}, {17, 22, 25});
    Image19Click(t.ctx, 2);
    EXPECT_TRUE(t.view.Shown(HandMark(2)));
    EXPECT_FALSE(t.view.Shown(Label4));
    EXPECT_TRUE(MarkedTableSlots(t).empty());
    // The two flags stand for the right button and the Ctrl key. With no option to step to, a
    // right click marks nothing and selects no capture, so the double click lays the card.
    Image19MouseUp(t.ctx, 2, true, false);
    EXPECT_TRUE(MarkedTableSlots(t).empty());
    EXPECT_FALSE(t.state.CaptureSelected);
    Image19DblClick(t.ctx, 2);
    // Laid on the table (the computer's answer may already have taken it).
    EXPECT_EQ(t.state.Hands[SidePlayer][1], 17);
    EXPECT_EQ(t.state.Hands[SidePlayer][2], 25);
    // With 2, 3 and 4 on the table the computer's 39 can take all three, so the test looks at the
    // player's hand and pile and not at the table.
    EXPECT_FALSE(t.state.CapturedFlags[SidePlayer][22]);
    EXPECT_EQ(t.state.SeenByRank[2], 1);
    // Only the first sound is checked, because the computer's answer may add its own.
    EXPECT_EQ(t.host.sounds.front(), "T_Carta.wav");
}

TEST(PlayerInput, RightClicksCycleAndTheDoubleClickPlaysTheMarkedOption) {
    Table t;
    // Table ranks 1, 5, 2, 4, 3: the 6 of cups takes 1 + 5, 2 + 4 or 1 + 2 + 3.
    PlayerToMove(t, {11, 15, 22, 24, 33}, {16, 38});
    ASSERT_EQ(t.state.OptionsPerCard[1], 3);
    Image19Click(t.ctx, 1);
    // The list starts with the marks of the plain click, and four right clicks add four more.
    // Three options make a cycle, so the third right click is back at {1, 2} and the fourth leaves
    // {3, 4}.
    std::vector<std::vector<int>> seen = {MarkedTableSlots(t)};
    for (int i = 0; i < 4; ++i) {
        Image19MouseUp(t.ctx, 1, true, false);
        seen.push_back(MarkedTableSlots(t));
    }
    const std::vector<std::vector<int>> expected = {{1, 2}, {3, 4}, {1, 3, 5}, {1, 2}, {3, 4}};
    EXPECT_EQ(seen, expected);
    Image19Click(t.ctx, 1);  // the first click of the double click keeps the option
    EXPECT_EQ(MarkedTableSlots(t), (std::vector<int>{3, 4}));
    Image19DblClick(t.ctx, 1);
    // The option left marked was 2 + 4, so 22 and 24 are taken and the 11, which belongs to the
    // other two options, is not.
    EXPECT_TRUE(t.state.CapturedFlags[SidePlayer][22]);
    EXPECT_TRUE(t.state.CapturedFlags[SidePlayer][24]);
    EXPECT_FALSE(t.state.CapturedFlags[SidePlayer][11]);
}

// SelectPlay (the hint's selection) reaches every option, whichever option of the card the
// cursor stood on before: it selects the card and steps as right clicks would.
TEST(PlayerInput, SelectPlayReachesEveryOptionFromWhereTheCursorStands) {
    Table t;
    PlayerToMove(t, {11, 15, 22, 24, 33}, {16, 38});  // both cards have several captures
    ASSERT_GE(t.state.OptionsPerCard[2], 2);
    // The second round starts from the cursors the first one left behind, not from a fresh turn.
    for (int round = 0; round < 2; ++round) {
        // Counting down asks for the option before the current one. As steps only go forward,
        // SelectPlay has to wrap round: from a card's third option to its second means passing the
        // first.
        for (int n = t.state.OptionCount; n >= 1; --n) {
            // Options are numbered from 1 across the whole hand, so the option itself tells which
            // card to select.
            const CaptureOption& option = t.state.Option(n);
            SelectPlay(t.ctx, {option.HandSlot, n});
            EXPECT_EQ(t.state.SelectedOption, n);
            EXPECT_TRUE(t.state.CaptureSelected);
            EXPECT_EQ(t.ctx.display.SelectedHandSlot, option.HandSlot);
            // Element 0 of TakeSlots is skipped and TakeCount entries follow: {0, 3, 4, 0, 0} with
            // a count of 2 gives {3, 4}.
            const std::vector<int> slots(option.TakeSlots.begin() + 1,
                                         option.TakeSlots.begin() + 1 + option.TakeCount);
            EXPECT_EQ(MarkedTableSlots(t), slots) << n;
        }
    }
}

TEST(PlayerInput, EachCardRemembersItsOptionWithinTheTurn) {
    Table t;
    PlayerToMove(t, {15, 25, 14, 24}, {35, 34});  // each card has two singles
    Image19Click(t.ctx, 1);
    Image19MouseUp(t.ctx, 1, true, false);
    EXPECT_EQ(MarkedTableSlots(t), std::vector<int>{2});
    Image19Click(t.ctx, 2);
    // The second card starts at its own first option, slot 3, although the first card has been
    // stepped on to slot 2.
    EXPECT_EQ(MarkedTableSlots(t), std::vector<int>{3});
    Image19Click(t.ctx, 1);
    EXPECT_EQ(MarkedTableSlots(t), std::vector<int>{2});
    EXPECT_FALSE(t.view.Shown(HandMark(2)));
}

TEST(PlayerInput, RightClickOnAnUnselectedCardDoesNothing) {
    Table t;
    PlayerToMove(t, {15, 25, 14, 24}, {35, 34});
    Image19Click(t.ctx, 1);
    Image19MouseUp(t.ctx, 2, true, false);
    EXPECT_TRUE(t.view.Shown(HandMark(1)));
    EXPECT_FALSE(t.view.Shown(HandMark(2)));
    // The click on the other card neither moves its cursor nor takes the selection away from card
    // 1.
    EXPECT_EQ(t.state.OptionCursor[2], 0);
    EXPECT_EQ(MarkedTableSlots(t), std::vector<int>{1});
    Image19MouseUp(t.ctx, 1, false, false);  // a plain left release steps nothing
    EXPECT_EQ(MarkedTableSlots(t), std::vector<int>{1});
}

TEST(PlayerInput, CtrlClickSelectsAndStepsAtOnce) {
    Table t;
    PlayerToMove(t, {15, 25, 14, 24}, {35, 34});
    Image19Click(t.ctx, 1);
    // A Ctrl click arrives as two events: the click selects option 1, then the release with Ctrl
    // steps to option 2, as a right click would.
    Image19MouseUp(t.ctx, 1, false, true);
    EXPECT_EQ(MarkedTableSlots(t), std::vector<int>{2});
    EXPECT_EQ(t.state.SelectedOption, 2);
}

TEST(PlayerInput, TakingTheTableWithTheLastCardOfTheHand) {
    struct Case {
        bool playerPlaysSecond;
        int expectedSweeps;
    };
    // The same take of 3 + 4 clears the table both times. It scores no sweep as the very last play
    // of the hand, but does when the computer still has a card to play.
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        Table t;
        t.Lay({13, 14}, SidePlayer, {17});
        // Deals count up to DealsPerHand, so one less is the last deal, and turn 3 is its last
        // turn.
        t.state.DealNumber = t.state.DealsPerHand - 1;
        t.state.DealTurn = 3;
        if (c.playerPlaysSecond) {
            t.state.TurnOrder = {0, SideComputer, SidePlayer};
            t.state.TurnIndex = 2;
        } else {
            t.state.TurnOrder = {0, SidePlayer, SideComputer};
            t.state.TurnIndex = 1;
            t.state.Hands[SideComputer] = {0, 40, 0, 0};
        }
        StartPlayerTurn(t.ctx);
        Image19Click(t.ctx, 1);
        Image19DblClick(t.ctx, 1);
        EXPECT_EQ(t.state.SweepCount[SidePlayer], c.expectedSweeps) << c.playerPlaysSecond;
        EXPECT_TRUE(t.state.CapturedFlags[SidePlayer][13]);
        // The button appears once the hand is over. When the player leads, the computer's last
        // play still has to be passed on, so it stays hidden.
        EXPECT_EQ(t.view.Shown(BConta_Punti), c.playerPlaysSecond);
    }
}

TEST(PlayerInput, InputOutsideThePlayersTurnIsIgnored) {
    Table t;
    PlayerToMove(t, {13, 14}, {17, 22});
    Image19Click(t.ctx, 3);  // an empty slot
    EXPECT_EQ(t.ctx.display.SelectedHandSlot, 0);
    Image19DblClick(t.ctx, 1);  // not selected first
    EXPECT_EQ(t.state.Hands[SidePlayer][1], 17);
    Image19Click(t.ctx, 2);
    Image19DblClick(t.ctx, 2);  // played; the computer answers and waits
    EXPECT_EQ(t.state.TurnOrder[t.state.TurnIndex], SideComputer);
    // A copy of the whole hand is kept, so that a change in any slot during the computer's turn
    // would show.
    const auto hand = t.state.Hands[SidePlayer];
    Image19Click(t.ctx, 1);
    Image19DblClick(t.ctx, 1);
    EXPECT_EQ(t.state.Hands[SidePlayer], hand);
    // Earlier plays left sounds in the list; clearing it lets the check below see the button press
    // alone.
    t.host.sounds.clear();
    BitBtn2Click(t.ctx);
    EXPECT_EQ(t.host.sounds, std::vector<std::string>{"T_Carta.wav"});
    EXPECT_EQ(t.state.TurnOrder[t.state.TurnIndex], SidePlayer);
    BitBtn2Click(t.ctx);  // a stray press on the player's turn does nothing
    EXPECT_EQ(t.state.TurnOrder[t.state.TurnIndex], SidePlayer);
}

}  // namespace
}  // namespace trivo
