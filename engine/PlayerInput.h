// SPDX-License-Identifier: GPL-3.0-or-later
// The player's turn and what the mouse does on the player's cards, as the window's handlers
// hand it on: select a card (click), step through its captures (right or Ctrl click), play it
// (double click); and the OK button that lets the computer's shown move finish.
#pragma once

#include "engine/GameContext.h"

namespace trivo {

// The turn passes to the player: prompt, capture options, hand slots 1..CardsInHand enabled.
void StartPlayerTurn(GameContext& ctx);
// Marks the table cards of the n-th option of hand slot k and returns its option number.
int ShowOption(GameContext& ctx, int n, int k);
// Left click on the player's card k: select it and mark its current option.
void Image19Click(GameContext& ctx, int k);
// Button released over card k: with the right button or Ctrl, the selected card's next option.
void Image19MouseUp(GameContext& ctx, int k, bool rightButton, bool ctrlHeld);
// Double click on card k: play it with its selected option (or lay it), pass the turn.
void Image19DblClick(GameContext& ctx, int k);
// The player's play as the double click makes it: a capture with CaptureOptions entry
// play.Option, or a lay with 0; then the turn passes. Self-play's seats play through it.
void PlayerPlays(GameContext& ctx, SeatPlay play);
// Selects a play as the mouse would: a click on its card, then right clicks until the card's
// chosen capture is the play's option.
void SelectPlay(GameContext& ctx, SeatPlay play);
// OK button: finish the computer's move on display and pass the turn.
void BitBtn2Click(GameContext& ctx);

// True while the player may play: the hand is on and it is the player's turn.
bool IsPlayerTurn(const MatchState& state);

}  // namespace trivo
