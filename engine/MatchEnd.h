// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a hand and of a match: the score button's flow and the match outcome.
#pragma once

#include "engine/GameContext.h"

namespace trivo {

// Sets MatchOutcome from MatchScore and PointsToWin (0 undecided, 1/2 the winner, 3 tie).
void DecideMatchOutcome(MatchState& state);
// The score button: sweep up, score, show the hand score, decide the match and go on with
// the next hand, a new match after the dealer draw, or the farewell and the end.
void BConta_PuntiClick(GameContext& ctx);
// The score button's work once the hand score has been shown: the outcome, its question, and
// the next hand, the next match or the end. A resumed match that stopped there goes on here.
void ContinueAfterHandScore(GameContext& ctx);

}  // namespace trivo
