// SPDX-License-Identifier: GPL-3.0-or-later
// The position and its plain operations against the window's flow: whole matches played
// through the flow, each hand replayed on a Position from its table deal. Every play the flow
// makes must be among the position's legal plays, the position after it must equal the
// flow's, and the position's tally of the finished hand must be the flow's score.
#include <gtest/gtest.h>

#include "engine/CaptureSearch.h"
#include "engine/ComputerPlayer.h"
#include "engine/Dealing.h"
#include "engine/HandScore.h"
#include "engine/MatchEnd.h"
#include "engine/NullTableView.h"
#include "engine/PlayerInput.h"
#include "tests/support/RulesFixture.h"

using namespace trivo;

namespace {

// The flow's position; TableCount only counts once the turn's search has run.
Position AsPosition(const MatchState& state) { return state; }

class HandReplay final : public PlayObserver {
  public:
    void OnTableDealt(const MatchState& state) override { position_ = state; }
    void OnCardsDealt(const MatchState& state) override {
        std::array<std::int32_t, kDealSize> cards{};
        for (int slot = 1; slot <= kHandSlots; ++slot) {
            cards[slot - 1] = state.Hands[SideComputer][slot];
            cards[kHandSlots + slot - 1] = state.Hands[SidePlayer][slot];
        }
        position_.ReceiveDeal(cards);
        position_.DealtFlags = state.DealtFlags;  // dealing draws at random: the flow's part
        ExpectSame(state);
    }
    void OnCapture(const MatchState& state, int side, int card, const CaptureOption& option,
                   bool sweep) override {
        ExpectSame(state);
        EXPECT_EQ(position_.SideToMove(), side);
        EXPECT_EQ(sweep, option.TakeCount == state.TableCount && !position_.IsLastPlayOfHand());
        Replay(card, option);
    }
    void OnDiscard(const MatchState& state, int side, int card) override {
        ExpectSame(state);
        EXPECT_EQ(position_.SideToMove(), side);
        Replay(card, CaptureOption{});
    }
    void OnSweepUp(const MatchState& state) override {
        ExpectSame(state);
        EXPECT_TRUE(position_.HandOver());
        position_.GiveTableToLastCapturer();
    }
    void OnHandScored(const MatchState&, const HandTally& tally) override {
        const HandTally mine = TallyHand(position_);
        EXPECT_EQ(mine.HandPoints, tally.HandPoints);
        EXPECT_EQ(mine.CardCount, tally.CardCount);
        EXPECT_EQ(mine.PrimeTotal, tally.PrimeTotal);
        EXPECT_EQ(mine.PrimeCard, tally.PrimeCard);
        EXPECT_EQ(mine.Sweeps, tally.Sweeps);
        ++hands;
    }
    int hands = 0;
    long plays = 0;

