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

#include <array>
#include <cstdint>

#include "engine/RandomSource.h"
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
// The same for a position at `side`'s turn, with the match around it.
SeatView SeeFrom(const Position& position, int side, const Slots<2>& matchScore, int pointsToWin);

struct ExpertBudget {
    int Playouts = 1600;  // play-forwards per move, shared among the candidates
    int MinWorlds = 12;   // sampled deals per candidate, at least
};

// The expert's play among the view's legal plays (a lay has TakeCount 0).
Play ChooseExpertPlay(const SeatView& view, std::uint64_t seed, const ExpertBudget& budget = {});

// How the master takes the other side to play: each of its legal plays scored by the quick
// capture-first policy, chosen by a softmax of the scores at this temperature (in the
// policy's points), and any play at least this likely whatever the scores.
struct OpponentModel {
    double Temperature = 12.0;
    double Floor = 0.02;
    // Or the expert's own preferences, softened: the side's earlier position of the deal
    // searched with a small budget for each of its possible hands (at most Hypotheses of
    // them), and the play it made taken by a softmax of the candidates' worths at
    // SearchTemperature points.
    bool Searched = false;
    double SearchTemperature = 0.25;
    int Hypotheses = 32;
    ExpertBudget ModelBudget{48, 4};
};

// The master: the expert's search, its worlds drawn by how likely each hand of the other side
// makes that side's plays of this deal under the model (public plays only, as the view).
Play ChooseMasterPlay(const SeatView& view, std::uint64_t seed, const ExpertBudget& budget = {},
                      const OpponentModel& model = {});

// How likely the other side's plays of this deal are, under the model, if the cards it holds
// are `hand` (view.OtherHandCards of them, 0-padded); 1 where its plays say nothing.
double OtherHandLikelihood(const SeatView& view, const std::array<int, 2>& hand,
                           const OpponentModel& model = {}, std::uint64_t seed = 1);

// The public position as it stood before play k (0-based) of the deal being played, as the
// view shows the plays since: every hand empty, the table's cards in order of code.
Position PublicPositionBefore(const SeatView& view, int k);

// The expert's search with every candidate's average worth kept: fills `plays` with the
// view's legal plays and meanWorth[i] with the worth of plays[i] (points of the hand for the
// side, the match bonus included); returns the number of worlds each was played in.
int WeighPlays(const SeatView& view, std::uint64_t seed, const ExpertBudget& budget,
               PlayList& plays, std::array<double, kMostPlays>& meanWorth);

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

// A seat whose moves each take the next seed of its own sequence, seed + 0, seed + 1, ...
class SequencedSeat : public Seat {
  public:
    explicit SequencedSeat(std::uint64_t seed) : seed_(seed) {}
    // Moves made: a stopped match's seat goes on from the same place in its sequence.
    std::uint64_t Moves() const override { return moves_; }
    void SetMoves(std::uint64_t moves) override { moves_ = moves; }

  protected:
    // The random numbers of the next move.
    SplitMix64 NextMove() { return SplitMix64(seed_ + moves_++); }

  private:
    std::uint64_t seed_;
    std::uint64_t moves_ = 0;
};

// The expert in any seat.
class ExpertSeat final : public SequencedSeat {
  public:
    explicit ExpertSeat(std::uint64_t seed, ExpertBudget budget = {})
        : SequencedSeat(seed), budget_(budget) {}
    SeatPlay ChoosePlay(MatchState& state, int side) override;

  private:
    ExpertBudget budget_;
};

// The master in any seat, seeded as the expert's seat is.
class MasterSeat final : public SequencedSeat {
  public:
    explicit MasterSeat(std::uint64_t seed, ExpertBudget budget = {}, OpponentModel model = {})
        : SequencedSeat(seed), budget_(budget), model_(model) {}
    SeatPlay ChoosePlay(MatchState& state, int side) override;

  private:
    ExpertBudget budget_;
    OpponentModel model_;
};

}  // namespace trivo
