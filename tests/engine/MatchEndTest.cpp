// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/DealerDraw.h"
#include "engine/Dealing.h"
#include "engine/MatchEnd.h"
#include "tests/support/RulesFixture.h"

namespace trivo {
namespace {

using test::Table;

// Outcome 0 leaves the match undecided, 1 gives it to the computer, 2 to the player, and 3 is a
// tie at or above the target. Reaching the target ends the match as soon as the totals differ, and
// a lead of one point is enough: 13 - 12 at target 11 gives 1. A tie from an earlier hand, passed
// in as `before`, can be broken (25 - 23) or stand (23 - 23).
TEST(DecideMatchOutcome, Rules) {
    struct Case {
        int target, computer, player, before, expected;
    };
    const Case cases[] = {
        {11, 11, 9, 0, 1},  {11, 13, 12, 0, 1}, {16, 15, 17, 0, 2},
        {21, 22, 22, 0, 3}, {21, 25, 23, 3, 1}, {11, 10, 10, 0, 0},
        {11, 12, 14, 0, 2}, {21, 23, 23, 3, 3}, {11, 3, 11, 0, 2},
    };
    for (const Case& c : cases) {
        MatchState state;
        state.PointsToWin = c.target;
        // Slot 0 is a filler, as sides are indexed from 1: computer 1, player 2.
        state.MatchScore = {0, c.computer, c.player};
        state.MatchOutcome = c.before;
        DecideMatchOutcome(state);
        EXPECT_EQ(state.MatchOutcome, c.expected)
            << c.target << ": " << c.computer << " - " << c.player;
    }
}

// A hand that is over: every card in a pile, the score button showing.
void HandOver(Table& t, int computerTotal, int playerTotal, int language = 2) {
    t.state.Language = language;
    t.state.PointsToWin = 11;
    t.state.MatchScore = {0, computerTotal, playerTotal};
    t.state.DealNumber = t.state.DealsPerHand;
    t.state.TurnOrder = {0, SidePlayer, SideComputer};
    t.state.LastCapturer = SideComputer;
    // Codes 1 to 24 bring the computer 4 points: cards (24 to 16), all ten coins, the seven, and
    // the prime with 21 + 21 + 16 = 58 against 21 + 21 = 42. The player gains none.
    for (int code = 1; code <= kCardCount; ++code) AddToPile(t.state, code <= 24 ? 1 : 2, code);
    t.state.TableCards[1] = 0;
}

// The totals become 4 - 0, short of 11, so no question is asked and the next hand is set up at
// once.
TEST(BConta_PuntiClick, UndecidedMatchAnnouncesTheNextDealerAndDeals) {
    Table t;
    HandOver(t, 0, 0);
    t.state.PlayerName = "Ada";
    BConta_PuntiClick(t.ctx);
    ASSERT_EQ(t.host.tallies.size(), 1u);
    EXPECT_TRUE(t.host.questions.empty());
    ASSERT_EQ(t.host.messages.size(), 1u);
    EXPECT_EQ(t.host.messages[0], "The dealer is Ada");  // the leader of the hand just scored
    // The player led the scored hand, so the lead passes to the computer.
    EXPECT_EQ(t.state.TurnOrder[1], SideComputer);
    EXPECT_EQ(t.state.DealNumber, 0);
    EXPECT_EQ(t.state.HandCount, 1);
    // Pressing again at once scores nothing more.
    BConta_PuntiClick(t.ctx);
    EXPECT_EQ(t.host.tallies.size(), 1u);
}

TEST(BConta_PuntiClick, QuestionsAndAnswers) {
    struct Case {
        int computer, player;
        Answer answer;
        const char* question;
        bool quits, newMatch;
    };
    // The computer's hand is worth 3 (cards, coins, seven), the player's 1 (prime) or so;
    // totals are set so the outcome is the one wanted after the hand.
    const Case cases[] = {
        {10, 0, Answer::No, "You lose!. Another play?", true, false},
        {10, 0, Answer::Yes, "You lose!. Another play?", false, true},
        {10, 0, Answer::Closed, "You lose!. Another play?", false, true},
        {0, 12, Answer::Yes, "You won! Do you want to play again?", false, true},
    };
    for (const Case& c : cases) {
        Table t;
        HandOver(t, c.computer, c.player);
        // The answer must be queued before the click, because the question is asked and answered
        // inside it.
        t.host.answers.push_back(c.answer);
        BConta_PuntiClick(t.ctx);
        ASSERT_EQ(t.host.questions.size(), 1u);
        EXPECT_EQ(t.host.questions[0], c.question);
        EXPECT_EQ(t.host.closes != 0, c.quits);
        // Only No quits; closing the question counts as Yes.
        EXPECT_EQ(t.state.QuitRequested, c.quits);
        if (c.quits) {
            EXPECT_EQ(t.host.messages.back(), "Thanks for playing TRIVO!");
        }
        EXPECT_EQ(t.host.dealerDraws, c.newMatch ? 1 : 0);
        if (c.newMatch) {
            EXPECT_EQ(t.host.menus.back(), true);
            // Scoring had raised the count to 1, so 0 shows that the new match cleared it.
            EXPECT_EQ(t.state.HandCount, 0);
            EXPECT_EQ(t.state.MatchScore[1] + t.state.MatchScore[2], 0);
            EXPECT_EQ(t.state.MatchOutcome, 0);
        }
    }
}

TEST(BConta_PuntiClick, TieGoesOnWithAnotherHand) {
    Table t;
    HandOver(t, 0, 0, 1);
    // HandOver has already dealt out the piles, so both sides' flags are cleared before the even
    // split is written.
    for (int code = 1; code <= kCardCount; ++code) t.state.CapturedFlags[1][code] = false;
    for (int code = 1; code <= kCardCount; ++code) t.state.CapturedFlags[2][code] = false;
    // Computer: 20 cards, 5 coins with the seven; equal primes; 1 point to each side's total.
    for (int code : {1, 3, 5, 7, 9, 11, 12, 13, 14, 16, 21, 22, 23, 24, 25, 36, 37, 38, 39, 40}) {
        t.state.CapturedFlags[1][code] = true;
    }
    for (int code = 1; code <= kCardCount; ++code) {
        if (!t.state.CapturedFlags[1][code]) t.state.CapturedFlags[2][code] = true;
    }
    // The player's sweep offsets the computer's seven, so 10 - 10 becomes 11 - 11, a tie at the
    // target.
    t.state.SweepCount = {0, 0, 1};
    t.state.MatchScore = {0, 10, 10};
    BConta_PuntiClick(t.ctx);
    EXPECT_EQ(t.state.MatchOutcome, 3);
    ASSERT_EQ(t.host.questions.size(), 1u);
    EXPECT_EQ(t.host.questions[0], "Siamo in parita'. Vuoi continuare la partita?");
    // Going on after a tie keeps the match: no new dealer draw, and the hand count is not reset.
    EXPECT_EQ(t.host.dealerDraws, 0);
    EXPECT_EQ(t.state.HandCount, 1);  // the match goes on
    EXPECT_EQ(t.state.DealNumber, 0);
}

TEST(DrawForDealer, VerdictsAndDealer) {
    struct Case {
        std::vector<std::uint32_t> draws;
        int player, computer;
        DrawVerdict verdict;
        int dealer;
    };
    // A drawn value v gives card v + 1, the player's first. Ranks decide and suits do not: 3 and
    // 23 are both threes. In the last case the two repeated zeros give card 1 again and are passed
    // over, then 15 gives card 16, a six that beats the ace.
    const Case cases[] = {
        {{2, 22}, 3, 23, DrawVerdict::Redraw, 0},      // three of coins against three of swords
        {{9, 6}, 10, 7, DrawVerdict::PlayerDeals, 1},  // a rank-10 card beats a seven
        {{0, 0, 0, 15}, 1, 16, DrawVerdict::ComputerDeals, 2},  // the same code is drawn again
    };
    for (const Case& c : cases) {
        Table t;
        for (auto v : c.draws) t.random.Push(v);
        const DealerDrawResult r = DrawForDealer(t.ctx);
        EXPECT_EQ(r.PlayerCard, c.player);
        EXPECT_EQ(r.ComputerCard, c.computer);
        EXPECT_EQ(r.Verdict, c.verdict);
        // Dealer numbers run opposite to the side indexes: 1 is the player, 2 the computer, and 0
        // means no dealer yet.
        EXPECT_EQ(t.state.Dealer, c.dealer);
    }
}

}  // namespace
}  // namespace trivo
