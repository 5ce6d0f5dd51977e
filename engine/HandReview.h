// SPDX-License-Identifier: GPL-3.0-or-later
// The review of a hand: every play in order, both sides, and for each play of the reviewed
// side the expert's preferred play and the points the side's own choice was expected to
// lose. Each loss is weighed from that side's view at that turn only (its hand, the table,
// the piles and the public plays), as the hint is, so nothing the side could not know
// colours it; the search has a larger budget than a move's and a seed taken from that view,
// so the same hand always gives the same review. Once the hand is over every card has been
// seen, so the luck line plays the whole deal again with the expert in both seats.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ExpertPlayer.h"
#include "engine/GameContext.h"

namespace trivo {

// One play as the table saw it: the card, the cards it took (a bit per card code), a sweep.
struct RecordedPlay {
    int Side = 0;
    int Card = 0;
    std::uint64_t Taken = 0;
    bool Sweep = false;
};

// What a hand needs to be played again: the position before its first play (the table and
// the first deal), the later deals, the plays, and the match around it.
struct HandReplay {
    Position Start;
    std::vector<std::array<std::int32_t, kDealSize>> LaterDeals;
    std::vector<RecordedPlay> Plays;
    Slots<2> MatchScore{};  // before the hand
    int PointsToWin = 11;
    int HandNumber = 0;  // 1 for the match's first hand
    bool Complete = false;
};

// Keeps the record of each hand of the current match as the flow plays it, passing every
// event on to the observer it stands in front of.
class HandRecorder final : public ChainedObserver {
  public:
    explicit HandRecorder(PlayObserver* next = nullptr) : ChainedObserver(next) {}
    // The hands of this match that were played to their score, oldest first.
    const std::vector<HandReplay>& Hands() const { return hands_; }
    // Called once a hand's record is complete, after the observer behind has been told.
    std::function<void(const HandReplay&)> AfterHand;

    void OnMatchStarted(const MatchState& state) override;
    void OnCardsDealt(const MatchState& state) override;
    void OnCapture(const MatchState& state, int side, int card, const CaptureOption& option,
                   bool sweep) override;
    void OnDiscard(const MatchState& state, int side, int card) override;
    void OnHandScored(const MatchState& state, const HandTally& tally) override;

  private:
    HandReplay current_;
    std::vector<HandReplay> hands_;
};

// How a reviewed play is marked: by the points it was expected to lose.
enum class ReviewMark { None, Inaccuracy, Mistake, Blunder };  // "", "?!", "?", "??"
const char* MarkText(ReviewMark mark);
// The losses at which the marks begin (points of the hand).
inline constexpr double kInaccuracyLoss = 0.3;
inline constexpr double kMistakeLoss = 0.8;
inline constexpr double kBlunderLoss = 2.0;
ReviewMark MarkFor(double loss);

struct ReviewedPlay {
    RecordedPlay Made;
    // For the reviewed side's plays with more than one legal play.
    bool Weighed = false;
    int Choices = 0;  // legal plays at that turn
    RecordedPlay Preferred;
    double Loss = 0.0;    // expected points lost against the preferred play, 0 or more
    double Spread = 0.0;  // the best play's worth less the worst's
    ReviewMark Mark = ReviewMark::None;
};

struct HandReview {
    int Side = SidePlayer;
    std::vector<ReviewedPlay> Plays;
    double TotalLoss = 0.0;
    double TotalSpread = 0.0;
    Slots<2> Points{};        // what each side made in the hand
    Slots<2> ExpertPoints{};  // what each side makes of the same deal, the expert in both seats
    bool Cancelled = false;
};

// The accuracy of reviewed hands: the share (0..100) of what the side's choices could gain
// or lose between the best and the worst play that its choices kept. 100 with no choice.
double Accuracy(const std::vector<HandReview>& reviews);

// Ten times a move's play-outs and eight times its fewest worlds: a hand's review stays
// within a second or so on one core, and a turn's losses move little between seeds.
struct ReviewBudget {
    ExpertBudget Search{16000, 96};
};

// Called after each step (done of total); returning false cancels the review.
using ReviewProgress = std::function<bool(int done, int total)>;

// The review of a complete hand for `side`. With a progress that returns false, the review
// stops at once and comes back with Cancelled set.
HandReview ReviewHand(const HandReplay& record, int side, const ReviewBudget& budget = {},
                      const ReviewProgress& progress = {});

// The weighing of one turn, from the view alone: the legal plays, the expert's preferred one
// and each play's loss against it. The same view gives the same figures.
struct TurnWeights {
    int Choices = 0;
    int Preferred = 0;  // index into the view's LegalPlays
    std::vector<double> Worth;
};
TurnWeights WeighTurn(const SeatView& view, const ExpertBudget& budget);

}  // namespace trivo
