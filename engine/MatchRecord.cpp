// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/MatchRecord.h"

namespace trivo {

namespace {

// Builds the record of a match from the flow's events. OnTableDealt opens a hand, OnCardsDealt
// adds what each side was dealt, OnHandScored fills in the figures, and OnMatchDecided sets the
// result and reports the record. The recorder also keeps the sweep pictures and the computer's
// latest play for the table. Each handler does its own work first and then passes the event on.
constexpr int kAceRank = 1;

HandRecord& CurrentHand(MatchRecord& record) {
    if (record.Hands.empty()) record.Hands.emplace_back();
    return record.Hands.back();
}

}  // namespace

// Adds to what earlier deals left, so it must run once per deal: two aces in one deal and one in
// another give AcesDealt 3.
void RecordDeal(MatchRecord& record, const MatchState& state) {
    HandRecord& hand = CurrentHand(record);
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        for (int slot = 1; slot <= kHandSlots; ++slot) {
            const int card = state.Hands[side][slot];
            if (card == kSevenOfCoins) hand.Side[side].SevenDealt = true;
            // Slot value 0 holds no card, so it is ruled out before its rank is asked for.
            if (card != 0 && CardRank(card) == kAceRank) ++hand.Side[side].AcesDealt;
        }
    }
}

void RecordHandScore(MatchRecord& record, const HandTally& tally) {
    HandRecord& hand = CurrentHand(record);
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        HandFigures& figures = hand.Side[side];
        figures.Points = tally.HandPoints[side];
        figures.Cards = tally.CardCount[side];
        // Restarted before counting, so scoring a hand again gives the same figures; the dealt
        // fields are left alone.
        figures.Coins = 0;
        for (int code = 1; code <= kLastCoin; ++code)
            figures.Coins += tally.CoinHolder[code] == side ? 1 : 0;
        figures.Seven = tally.SevenHolder == side;
        figures.Prime = tally.PrimeTotal[side] > tally.PrimeTotal[OtherSide(side)];
        figures.Sweeps = tally.Sweeps[side];
        // Needs a tally from ScoreHand, as TallyHand alone leaves MatchTotal at 0.
        record.Score[side] = tally.MatchTotal[side];
    }
}

void MatchRecorder::OnMatchStarted(const MatchState& state) {
    record_.Hands.clear();
    record_.Score = {};
    // Stands until OnMatchDecided, so a match broken off needs no event of its own. Level,
    // DealNumber, Replayed and the network fields are not reset here.
    record_.Result = MatchResult::Abandoned;
    record_.EndedAt = 0;
    record_.Hinted = false;
    record_.Resumed = false;
    record_.Target = state.PointsToWin;
    record_.DeckStyle = state.DeckStyle;
    ChainedObserver::OnMatchStarted(state);
}

void MatchRecorder::OnTableDealt(const MatchState& state) {
    // A new hand starts with its table; a redealt table is still the same hand.
    if (static_cast<int>(record_.Hands.size()) <= state.HandCount) record_.Hands.emplace_back();
    sweeps_ = {};
    ChainedObserver::OnTableDealt(state);
}

void MatchRecorder::OnCardsDealt(const MatchState& state) {
    RecordDeal(record_, state);
    ChainedObserver::OnCardsDealt(state);
}

void MatchRecorder::OnCapture(const MatchState& state, int side, int card,
                              const CaptureOption& option, bool sweep) {
    if (sweep) {
        // The count before this sweep is added: as the table shows it, the fifth picture
        // keeps the latest from the fifth sweep on.
        const int n = state.SweepCount[side] + 1;
        sweeps_[side][n <= kSweepSlotsShown ? n : kSweepSlotsShown] = card;
    }
    if (side == SideComputer) {
        computerPlay_ = ShownPlay{card, false, {}};
        for (int k = 1; k <= option.TakeCount; ++k) {
            const int slot = option.TakeSlots[k];
            // The taken cards are read from the table, so this event must come while they still
            // lie in their slots.
            computerPlay_.Taken[slot] = state.TableCards[slot];
        }
    }
    ChainedObserver::OnCapture(state, side, card, option, sweep);
}

void MatchRecorder::OnDiscard(const MatchState& state, int side, int card) {
    if (side == SideComputer) computerPlay_ = ShownPlay{card, true, {}};
    ChainedObserver::OnDiscard(state, side, card);
}

void MatchRecorder::OnHandScored(const MatchState& state, const HandTally& tally) {
    RecordHandScore(record_, tally);
    ChainedObserver::OnHandScored(state, tally);
}

void MatchRecorder::OnMatchDecided(const MatchState& state) {
    // The outcomes 1, 2 and 3 match the MatchResult values, so the two must change together.
    record_.Result = static_cast<MatchResult>(state.MatchOutcome);
    if (decided_) decided_(record_);
    ChainedObserver::OnMatchDecided(state);
}

void MatchRecorder::OnHint(const MatchState& state) {
    record_.Hinted = true;
    ChainedObserver::OnHint(state);
}

}  // namespace trivo