  private:
    void ExpectSame(const MatchState& state) {
        Position flow = AsPosition(state);
        flow.TableCount = position_.TableCount;
        ASSERT_TRUE(flow == position_) << "after " << plays << " plays";
    }
    // Finds the flow's play among the legal plays (a lay has no TakeCount) and applies it.
    void Replay(int card, const CaptureOption& option) {
        position_.LegalPlays(list_);
        const int side = position_.SideToMove();
        for (int i = 0; i < list_.Count; ++i) {
            const Play& play = list_[i];
            if (position_.Hands[side][play.HandSlot] != card) continue;
            if (play.TakeCount != option.TakeCount || play.TakeSlots != option.TakeSlots) continue;
            position_.Apply(play);
            ++plays;
            return;
        }
        ADD_FAILURE() << "card " << card << " with " << option.TakeCount
                      << " cards is no legal play";
    }
    Position position_;
    PlayList list_;
};

// Whole matches: the computer player against a seeded random choice among the legal plays,
// or the computer player in both seats.
void PlayHands(std::uint64_t seed, bool standardPlayer, int handsWanted, HandReplay& replay) {
    MatchState state;
    NullTableView view;
    test::RecordingHost host;
    SplitMix64 cards(seed), policy(seed * 7 + 1);
    GameContext ctx{state, view, host, cards, &replay};
    StandardSeat standard;
    NewMatchCommand(ctx);
    while (replay.hands < handsWanted && !::testing::Test::HasFatalFailure()) {
        if (state.DealNumber == state.DealsPerHand) {
            BConta_PuntiClick(ctx);
        } else if (state.TurnOrder[state.TurnIndex] == SideComputer) {
            BitBtn2Click(ctx);
        } else if (standardPlayer) {
            PlayerPlays(ctx, standard.ChoosePlay(state, SidePlayer));
        } else {
            const int n = static_cast<int>(
                policy.Below(static_cast<std::uint32_t>(state.OptionCount + state.CardsInHand)));
            if (n < state.OptionCount) {
                PlayerPlays(ctx, {state.Option(n + 1).HandSlot, n + 1});
            } else {
                // A card with no capture, if there is one; else the first option.
                int lay = 0;
                for (int k = 1; k <= state.CardsInHand && lay == 0; ++k) {
                    if (state.OptionsPerCard[k] == 0) lay = k;
                }
                PlayerPlays(ctx, lay ? SeatPlay{lay, 0} : SeatPlay{state.Option(1).HandSlot, 1});
            }
        }
    }
}

}  // namespace

TEST(PositionTest, HandsReplayedOnAPositionMatchTheFlowPlayByPlay) {
    for (std::uint64_t seed : {1u, 2u, 3u, 44u, 2026u}) {
        for (bool standardPlayer : {false, true}) {
            HandReplay replay;
            PlayHands(seed, standardPlayer, 40, replay);
            ASSERT_FALSE(HasFatalFailure()) << "seed " << seed;
            EXPECT_EQ(replay.hands, 40);
            EXPECT_GE(replay.plays, 40L * 36);  // and the next hand's first computer move
        }
    }
}

TEST(PositionTest, LegalPlaysListEachCardsCapturesInSearchOrderOrItsLay) {
    // Hand (4, 6, 9) against table (2, 2, 4): the 4 takes its single, the 6 the two pairs
    // 2 + 4, the 9 nothing.
    Position p;
    p.TurnOrder = {0, SidePlayer, SideComputer};
    p.TurnIndex = 1;
    p.DealTurn = 1;
    p.CardsInHand = 3;
    p.Hands[SidePlayer] = {0, 4, 6, 9};
    p.TableCards[1] = 2;
    p.TableCards[2] = 12;
    p.TableCards[3] = 24;
    PlayList plays;
    p.LegalPlays(plays);
    ASSERT_EQ(plays.Count, 4);
    EXPECT_EQ(plays[0].HandSlot, 1);
    EXPECT_EQ(plays[0].TakeCount, 1);
    EXPECT_EQ(plays[0].TakeSlots[1], 3);
    EXPECT_EQ(plays[1].TakeSlots, (std::array<std::int32_t, 5>{0, 1, 3, 0, 0}));
    EXPECT_EQ(plays[2].TakeSlots, (std::array<std::int32_t, 5>{0, 2, 3, 0, 0}));
    EXPECT_EQ(plays[3].HandSlot, 3);
    EXPECT_EQ(plays[3].TakeCount, 0);

    // The 4 takes the 4: not the whole table, no sweep; the table closes up and the turn
    // passes to the computer, who now holds as many cards.
    EXPECT_EQ(p.Apply(plays[0]), TurnStep::NextTurn);
    EXPECT_EQ(p.TableCards[1], 2);
    EXPECT_EQ(p.TableCards[2], 12);
    EXPECT_EQ(p.TableCards[3], 0);
    EXPECT_EQ(p.Hands[SidePlayer][1], 6);
    EXPECT_EQ(p.PileCards[SidePlayer], 2);
    EXPECT_EQ(p.SweepCount[SidePlayer], 0);
    EXPECT_EQ(p.SideToMove(), SideComputer);
    EXPECT_EQ(p.CardsInHand, 3);
}
