// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/PlayerInput.h"

#include "engine/CaptureSearch.h"
#include "engine/Play.h"
#include "engine/TableDrawing.h"

namespace trivo {

namespace {

// Only the player's own cards, during the player's turn, take input.
bool IsHandSlot(const MatchState& state, int k) {
    // Hand slots count from 1, so 0, which FinishPlay passes to SelectHandCard, never passes as a
    // card.
    return IsPlayerTurn(state) && k >= 1 && k <= state.CardsInHand;
}

}  // namespace

bool IsPlayerTurn(const MatchState& state) { return state.IsTurnOf(SidePlayer); }

void StartPlayerTurn(GameContext& ctx) {
    MatchState& state = ctx.state;
    ctx.view.SetShown(BitBtn2, false);
    ctx.view.SetShown(Label4, true);
    // Both arrays must be cleared first: the loop below only adds to the counts, and a cursor of 0
    // marks a card not yet clicked this turn.
    state.OptionsPerCard.fill(0);
    state.OptionCursor.fill(0);
    FindCaptures(state, SidePlayer);
    // Tallies the options by hand slot: if options 1 and 2 belong to slot 1 and option 3 to slot
    // 3, the counts are 2 and 1, and slot 2 stays at 0, a card that can only be laid.
    for (int n = 1; n <= state.OptionCount; ++n) ++state.OptionsPerCard[state.Option(n).HandSlot];
    EnablePlayerHand(ctx, state.CardsInHand);
}

// Here n counts within one card, while the result is the number in the whole option list, the one
// ExecuteCapture takes. Marks are only added, so callers hide the old ones first.
int ShowOption(GameContext& ctx, int n, int k) {
    const int number = ctx.state.OptionOfCard(k, n);
    if (number == 0) return 0;  // n out of range: nothing marked
    const CaptureOption& option = ctx.state.Option(number);
    for (int t = 1; t <= option.TakeCount; ++t) ShowTableMark(ctx, option.TakeSlots[t]);
    return number;
}

void Image19Click(GameContext& ctx, int k) {
    MatchState& state = ctx.state;
    if (!IsHandSlot(state, k)) return;
    HideAllTableMarks(ctx);
    SelectHandCard(ctx, k);
    ctx.view.SetShown(Label4, false);
    // Only the first click sets the cursor; coming back to a card later in the turn shows the
    // option it was left on.
    if (state.OptionCursor[k] == 0) state.OptionCursor[k] = 1;
    if (state.OptionsPerCard[k] == 0) {
        // SelectedOption keeps its old value here, so it may be read only together with this flag
        // or a non-zero option count.
        state.CaptureSelected = false;
    } else {
        state.CaptureSelected = true;
        state.SelectedOption = ShowOption(ctx, state.OptionCursor[k], k);
    }
}

void Image19MouseUp(GameContext& ctx, int k, bool rightButton, bool ctrlHeld) {
    MatchState& state = ctx.state;
    if (!rightButton && !ctrlHeld) return;
    if (!IsHandSlot(state, k) || ctx.display.SelectedHandSlot != k) return;
    HideAllTableMarks(ctx);
    if (state.OptionsPerCard[k] == 0) {
        state.CaptureSelected = false;
        return;
    }
    state.CaptureSelected = true;
    // Steps before it compares, so three options go 1, 2, 3, 1 and a single one stays at 1.
    if (++state.OptionCursor[k] > state.OptionsPerCard[k]) state.OptionCursor[k] = 1;
    state.SelectedOption = ShowOption(ctx, state.OptionCursor[k], k);
}

void Image19DblClick(GameContext& ctx, int k) {
    MatchState& state = ctx.state;
    // The selection belongs to the card the double click's first click selected.
    if (!IsHandSlot(state, k) || ctx.display.SelectedHandSlot != k) return;
    PlayerPlays(ctx, {k, state.CaptureSelected ? state.SelectedOption : 0});
}

void PlayerPlays(GameContext& ctx, SeatPlay play) {
    ctx.view.SetShown(BitBtn2, true);
    ctx.host.PlaySoundFile(kCardSound);
    if (play.Option != 0) {
        CaptureBySweepRule(ctx, SidePlayer, play.Option, play.Slot);
    } else {
        DiscardToTable(ctx, SidePlayer, play.Slot);
    }
    // Must come last: closing up the hand moves cards, and play.Slot refers to the hand before
    // that.
    FinishPlay(ctx, SidePlayer);
}

void SelectPlay(GameContext& ctx, SeatPlay play) {
    const MatchState& state = ctx.state;
    const int k = play.Slot;
    Image19Click(ctx, k);
    if (play.Option == 0 || ctx.display.SelectedHandSlot != k) return;
    // One full round at most, so the loop ends even if the option is not this card's. With options
    // 4, 5 and 6, standing on 5 and wanting 4, it takes two steps.
    for (int step = 0; step < state.OptionsPerCard[k] && state.SelectedOption != play.Option;
         ++step) {
        Image19MouseUp(ctx, k, true, false);
    }
}

void BitBtn2Click(GameContext& ctx) {
    MatchState& state = ctx.state;
    // The button shows only while the computer's move waits; anything else is a stray press.
    if (!state.IsTurnOf(SideComputer) || ctx.awaitingSeat) return;
    ctx.host.PlaySoundFile(kCardSound);
    FinishPlay(ctx, SideComputer);
}

}  // namespace trivo
