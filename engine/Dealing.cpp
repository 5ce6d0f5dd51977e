// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Dealing.h"

#include <string>

#include "engine/CaptureSearch.h"
#include "engine/ComputerPlayer.h"
#include "engine/MessageTable.h"
#include "engine/PlayerInput.h"
#include "engine/TableMarks.h"

namespace trivo {

namespace {

constexpr int kTableDeal = 4;
constexpr int kRedealFaceCards = 3;  // this many rank-10 cards among the four: deal again

// The computer's backs and the player's cards, all six shown; the player's not yet enabled.
void ShowDealtHands(GameContext& ctx) {
    const MatchState& state = ctx.state;
    for (int slot = 1; slot <= kHandSlots; ++slot) {
        ctx.view.ShowCard(HandSlot(SideComputer, slot), 0);
        ctx.view.ShowCard(HandSlot(SidePlayer, slot), state.Hands[SidePlayer][slot]);
    }
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        for (int slot = 1; slot <= kHandSlots; ++slot)
            ctx.view.SetShown(HandSlot(side, slot), true);
    }
    for (int slot = 1; slot <= kHandSlots; ++slot) ctx.view.SetHandSlotEnabled(slot, false);
    ctx.view.SetShown(Ultima, state.DealNumber == state.DealsPerHand - 1);
}

void StartTurn(GameContext& ctx, int side) {
    if (side == SidePlayer) {
        StartPlayerTurn(ctx);
    } else {
        StartComputerTurn(ctx, side);
    }
}

}  // namespace

void SetDealCaptions(GameContext& ctx) {
    const int language = ctx.state.Language;
    ctx.view.SetCaption(CaptionId::Label1, MessageText(MsgLastTake, language));
    ctx.view.SetCaption(CaptionId::BConta_Punti, MessageText(MsgScoreButton, language));
    ctx.view.SetCaption(CaptionId::Ultima, MessageText(MsgLastDeal, language));
    ctx.view.SetCaption(CaptionId::Label4, MessageText(MsgSelectCard, language));
}

int DrawCard(GameContext& ctx) {
    // Uniform numbers 0..39 until one names a card not yet dealt; DealtFlags is indexed by
    // code, one more than the number.
    auto& dealt = ctx.state.DealtFlags;
    const int code = static_cast<int>(ctx.random.BelowUnless(kCardCount, dealt.data() + 1)) + 1;
    dealt[code] = true;
    return code;
}

void StartMatch(GameContext& ctx) {
    MatchState& state = ctx.state;
    ctx.view.SetShown(BitBtn2, false);
    ctx.view.SetShown(BConta_Punti, false);
    ctx.view.SetShown(Ultima, false);

    state.MatchOutcome = 0;
    state.QuitRequested = false;
    state.MatchScore.fill(0);
    state.HandCount = 0;
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        state.HandHistory[side].assign(kHistoryRowsCleared + 1, 0);
    }
    // StartHand swaps the order, so the first hand is led by Dealer (the computer for 0).
    if (state.Dealer == SidePlayer) {
        state.TurnOrder = {0, SideComputer, SidePlayer};
    } else {
        state.TurnOrder = {0, SidePlayer, SideComputer};
    }
    ctx.host.HideHandScore();
    if (ctx.observer) ctx.observer->OnMatchStarted(state);

    StartHand(ctx);
    DealCards(ctx);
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
    for (int i = 1; i <= 2; ++i) {
        const int next = state.TurnOrder[i] + 1;
        state.TurnOrder[i] = next > SidePlayer ? SideComputer : next;
    }
    ResetWeights(state);

    for (;;) {
        state.ClearHand();
        int faceTens = 0;
        for (int slot = 1; slot <= kTableDeal; ++slot) {
            const int code = DrawCard(ctx);
            state.TableCards[slot] = code;
            ++state.SeenByRank[CardRank(code)];
            ++state.SeenTotal;
            if (CardRank(code) == 10) ++faceTens;
        }
        ctx.view.LayoutSlots();
        ForgetTableMarks(ctx);
        for (int slot = 1; slot <= kTableDeal; ++slot) {
            ctx.view.ShowCard(TableSlot(slot), state.TableCards[slot]);
            ctx.view.SetShown(TableSlot(slot), true);
        }
        if (faceTens < kRedealFaceCards) break;
    }
    if (ctx.observer) ctx.observer->OnTableDealt(state);
}

