// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Dealing.h"

#include <string>

#include "engine/CaptureSearch.h"
#include "engine/ComputerPlayer.h"
#include "engine/MessageTable.h"
#include "engine/PlayerInput.h"
#include "engine/TableDrawing.h"

namespace trivo {

namespace {

constexpr int kTableDeal = 4;
// Three or four rank-10 cards reject the table; two are accepted.
constexpr int kRedealFaceCards = 3;  // this many rank-10 cards among the four: deal again

void StartTurn(GameContext& ctx, int side) {
    if (side == SidePlayer) {
        StartPlayerTurn(ctx);
    } else {
        StartComputerTurn(ctx, side);
    }
}

}  // namespace

// `to` matters only to a card source, which is told where the card goes; the random path ignores
// it. Both paths set the card's flag, which keeps later random draws of the hand from repeating
// it.
int DrawCard(GameContext& ctx, int to) {
    // Uniform numbers 0..39 until one names a card not yet dealt; DealtFlags is indexed by
    // code, one more than the number.
    auto& dealt = ctx.state.DealtFlags;
    if (ctx.cards) {
        const int code = ctx.cards->Draw(to);
        dealt[code] = true;
        return code;
    }
    const int code = static_cast<int>(ctx.random.BelowUnless(kCardCount, dealt.data() + 1)) + 1;
    dealt[code] = true;
    return code;
}

// Reads Dealer, so a dealer draw has to come before this call.
void StartMatch(GameContext& ctx) {
    MatchState& state = ctx.state;
    ctx.view.SetShown(BitBtn2, false);
    ctx.view.SetShown(BConta_Punti, false);
    ctx.view.SetShown(Ultima, false);

    state.MatchOutcome = 0;
    state.QuitRequested = false;
    ctx.awaitingSeat = false;
    state.MatchScore.fill(0);
    state.HandCount = 0;
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        // Replaces the whole history, so rows from a longer earlier match go too; index 0 is
        // included in the size.
        state.HandHistory[side].assign(kHistoryRowsCleared + 1, 0);
    }
    // StartHand swaps the order, so the first hand is led by Dealer (the computer for 0).
    if (state.Dealer == SidePlayer) {
        state.TurnOrder = {0, SideComputer, SidePlayer};
    } else {
        // With Dealer 1 this stores 2, 1, and the swap in StartHand makes it 1, 2: the computer
        // leads.
        state.TurnOrder = {0, SidePlayer, SideComputer};
    }
    ctx.host.HideHandScore();
    if (ctx.observer) ctx.observer->OnMatchStarted(state);

    // Comes last because the deal may run at once and reads the state set above.
    DealWhenReady(ctx, DealStep::Hand);
}

void StartHand(GameContext& ctx) {
    MatchState& state = ctx.state;
    ctx.view.SetShown(BitBtn2, true);
    ctx.view.SetShown(BConta_Punti, false);
    ctx.view.SetShown(LastTakePanel, false);
    ctx.view.SetShown(PileImage(SideComputer), false);
    ctx.view.SetShown(PileImage(SidePlayer), false);
    ctx.view.SetShown(Ultima, false);

    state.DealNumber = 0;
    state.HandScored = false;
    // Side 1 becomes 2, and 2 becomes 3, which wraps to 1. This stands outside the deal loop, so a
    // rejected table does not change who leads.
    for (int i = 1; i <= 2; ++i) {
        const int next = state.TurnOrder[i] + 1;
        state.TurnOrder[i] = next > SidePlayer ? SideComputer : next;
    }
    ResetWeights(state);

    for (;;) {
        // Cleared on each attempt, so a rejected table leaves nothing behind in the next one.
        state.ClearHand();
        int faceTens = 0;
        for (int slot = 1; slot <= kTableDeal; ++slot) {
            const int code = DrawCard(ctx, kToTable);
            state.TableCards[slot] = code;
            state.SeeCard(code);
            if (CardRank(code) == 10) ++faceTens;
        }
        // Runs before the check, so a rejected table is shown as well; the observer hears only of
        // the accepted one.
        ShowTableDeal(ctx, kTableDeal);
        if (faceTens < kRedealFaceCards) break;
    }
    if (ctx.observer) ctx.observer->OnTableDealt(state);
}

