// SPDX-License-Identifier: GPL-3.0-or-later
// The expert: a determinised search over the cards a side cannot see. At its turn it deals
// the unseen cards (the other hand and the rest of the deck) at random many times, each way
// consistent with what the side has seen; plays every candidate forward in each such world
// to the end of the hand, both sides with a quick capture-first policy; and keeps the
// candidate with the best average result. Every candidate meets the same worlds, so the
// comparison between candidates is not swamped by the luck of the samples (perfect
// information Monte Carlo).
//
// The result of a hand is its points for and against, except that points which win or save
// the match count for more: reaching the target ahead is worth a bonus, the opponent's
// reaching it as much against.
//
// Fair by construction: the search sees a SeatView, which holds the side's own hand, the
// table, both piles (every card played this hand lies on the table or in a pile), the sweeps,
// the turn and the match score, and never the other hand or the order of the deck.
// Deterministic: the same view and seed give the same play.
#pragma once

#include <cstdint>

#include "engine/Seat.h"

namespace trivo {

struct SeatView {
    Position Seen;  // the other hand's slots and the dealt marks cleared
    int Side = SideComputer;
    int OtherHandCards = 0;  // how many cards the other side holds
    Slots<2> MatchScore{};
    int PointsToWin = 11;
};

// What `side` sees of the state at its turn.
SeatView SeeFrom(const MatchState& state, int side);

struct ExpertBudget {
    int Playouts = 1600;  // play-forwards per move, shared among the candidates
    int MinWorlds = 12;   // sampled deals per candidate, at least
};

// The expert's play among the view's legal plays (a lay has TakeCount 0).
Play ChooseExpertPlay(const SeatView& view, std::uint64_t seed, const ExpertBudget& budget = {});

// The flow's option number for a position's play, after the capture search for that hand:
// {slot, CaptureOptions number}, or {slot, 0} for a lay.
SeatPlay ToSeatPlay(const MatchState& state, const Play& play);

// The player's hint: the expert's play for the player's seat at the player's turn (after its
// capture search), the same for the same position.
SeatPlay ExpertHint(const MatchState& state);

// The seeds of the seats of a match dealt from seed N: N + kPlayerSeatSeed for the player's
// seat, N + kComputerSeatSeed for the computer's, in self-play and in the window alike, so a
// window match replays as self-play plays it.
inline constexpr std::uint64_t kPlayerSeatSeed = 1;
inline constexpr std::uint64_t kComputerSeatSeed = 2;

// The expert in any seat; each move takes the next seed of its own sequence.
class ExpertSeat final : public Seat {
  public:
    explicit ExpertSeat(std::uint64_t seed, ExpertBudget budget = {})
        : seed_(seed), budget_(budget) {}
    SeatPlay ChoosePlay(MatchState& state, int side) override;
    // Moves made: a stopped match's seat goes on from the same place in its sequence.
    std::uint64_t Moves() const { return moves_; }
    void SetMoves(std::uint64_t moves) { moves_ = moves; }

  private:
    std::uint64_t seed_;
    std::uint64_t moves_ = 0;
    ExpertBudget budget_;
};

}  // namespace trivo
