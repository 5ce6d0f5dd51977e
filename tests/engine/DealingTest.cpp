// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/Dealing.h"
#include "engine/PlayerInput.h"
#include "tests/support/RulesFixture.h"

namespace trivo {
namespace {

using test::Table;

// Plays on until the hand is over: the player always plays his first card.
void PlayHandToTheEnd(Table& t, std::vector<bool>* ultimaPerDeal = nullptr) {
    // No deal has the number -1, so the first pass also counts as a new deal. Each deal adds one
    // entry to the vector, read before any further play of that deal is made.
    int lastDeal = -1;
    while (t.state.DealNumber < t.state.DealsPerHand) {
        if (ultimaPerDeal && t.state.DealNumber != lastDeal) {
            lastDeal = t.state.DealNumber;
            ultimaPerDeal->push_back(t.view.Shown(Ultima));
        }
        // On the computer's turn its card has already been played; BitBtn2 is the OK that closes
        // the turn, so this branch makes no play itself.
        if (t.state.TurnOrder[t.state.TurnIndex] == SideComputer) {
            BitBtn2Click(t.ctx);
        } else {
            Image19Click(t.ctx, 1);
            Image19DblClick(t.ctx, 1);
        }
    }
}

// The random values start at 0 and card codes at 1: a pushed 9 deals card 10. The eight values
// therefore make exactly two tables of four.
TEST(StartHand, DealsTheTableAgainWhileThreeTensLieThere) {
    Table t;
    // First table 10, 20, 30, 1: dealt again. Second 10, 20, 5, 6: two tens stand.
    for (std::uint32_t v : {9, 19, 29, 0, 9, 19, 4, 5}) t.random.Push(v);
    StartHand(t.ctx);
    EXPECT_EQ(t.state.TableCards[1], 10);
    EXPECT_EQ(t.state.TableCards[2], 20);
    EXPECT_EQ(t.state.TableCards[3], 5);
    EXPECT_EQ(t.state.TableCards[4], 6);
    // The counts start afresh with the second table. Had the first stayed in, the total would be 8
    // and the tens 3 + 2 = 5.
    EXPECT_EQ(t.state.SeenTotal, 4);
    EXPECT_EQ(t.state.SeenByRank[10], 2);
    // Cards 30 and 1 lay only on the rejected table, so their flags must be cleared again or they
    // could not be dealt later in the hand. Cards 10 and 20 could not show this, as they are on
    // both tables.
    EXPECT_FALSE(t.state.DealtFlags[30]);
    EXPECT_FALSE(t.state.DealtFlags[1]);
    EXPECT_EQ(t.view.layouts, 2);
    for (int slot = 1; slot <= 4; ++slot) EXPECT_TRUE(t.view.Shown(TableSlot(slot)));
    EXPECT_TRUE(t.view.Shown(BitBtn2));
    EXPECT_FALSE(t.view.Shown(BConta_Punti));
}

TEST(StartMatch, TheLeaderFollowsTheDrawAndAlternates) {
    struct Case {
        int dealer, firstLead;
    };
    // Dealer 0, neither side, gives the lead to the computer, just as 1 does.
    for (const Case c : {Case{1, SideComputer}, Case{2, SidePlayer}, Case{0, SideComputer}}) {
        Table t;
        t.state.Dealer = c.dealer;
        // Values left over from an earlier match, so that the zeros checked below prove a reset.
        // Index 0 of the score is unused; the sides are 1 and 2.
        t.state.HandCount = 3;
        t.state.MatchScore = {0, 7, 4};
        StartMatch(t.ctx);
        EXPECT_EQ(t.state.TurnOrder[1], c.firstLead) << c.dealer;
        EXPECT_EQ(t.state.TurnOrder[2], OtherSide(c.firstLead));
        EXPECT_EQ(t.state.HandCount, 0);
        EXPECT_EQ(t.state.MatchScore[1] + t.state.MatchScore[2], 0);
        EXPECT_EQ(t.host.handScoreHidden, 1);
        PlayHandToTheEnd(t);
        NextHand(t.ctx);
        EXPECT_EQ(t.state.TurnOrder[1], OtherSide(c.firstLead));
        ASSERT_EQ(t.host.messages.size(), 1u);
        // The message names the side that led the first hand: it deals the second.
        EXPECT_EQ(t.host.messages[0], std::string("Dara' le carte ") +
                                          (c.firstLead == SidePlayer ? "Player" : "Computer"));
    }
}

TEST(DealCards, TheComputerLeadingMovesAtOnce) {
    Table t;
    t.state.Dealer = SideComputer;  // the player dealt: the computer leads
    StartMatch(t.ctx);
    // The index still points at the computer although its card is out: the turn passes on only
    // when OK is clicked.
    EXPECT_EQ(t.state.TurnIndex, 1);
    EXPECT_TRUE(t.view.Shown(BitBtn2));
    int cardsLeft = 0;
    for (int slot = 1; slot <= 3; ++slot) cardsLeft += t.state.Hands[SideComputer][slot] != 0;
    EXPECT_EQ(cardsLeft, 2);  // played, not yet closed up
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_FALSE(t.view.Enabled(slot));
        EXPECT_TRUE(t.view.Shown(HandSlot(SidePlayer, slot)));
        EXPECT_EQ(t.view.Card(HandSlot(SidePlayer, slot)), t.state.Hands[SidePlayer][slot]);
    }
    EXPECT_EQ(t.view.Caption(CaptionId::Label4), "Seleziona Carta");
    EXPECT_EQ(t.view.Caption(CaptionId::BConta_Punti), "Punti...");
}

TEST(AdvanceTurn, SixDealsThenTheScoreButton) {
    // Each deal has six plays, so the side that does not lead makes the last play of the hand.
    // Trying both leads ends the hand once with each side.
    for (int dealer : {SideComputer, SidePlayer}) {
        Table t;
        t.state.Dealer = dealer;
        StartMatch(t.ctx);
        std::vector<bool> ultima;
        PlayHandToTheEnd(t, &ultima);
        EXPECT_EQ(ultima, (std::vector<bool>{false, false, false, false, false, true}));
        EXPECT_EQ(t.state.DealNumber, 6);
        EXPECT_FALSE(t.view.Shown(BitBtn2));
        EXPECT_FALSE(t.view.Shown(Ultima));
        EXPECT_TRUE(t.view.Shown(BConta_Punti));
        int inPiles = 0, onTable = 0;
        for (int code = 1; code <= kCardCount; ++code) {
            inPiles += t.state.CapturedFlags[1][code] + t.state.CapturedFlags[2][code];
        }
        for (int slot = 1; slot <= kTableCapacity; ++slot) onTable += t.state.TableCards[slot] != 0;
        // Four table cards and six deals of six make 4 + 36 = 40. Piles and table are added
        // together, so the check holds wherever the last cards ended up, while a card lost or
        // counted twice shifts the sum.
        EXPECT_EQ(inPiles + onTable, kCardCount);
        EXPECT_EQ(t.state.CardsInHand, 0);
    }
}

TEST(StopMatchCommand, NoKeepsEverythingYesClearsTheTable) {
    Table t;
    t.state.Dealer = SidePlayer;
    StartMatch(t.ctx);
    t.state.MatchScore = {0, 5, 6};
    const auto hands = t.state.Hands;
    // One answer for each of the two calls below: closing the question without choosing must count
    // as No.
    t.host.answers = {Answer::No, Answer::Closed};
    StopMatchCommand(t.ctx);
    StopMatchCommand(t.ctx);
    EXPECT_EQ(t.host.questions.size(), 2u);
    EXPECT_EQ(t.host.questions[0], "Sei sicuro di voler interrompere la partita?");
    EXPECT_TRUE(t.host.menus.empty());
    EXPECT_TRUE(t.view.Shown(HandSlot(SidePlayer, 1)));
    EXPECT_EQ(t.state.Hands, hands);

    t.host.answers = {Answer::Yes};
    StopMatchCommand(t.ctx);
    ASSERT_EQ(t.host.menus.size(), 1u);
    EXPECT_FALSE(t.host.menus[0]);
    for (int side = 1; side <= 2; ++side) {
        for (int slot = 1; slot <= 3; ++slot) EXPECT_FALSE(t.view.Shown(HandSlot(side, slot)));
    }
    EXPECT_FALSE(t.view.Shown(TableSlot(1)));
    EXPECT_FALSE(t.view.Shown(Label4));
    EXPECT_EQ(t.view.repaints, 1);
    EXPECT_EQ(t.state.MatchScore[2], 6);  // scores stay until the next New

    NewMatchCommand(t.ctx);
    EXPECT_TRUE(t.host.menus.back());
    // StartMatch above took the Dealer set by hand and drew nothing; the single draw comes from
    // NewMatchCommand.
    EXPECT_EQ(t.host.dealerDraws, 1);
    EXPECT_EQ(t.state.MatchScore[2], 0);
}

// A source that deals the codes given, in order, once it is released; it records who each
// card went to.
class HeldSource : public CardSource {
  public:
    explicit HeldSource(std::vector<int> codes) : codes_(std::move(codes)) {}
    bool Ready(DealStep step) override {
        asked.push_back(step);
        return released;
    }
    int Draw(int to) override {
        recipients.push_back(to);
        // at() throws past the last code, so a deal that draws too many cards fails the test
        // instead of reading beyond the list.
        return codes_.at(next_++);
    }
    bool released = false;
    std::vector<DealStep> asked;
    std::vector<int> recipients;

