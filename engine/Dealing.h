// SPDX-License-Identifier: GPL-3.0-or-later
// Dealing and the turn cycle: a match, its hands, the six deals of a hand and the passing of
// the turn; and the core of the New and Stop commands.
#pragma once

#include "engine/GameContext.h"

namespace trivo {

// Next card for the table (kToTable) or a side: a random one not yet dealt in this hand, or
// the card source's; marks it dealt.
int DrawCard(GameContext& ctx, int to);
// Clears the match, sets TurnOrder from Dealer, deals the first hand.
void StartMatch(GameContext& ctx);
// Swaps the lead, clears the hand, lays four table cards (again while three are of rank 10).
void StartHand(GameContext& ctx);
// Three cards to each side, computer first; starts the deal's first turn.
void DealCards(GameContext& ctx);
// After every play: passes the turn, deals again, or ends the hand at the score button.
void AdvanceTurn(GameContext& ctx);
// Announces the next dealer, then deals the next hand.
void NextHand(GameContext& ctx);
// The computer's turn: OK button, capture search, the move itself.
void StartComputerTurn(GameContext& ctx, int side);
// The play of a seat that answered later (see Seat::ChoosePlay), carried out as the
// computer's; the OK button then continues as after the computer's own move.
void PlayDeferredSeat(GameContext& ctx, int side, SeatPlay play);
// Deals the step now, or, when the card source is not ready, leaves it to the source.
void DealWhenReady(GameContext& ctx, DealStep step);
// The step's dealing itself: a new hand's table and first deal, or the next deal.
void ContinueDeal(GameContext& ctx, DealStep step);

// Menu New: match menus, the dealer draw, a new match.
void NewMatchCommand(GameContext& ctx);
// Menu Stop: after a Yes, abandons the hand and clears the table view; scores stay.
void StopMatchCommand(GameContext& ctx);

}  // namespace trivo
