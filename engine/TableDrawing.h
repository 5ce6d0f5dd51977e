// SPDX-License-Identifier: GPL-3.0-or-later
// What the table shows of the game, apart from the rules that decide it: the dealt hands and
// the table deal, the redraw after a play, the marks on the cards a capture takes and on the
// selected hand card, the sweep pictures, the capture's equation, and the clearing at the
// end of a hand and on Stop. The routines only call the view and keep ctx.display; each
// returns at once for a view that draws nothing, so a headless game pays neither the calls
// nor the loops that only redraw. That is the one place the headless game is skipped: self-play
// (trivo_bench BM_SelfPlayHands, seven alternated runs each, medians) took 417 us a pass of
// 20 matches so and 467 us without it; skipping also each single call the rules make on the
// view (a null check before every call) gave nothing more (457 us against 451 us so, in an
// earlier build).
#pragma once

#include "engine/GameContext.h"

namespace trivo {

// The deal's captions in the game's language.
void SetDealCaptions(GameContext& ctx);
// The computer's backs and the player's cards, all six shown; the player's not yet enabled.
void ShowDealtHands(GameContext& ctx);
// The table's first `cards` cards, on slots laid out afresh for the deck style.
void ShowTableDeal(GameContext& ctx, int cards);
// The player's hand slots 1..count take the mouse (the others stay as they are).
void EnablePlayerHand(GameContext& ctx, int count);
// No player hand slot takes the mouse.
void DisablePlayerHand(GameContext& ctx);
// After a play: the side's hand and the packed table (cards in slots 1..packed).
void RedrawAfterPlay(GameContext& ctx, int side, int packed);

// The frame around table slot `slot`, as a capture takes it.
void ShowTableMark(GameContext& ctx, int slot);
// Hides the table marks shown since they were last hidden.
void HideAllTableMarks(GameContext& ctx);
// After the view's LayoutSlots, which hides every mark itself.
void ForgetTableMarks(GameContext& ctx);
// The frame around the player's hand card k alone, 0 for none; k becomes the selected card.
void SelectHandCard(GameContext& ctx, int k);

// The computer's capture on display: its card face up, the cards it takes marked.
void ShowComputerCapture(GameContext& ctx, int slot, int card, const CaptureOption& taken);
// The sweep just counted: its sound, the side's pile and name, its sweep picture.
void ShowSweep(GameContext& ctx, int side, int card);
// The last-take panel with the equation of the capture of a card of rank `rank`.
void ShowEquation(GameContext& ctx, int rank, const CaptureOption& taken);

// The cards left on the table go from it.
void HideTableCards(GameContext& ctx);
// The hand scored: the last-take panel, the names, piles and sweep pictures go.
void ClearHandDisplay(GameContext& ctx);
// Stop: every button, notice and card of the match goes, and the table is laid out empty.
void ClearTableDisplay(GameContext& ctx);

}  // namespace trivo
