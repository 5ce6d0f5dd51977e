// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/HandReview.h"

#include <algorithm>
#include <memory>

#include "engine/HandScore.h"
#include "engine/RandomSource.h"

namespace trivo {

namespace {

// A seed from what the side sees at its turn, so the same turn is weighed the same way and
// cards it cannot see do not enter.
std::uint64_t ViewSeed(const SeatView& view) {
    // Each value is xored in and then multiplied, so the order of the mix calls is part of the
    // seed: the same cards in other slots give another one.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    auto mix = [&h](std::int64_t v) {
        h ^= static_cast<std::uint64_t>(v);
        h *= 0x100000001b3ULL;
    };
    const Position& p = view.Seen;
    for (int k = 1; k <= kHandSlots; ++k) mix(p.Hands[view.Side][k]);
    for (int i = 1; i <= p.TableExtent; ++i) mix(p.TableCards[i]);
    mix(p.SeenTotal);
    mix(p.DealNumber);
    mix(p.TurnIndex);
    // Packs both scores into one value, distinct as long as the player's score stays below 64: 3
    // and 5 give 3 * 64 + 5 = 197.
    mix(view.MatchScore[SideComputer] * 64 + view.MatchScore[SidePlayer]);
    return SplitMix64(h).Next();
}

// The legal play of the side to move that makes the recorded play, or -1.
int FindPlay(const Position& position, const PlayList& plays, const RecordedPlay& made) {
    const int side = position.SideToMove();
    for (int i = 0; i < plays.Count; ++i) {
        const Play& play = plays[i];
        if (position.Hands[side][play.HandSlot] != made.Card) continue;
        // The cards taken are compared as a set, one bit per card code, so slot order does not
        // matter: codes 3 and 10 give 8 + 1024 = 1032. A lay takes nothing and matches a record
        // whose Taken is 0. Codes must stay below 64.
        std::uint64_t taken = 0;
        for (int k = 1; k <= play.TakeCount; ++k) {
            taken |= std::uint64_t{1} << position.TableCards[play.TakeSlots[k]];
        }
        if (taken == made.Taken) return i;
    }
    return -1;
}

// Reads the hand and the table as they stand before the play, so it has to run before the position
// is advanced.
RecordedPlay Describe(const Position& position, const Play& play) {
    RecordedPlay out;
    out.Side = position.SideToMove();
    out.Card = position.Hands[out.Side][play.HandSlot];
    for (int k = 1; k <= play.TakeCount; ++k) {
        out.Taken |= std::uint64_t{1} << position.TableCards[play.TakeSlots[k]];
    }
    // Clearing the whole table counts as a sweep except on the last play of the hand: taking 3 of
    // 3 cards is one, 3 of 4 is not.
    out.Sweep = play.TakeCount > 0 && play.TakeCount == position.CountTable() &&
                !position.IsLastPlayOfHand();
    return out;
}

// Plays a position on by one play; deals the next recorded deal when one is due. False when
// the hand is over (or the record runs out of deals).
bool Advance(Position& position, const Play& play,
             const std::vector<std::array<std::int32_t, kDealSize>>& deals, std::size_t& next) {
    // Apply changes the caller's position even when the hand ends here; next moves on only when a
    // deal is handed out.
    const TurnStep step = position.Apply(play);
    if (step == TurnStep::HandOver) return false;
    if (step == TurnStep::NewDeal) {
        if (next >= deals.size()) return false;
        position.ReceiveDeal(deals[next++]);
    }
    return true;
}

// Works on its own copy, so the caller's position keeps its table. The cards left there must go to
// the last capturer before the tally, or they would count for nobody.
Slots<2> PointsOf(Position position) {
    position.GiveTableToLastCapturer();
    const HandTally tally = TallyHand(position);
    return {0, tally.HandPoints[SideComputer], tally.HandPoints[SidePlayer]};
}

}  // namespace

void HandRecorder::OnMatchStarted(const MatchState& state) {
    hands_.clear();
    current_ = {};
    ChainedObserver::OnMatchStarted(state);
}

void HandRecorder::OnCardsDealt(const MatchState& state) {
    // The first deal of a hand starts a fresh record, dropping whatever an unfinished hand left
    // behind; later deals only add their cards to it.
    if (state.DealNumber == 0) {
        current_ = {};
        current_.Start = state;
        current_.MatchScore = state.MatchScore;
        current_.PointsToWin = state.PointsToWin;
        current_.HandNumber = state.HandCount + 1;
    } else {
        std::array<std::int32_t, kDealSize> cards{};
        // Hand slots count from 1 and the flat list from 0, the computer's cards first: its slot 2
        // goes to cards[1], the player's slot 2 to cards[kHandSlots + 1].
        for (int k = 0; k < kHandSlots; ++k) {
            cards[k] = state.Hands[SideComputer][k + 1];
            cards[kHandSlots + k] = state.Hands[SidePlayer][k + 1];
        }
        current_.LaterDeals.push_back(cards);
    }
    ChainedObserver::OnCardsDealt(state);
}

void HandRecorder::OnCapture(const MatchState& state, int side, int card,
                             const CaptureOption& option, bool sweep) {
    RecordedPlay play{side, card, 0, sweep};
    // The option names table slots, not cards, so the event must arrive while the taken cards
    // still lie in them.
    for (int k = 1; k <= option.TakeCount; ++k) {
        play.Taken |= std::uint64_t{1} << state.TableCards[option.TakeSlots[k]];
    }
    current_.Plays.push_back(play);
    ChainedObserver::OnCapture(state, side, card, option, sweep);
}

void HandRecorder::OnDiscard(const MatchState& state, int side, int card) {
    current_.Plays.push_back({side, card, 0, false});
    ChainedObserver::OnDiscard(state, side, card);
}

