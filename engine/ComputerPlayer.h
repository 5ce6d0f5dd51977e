// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player: weighs its captures, checks the best five against the chance of
// leaving the player a sweep, and otherwise lays down a card that cannot capture anyway.
// Deterministic; it sees its hand, the table, the seen-card counts and the capture piles.
#pragma once

#include "engine/GameContext.h"
#include "engine/Seat.h"

namespace trivo {

inline constexpr double kInitialCoinWeight = 0.1667;
inline constexpr double kInitialCardCountWeight = 0.0476;
inline constexpr double kInitialSevenWeight = 0.175;
inline constexpr double kInitialSixWeight = 0.05;
inline constexpr double kInitialFiveWeight = 0.025;
inline constexpr double kSevenOfCoinsBonus = 1.0;
inline constexpr double kSweepBonus = 9999.0;

// Chooses and carries out the computer's play right after FindCaptures for its hand.
void ComputerMove(GameContext& ctx, int side);
// The play ComputerMove makes for `side` (either side: the other is the opponent), without
// carrying it out; sets KeepSlots as the move does.
SeatPlay ChooseComputerPlay(MatchState& state, int side);
// Carries out another seat's play for the computer's side as ComputerMove carries out its
// own: a capture with its sweep decided by the rule, or a lay shown face up first.
void CarryOutComputerPlay(GameContext& ctx, int side, SeatPlay play);
// The computer player in any seat.
class StandardSeat final : public Seat {
  public:
    SeatPlay ChoosePlay(MatchState& state, int side) override {
        return ChooseComputerPlay(state, side);
    }
};
// Index 1..count of the candidate to lay down; candidates are card codes in hand-slot order.
// `side` is the side laying down (the computer unless told).
int ChooseDiscard(const MatchState& state, const int* candidates, int count,
                  int side = SideComputer);
// Expected number of cards of `rank` the player (the computer's opponent; with `side`, that
// side's opponent) holds at his next play.
double SweepRisk(const MatchState& state, int rank, int own1, int own2, int own3);
double SweepRisk(const MatchState& state, int side, int rank, int own1, int own2, int own3);
// Switches off the coin and card-count weights once their category is decided.
void UpdateWeights(MatchState& state);
void ResetWeights(MatchState& state);

}  // namespace trivo