void DealCards(GameContext& ctx) {
    MatchState& state = ctx.state;
    SetDealCaptions(ctx);
    std::array<std::int32_t, kDealSize> cards;  // the computer's three first, whoever deals
    for (int i = 0; i < kDealSize; ++i) {
        // Indices 0 to 2 are the computer's cards and 3 to 5 the player's.
        cards[i] = DrawCard(ctx, i < kHandSlots ? SideComputer : SidePlayer);
    }
    state.ReceiveDeal(cards);
    ShowDealtHands(ctx);

    if (ctx.observer) ctx.observer->OnCardsDealt(state);
    // TurnOrder changes only between hands, so the same side leads each deal of a hand.
    StartTurn(ctx, state.TurnOrder[1]);
}

void StartComputerTurn(GameContext& ctx, int side) {
    ctx.view.SetShown(BitBtn2, true);
    ctx.view.SetShown(Label4, false);
    // Must precede the choice of a play, because a SeatPlay names its capture by its number in the
    // option list.
    FindCaptures(ctx.state, side);
    if (!ctx.computerSeat) {
        ComputerMove(ctx, side);
        return;
    }
    const SeatPlay play = ctx.computerSeat->ChoosePlay(ctx.state, side);
    // Hand slots count from 1, so slot 0 is free to mean that no play has been chosen yet.
    if (play.Slot == 0) {
        // The play comes later; until it does, OK has nothing to finish.
        ctx.awaitingSeat = true;
        ctx.view.SetShown(BitBtn2, false);
        return;
    }
    CarryOutComputerPlay(ctx, side, play);
}

void PlayDeferredSeat(GameContext& ctx, int side, SeatPlay play) {
    // Drops a play that nobody is waiting for, such as one arriving after the match was stopped.
    if (!ctx.awaitingSeat) return;
    // Cleared before the play is carried out, so that a wait begun by a following turn is not
    // wiped out.
    ctx.awaitingSeat = false;
    ctx.view.SetShown(BitBtn2, true);
    // The seat may have changed the hand (a card shown in a stand-in's place): search again.
    FindCaptures(ctx.state, side);
    CarryOutComputerPlay(ctx, side, play);
}

void DealWhenReady(GameContext& ctx, DealStep step) {
    if (ctx.cards && !ctx.cards->Ready(step)) return;
    ContinueDeal(ctx, step);
}

void ContinueDeal(GameContext& ctx, DealStep step) {
    if (step == DealStep::Hand) StartHand(ctx);
    DealCards(ctx);
}

void AdvanceTurn(GameContext& ctx) {
    MatchState& state = ctx.state;
    // Passes the turn first, so SideToMove below names the next side.
    const TurnStep step = state.PassTurn();
    DisablePlayerHand(ctx);

    if (step == TurnStep::NextTurn) {
        StartTurn(ctx, state.SideToMove());
        return;
    }
    // Nothing is started here: the hand rests until it is scored.
    if (step == TurnStep::HandOver) {
        ctx.view.SetShown(BitBtn2, false);
        ctx.view.SetShown(Ultima, false);
        ctx.view.SetShown(BConta_Punti, true);
        return;
    }
    DealWhenReady(ctx, DealStep::Cards);
}

void NextHand(GameContext& ctx) {
    MatchState& state = ctx.state;
    // The side that led the hand just scored deals the next one.
    const std::string& dealer =
        state.TurnOrder[1] == SidePlayer ? state.PlayerName : state.ComputerName;
    ComposeDealerMessage(state.DealerMessage, dealer, state.Language);
    ctx.host.ShowMessage(state.DealerMessage);
    DealWhenReady(ctx, DealStep::Hand);
}

void NewMatchCommand(GameContext& ctx) {
    ctx.host.SetMatchMenus(true);
    // The draw sets Dealer, which StartMatch turns into the playing order.
    ctx.host.RunDealerDraw();
    StartMatch(ctx);
}

void StopMatchCommand(GameContext& ctx) {
    if (ctx.host.AskQuestion(MessageText(MsgConfirmStop, ctx.state.Language)) != Answer::Yes) {
        return;
    }
    ctx.host.SetMatchMenus(false);
    // Makes PlayDeferredSeat ignore an answer that arrives after the stop.
    ctx.awaitingSeat = false;
    ClearTableDisplay(ctx);
}

}  // namespace trivo