void HandRecorder::OnHandScored(const MatchState& state, const HandTally& tally) {
    const bool recorded = !current_.Plays.empty();
    if (recorded) {
        current_.Complete = true;
        hands_.push_back(std::move(current_));
        // A moved-from record has no defined contents, so it is reset before anything else is
        // recorded.
        current_ = {};
    }
    ChainedObserver::OnHandScored(state, tally);
    // Runs last, when the hand is already in hands_ and the later observers have had the event.
    if (recorded && AfterHand) AfterHand(hands_.back());
}

const char* MarkText(ReviewMark mark) {
    switch (mark) {
        case ReviewMark::None:
            return "";
        case ReviewMark::Inaccuracy:
            return "?!";
        case ReviewMark::Mistake:
            return "?";
        case ReviewMark::Blunder:
            return "??";
    }
    return "";
}

ReviewMark MarkFor(double loss) {
    // Tested from the heaviest mark down; a loss exactly on a threshold gets that mark.
    if (loss >= kBlunderLoss) return ReviewMark::Blunder;
    if (loss >= kMistakeLoss) return ReviewMark::Mistake;
    if (loss >= kInaccuracyLoss) return ReviewMark::Inaccuracy;
    return ReviewMark::None;
}

double Accuracy(const std::vector<HandReview>& reviews) {
    double loss = 0.0, spread = 0.0;
    for (const HandReview& review : reviews) {
        loss += review.TotalLoss;
        spread += review.TotalSpread;
    }
    // The sums are divided, not each hand's ratio averaged, so turns with more at stake weigh
    // more: losses 0.5 and 1.5 on spreads 2 and 6 give 100 * (1 - 2/8) = 75. With no spread at all
    // nothing could be lost, hence 100.
    return spread > 0.0 ? 100.0 * (1.0 - loss / spread) : 100.0;
}

TurnWeights WeighTurn(const SeatView& view, const ExpertBudget& budget) {
    // The search's lists are large; one per thread, made at its first review.
    thread_local std::unique_ptr<PlayList> plays;
    thread_local std::unique_ptr<std::array<double, kMostPlays>> worth;
    if (!plays) {
        plays = std::make_unique<PlayList>();
        worth = std::make_unique<std::array<double, kMostPlays>>();
    }
    TurnWeights out;
    WeighPlays(view, ViewSeed(view), budget, *plays, *worth);
    out.Choices = plays->Count;
    // Only the first Count entries belong to this turn; the rest of the reused array may be left
    // from an earlier one.
    out.Worth.assign(worth->begin(), worth->begin() + plays->Count);
    // The first of equals, as the expert keeps it.
    out.Preferred =
        static_cast<int>(std::max_element(out.Worth.begin(), out.Worth.end()) - out.Worth.begin());
    return out;
}

HandReview ReviewHand(const HandReplay& record, int side, const ReviewBudget& budget,
                      const ReviewProgress& progress) {
    HandReview review;
    review.Side = side;
    // One step for each play of the side plus one for the luck line: 18 plays make 19 steps.
    int total = 1;  // the luck line
    for (const RecordedPlay& made : record.Plays) total += made.Side == side ? 1 : 0;
    int done = 0;
    auto step = [&] {
        ++done;
        if (progress && !progress(done, total)) review.Cancelled = true;
        return !review.Cancelled;
    };

    auto plays = std::make_unique<PlayList>();
    Position position = record.Start;
    std::size_t nextDeal = 0;
    for (const RecordedPlay& made : record.Plays) {
        position.LegalPlays(*plays);
        const int index = FindPlay(position, *plays, made);
        if (index < 0) break;  // a record that does not follow the rules ends the review
        ReviewedPlay row;
        row.Made = made;
        if (made.Side == side) {
            row.Choices = plays->Count;
            // A forced play is not searched: it stays unweighed and adds nothing to the totals,
            // but still counts as a step.
            if (plays->Count > 1) {
                const SeatView view =
                    SeeFrom(position, side, record.MatchScore, record.PointsToWin);
                const TurnWeights weights = WeighTurn(view, budget.Search);
                const double best = weights.Worth[weights.Preferred];
                const double worst = *std::min_element(weights.Worth.begin(), weights.Worth.end());
                row.Weighed = true;
                row.Preferred = Describe(position, (*plays)[weights.Preferred]);
                // The index found in this list is used on the search's list too, so both must hold
                // the legal plays in the same order. With worths 2.0, 1.2 and 0.5 and the second
                // play made, the loss is 0.8 and the spread 1.5.
                row.Loss = best - weights.Worth[index];
                row.Spread = best - worst;
                row.Mark = MarkFor(row.Loss);
                review.TotalLoss += row.Loss;
                review.TotalSpread += row.Spread;
            }
        }
        review.Plays.push_back(row);
        // A cancelled review returns with the rows so far, this one included, and without points.
        if (made.Side == side && !step()) return review;
        if (!Advance(position, (*plays)[index], record.LaterDeals, nextDeal)) break;
    }
    review.Points = PointsOf(position);

    // The luck line: the same deal with the expert in both seats, each seeing its own view.
    Position luck = record.Start;
    // The second replay gets the same later deals from the first one on, whatever cards its own
    // plays have left on the table.
    nextDeal = 0;
    for (std::uint64_t turn = 0;; ++turn) {
        const int mover = luck.SideToMove();
        const SeatView view = SeeFrom(luck, mover, record.MatchScore, record.PointsToWin);
        const Play play = ChooseExpertPlay(view, ViewSeed(view) + turn);
        if (!Advance(luck, play, record.LaterDeals, nextDeal)) break;
    }
    review.ExpertPoints = PointsOf(luck);
    step();
    return review;
}

}  // namespace trivo
