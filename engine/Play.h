// SPDX-License-Identifier: GPL-3.0-or-later
// Carrying out a play: a capture or a card laid on the table, then the closing-up and redraw
// that pass the turn; and the sweep-up of the table at the end of a hand.
#pragma once

#include "engine/GameContext.h"

namespace trivo {

// Captures with option number `option` (1..OptionCount) the card in hand slot `slot`.
// Counts a sweep when SweepPending is set. Neither redraws the table nor passes the turn.
void ExecuteCapture(GameContext& ctx, int side, int option, int slot);
// The same, with the sweep decided by the rule: the capture takes the whole table and is not
// the hand's last play.
void CaptureBySweepRule(GameContext& ctx, int side, int option, int slot);
// Lays the card of hand slot `slot` on the table as its last card.
void DiscardToTable(GameContext& ctx, int side, int slot);
// Closes up the hand, packs and redraws the table, hides the marks, passes the turn.
void FinishPlay(GameContext& ctx, int side);
// End of hand: the cards left on the table go to LastCapturer's pile.
void SweepUpTable(GameContext& ctx);

}  // namespace trivo