void DealCards(GameContext& ctx) {
    MatchState& state = ctx.state;
    if (ctx.view.Draws()) SetDealCaptions(ctx);
    std::array<std::int32_t, kDealSize> cards;  // the computer's three first, whoever deals
    for (auto& card : cards) card = DrawCard(ctx);
    state.ReceiveDeal(cards);
    if (ctx.view.Draws()) ShowDealtHands(ctx);

    if (ctx.observer) ctx.observer->OnCardsDealt(state);
    StartTurn(ctx, state.TurnOrder[1]);
}

void StartComputerTurn(GameContext& ctx, int side) {
    ctx.view.SetShown(BitBtn2, true);
    ctx.view.SetShown(Label4, false);
    FindCaptures(ctx.state, side);
    if (ctx.computerSeat) {
        CarryOutComputerPlay(ctx, side, ctx.computerSeat->ChoosePlay(ctx.state, side));
    } else {
        ComputerMove(ctx, side);
    }
}

void AdvanceTurn(GameContext& ctx) {
    MatchState& state = ctx.state;
    const TurnStep step = state.PassTurn();
    if (ctx.view.Draws()) {
        for (int slot = 1; slot <= kHandSlots; ++slot) ctx.view.SetHandSlotEnabled(slot, false);
    }

    if (step == TurnStep::NextTurn) {
        StartTurn(ctx, state.TurnOrder[state.TurnIndex]);
        return;
    }
    if (step == TurnStep::HandOver) {
        ctx.view.SetShown(BitBtn2, false);
        ctx.view.SetShown(Ultima, false);
        ctx.view.SetShown(BConta_Punti, true);
        return;
    }
    DealCards(ctx);
    state.TurnIndex = 1;
    state.DealTurn = 1;
}

void NextHand(GameContext& ctx) {
    MatchState& state = ctx.state;
    // The side that led the hand just scored deals the next one.
    const std::string& dealer =
        state.TurnOrder[1] == SidePlayer ? state.PlayerName : state.ComputerName;
    ComposeDealerMessage(state.DealerMessage, dealer, state.Language);
    ctx.host.ShowMessage(state.DealerMessage);
    StartHand(ctx);
    DealCards(ctx);
}

void NewMatchCommand(GameContext& ctx) {
    ctx.host.SetMatchMenus(true);
    ctx.host.RunDealerDraw();
    StartMatch(ctx);
}

void StopMatchCommand(GameContext& ctx) {
    if (ctx.host.AskQuestion(MessageText(MsgConfirmStop, ctx.state.Language)) != Answer::Yes) {
        return;
    }
    ctx.host.SetMatchMenus(false);
    ctx.view.SetShown(BConta_Punti, false);
    ctx.view.SetShown(BitBtn2, false);
    ctx.view.SetShown(Ultima, false);
    ctx.view.SetShown(LastTakePanel, false);
    ctx.view.SetShown(Label4, false);
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        ctx.view.SetShown(NameLabel(side), false);
        ctx.view.SetShown(PileImage(side), false);
    }
    ctx.view.LayoutSlots();
    ForgetTableMarks(ctx);
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        for (int slot = 1; slot <= kHandSlots; ++slot)
            ctx.view.SetShown(HandSlot(side, slot), false);
    }
    for (int k = 1; k <= kHandSlots; ++k) ctx.view.SetShown(HandMark(k), false);
    ctx.state.SelectedHandSlot = 0;
    ctx.view.Repaint();
}

}  // namespace trivo