  private:
    std::vector<int> codes_;
    std::size_t next_ = 0;
};

// A seat that answers later.
class LaterSeat : public Seat {
  public:
    SeatPlay ChoosePlay(MatchState&, int) override {
        ++asked;
        // An empty play means the seat has not decided yet: the flow then sets awaitingSeat and
        // waits for PlayDeferredSeat.
        return {};
    }
    int asked = 0;
};

TEST(CardSource, TheDealWaitsForTheSourceAndGoesToWhomItSays) {
    Table t;
    // The first four codes hold no ten, so the table stands at once and ten codes are enough for
    // table and hands.
    HeldSource source({1, 2, 3, 4, 11, 12, 13, 21, 22, 23});
    t.ctx.cards = &source;
    t.state.Dealer = SidePlayer;  // the computer leads
    StartMatch(t.ctx);
    // The source was asked once and refused, so nothing may be drawn yet. ContinueDeal later takes
    // up the same step.
    ASSERT_EQ(source.asked, std::vector<DealStep>{DealStep::Hand});
    EXPECT_TRUE(source.recipients.empty());
    EXPECT_EQ(t.state.TableCards[1], 0);

    source.released = true;
    ContinueDeal(t.ctx, DealStep::Hand);
    // Codes go out in draw order: 1 to 4 to the table, 11 to 13 to the computer, 21 to 23 to the
    // player, whose slot 3 thus holds 23.
    const std::vector<int> expected{kToTable,     kToTable,     kToTable,     kToTable,
                                    SideComputer, SideComputer, SideComputer, SidePlayer,
                                    SidePlayer,   SidePlayer};
    EXPECT_EQ(source.recipients, expected);
    EXPECT_EQ(t.state.TableCards[4], 4);
    EXPECT_EQ(t.state.Hands[SideComputer][1], 11);
    EXPECT_EQ(t.state.Hands[SidePlayer][3], 23);
    EXPECT_TRUE(t.state.DealtFlags[23]);
    EXPECT_FALSE(t.state.DealtFlags[5]);
}

TEST(CardSource, ALaterSeatPlaysOnlyThroughPlayDeferredSeat) {
    Table t;
    LaterSeat seat;
    t.ctx.computerSeat = &seat;
    // Ranks repeat every ten codes: 15 is a five and takes the 5, while 9 and 33 match neither the
    // 5, the seven (17) nor their sum of 12. Slot 1 with option 1 is thus the only capture.
    t.Lay({5, 17}, SideComputer, {15, 9, 33});
    t.state.Hands[SidePlayer] = {0, 2, 3, 4};
    t.state.TurnOrder = {0, SideComputer, SidePlayer};
    t.state.TurnIndex = 1;
    t.state.DealTurn = 1;

    StartComputerTurn(t.ctx, SideComputer);
    EXPECT_EQ(seat.asked, 1);
    EXPECT_TRUE(t.ctx.awaitingSeat);
    EXPECT_FALSE(t.view.Shown(BitBtn2));
    BitBtn2Click(t.ctx);  // a stray OK finishes nothing
    EXPECT_EQ(t.state.TurnIndex, 1);
    EXPECT_EQ(t.state.CountTable(), 2);

    // The five of cups takes the five of coins.
    PlayDeferredSeat(t.ctx, SideComputer, {1, 1});
    EXPECT_FALSE(t.ctx.awaitingSeat);
    EXPECT_TRUE(t.view.Shown(BitBtn2));
    EXPECT_TRUE(t.state.CapturedFlags[SideComputer][5]);
    PlayDeferredSeat(t.ctx, SideComputer, {1, 1});  // a second answer changes nothing
    // The same click that did nothing while the seat was awaited now closes the turn, because a
    // play has been made.
    BitBtn2Click(t.ctx);
    EXPECT_TRUE(IsPlayerTurn(t.state));
}

}  // namespace
}  // namespace trivo
