// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Play.h"

#include "engine/ComputerPlayer.h"
#include "engine/Dealing.h"
#include "engine/TableDrawing.h"

namespace trivo {

void ExecuteCapture(GameContext& ctx, int side, int option, int slot) {
    MatchState& state = ctx.state;
    const CaptureOption taken = state.Option(option);
    const int card = state.Hands[side][slot];

    if (ctx.observer) ctx.observer->OnCapture(state, side, card, taken, state.SweepPending);

    if (side == SideComputer) ShowComputerCapture(ctx, slot, card, taken);

    const bool sweep = state.SweepPending;
    state.TakeCards(side, slot, taken, sweep);
    if (sweep) ShowSweep(ctx, side, card);

    // Once for the played card and all it took: a weight is switched off when a pile grows
    // past a threshold, piles only grow, and nothing reads the weights during the capture,
    // so this leaves them as a check after every card would.
    UpdateWeights(state);

    ShowEquation(ctx, CardRank(card), taken);
}

void CaptureBySweepRule(GameContext& ctx, int side, int option, int slot) {
    ctx.state.SweepPending = ctx.state.IsSweep(ctx.state.Option(option));
    ExecuteCapture(ctx, side, option, slot);
}

void DiscardToTable(GameContext& ctx, int side, int slot) {
    MatchState& state = ctx.state;
    const int card = state.Hands[side][slot];
    if (ctx.observer) ctx.observer->OnDiscard(state, side, card);
    state.LayCard(side, slot);
}

void FinishPlay(GameContext& ctx, int side) {
    const int packed = ctx.state.CloseUp(side);
    RedrawAfterPlay(ctx, side, packed);
    HideAllTableMarks(ctx);
    SelectHandCard(ctx, 0);
    AdvanceTurn(ctx);
}

void SweepUpTable(GameContext& ctx) {
    MatchState& state = ctx.state;
    if (ctx.observer) ctx.observer->OnSweepUp(state);
    HideTableCards(ctx);
    state.GiveTableToLastCapturer();
}

}  // namespace trivo
