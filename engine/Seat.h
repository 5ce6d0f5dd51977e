// SPDX-License-Identifier: GPL-3.0-or-later
// The seats at the table. Every kind of player (the window's player, the computer player,
// the seeded random player of self-play, the expert) answers one question at its side's
// turn, right after the capture search for its hand: which play?
#pragma once

#include <cstdint>

#include "engine/Type_Var.h"

namespace trivo {

// A hand slot 1..CardsInHand and the CaptureOptions number to capture with, or 0 to lay the
// card (only for a card without captures).
struct SeatPlay {
    int Slot = 0;
    int Option = 0;
};

class Seat {
  public:
    virtual ~Seat() = default;
    // The play of `side`. The state is the flow's: a seat reads its own side's share of it
    // and the open cards; a seat that searches takes a SeatView and nothing else.
    // A seat whose play comes later (another person's, over the network) answers Slot 0 and
    // gives the play to PlayDeferredSeat when it has it.
    virtual SeatPlay ChoosePlay(MatchState& state, int side) = 0;
    // Moves made, for a seat whose moves follow a seeded sequence: a stopped match's seat goes
    // on from the same place in it. 0 and nothing to set for a seat without one.
    virtual std::uint64_t Moves() const { return 0; }
    virtual void SetMoves(std::uint64_t) {}
};

}  // namespace trivo
