// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/HandScore.h"

namespace trivo {

namespace {

// Turns the piles of a finished hand into points and adds them to the match. TallyHand reads the
// position and changes nothing; ScoreHand calls it, then raises the match score, the hand count
// and the history, so each call counts one more hand. A point each goes for more cards, more
// coins, the seven of coins and the better prime, and one for each sweep.
constexpr std::array<int, 11> kPrimeValue = {0, 16, 12, 13, 14, 15, 18, 21, 10, 10, 10};
constexpr int kSuits = 4;
constexpr int kCardsTie = 20;
constexpr int kCoinsTie = 5;

// Best prime card of each suit (the first of equal values, so of 8, 9, 10 the 8).
void ScorePrime(const Flags<kCardCount>& pile, std::array<std::int32_t, 5>& primeCard,
                std::int32_t& primeTotal) {
    primeTotal = 0;
    for (int suit = 1; suit <= kSuits; ++suit) {
        int best = 0;
        int bestCode = 0;
        for (int rank = 1; rank <= 10; ++rank) {
            // Codes run in blocks of ten per suit: suit 3, rank 7 is (3 - 1) * 10 + 7 = 27.
            const int code = (suit - 1) * 10 + rank;
            if (pile[code] && kPrimeValue[rank] > best) {
                best = kPrimeValue[rank];
                bestCode = code;
            }
        }
        // A suit missing from the pile stores card 0 and adds nothing, but the other suits still
        // count: a 7, a 6 and an ace in three suits make 21 + 18 + 16 = 55.
        primeCard[suit] = bestCode;
        primeTotal += best;
    }
}

}  // namespace

int PrimeValue(int rank) { return rank >= 1 && rank <= 10 ? kPrimeValue[rank] : 0; }

HandTally TallyHand(const Position& state) {
    HandTally tally;
    auto& points = tally.HandPoints;
    const auto& computerPile = state.CapturedFlags[SideComputer];

    // Each card lies in exactly one pile, so the player's figures are the complements.
    int cards = 0;
    for (int code = 1; code <= kCardCount; ++code) cards += computerPile[code];
    tally.CardCount[SideComputer] = cards;
    tally.CardCount[SidePlayer] = kCardCount - cards;
    // A 20-20 split gives nobody the point; 19 for the computer means 21 for the player.
    if (cards < kCardsTie) ++points[SidePlayer];
    if (cards > kCardsTie) ++points[SideComputer];

    int coins = 0;
    for (int code = 1; code <= kLastCoin; ++code) {
        coins += computerPile[code];
        tally.CoinHolder[code] = computerPile[code] ? SideComputer : SidePlayer;
    }
    if (coins < kCoinsTie) ++points[SidePlayer];
    if (coins > kCoinsTie) ++points[SideComputer];

    tally.SevenHolder = computerPile[kSevenOfCoins] ? SideComputer : SidePlayer;
    ++points[tally.SevenHolder];

    for (int side = SideComputer; side <= SidePlayer; ++side) {
        tally.Sweeps[side] = state.SweepCount[side];
        points[side] += state.SweepCount[side];
    }

    for (int side = SideComputer; side <= SidePlayer; ++side) {
        ScorePrime(state.CapturedFlags[side], tally.PrimeCard[side], tally.PrimeTotal[side]);
    }
    // Equal primes pass both tests by, so neither side gets the point.
    if (tally.PrimeTotal[SidePlayer] > tally.PrimeTotal[SideComputer]) ++points[SidePlayer];
    if (tally.PrimeTotal[SidePlayer] < tally.PrimeTotal[SideComputer]) ++points[SideComputer];
    return tally;
}

HandTally ScoreHand(MatchState& state) {
    HandTally tally = TallyHand(state);
    const auto& points = tally.HandPoints;

    state.MatchScore[SideComputer] += points[SideComputer];
    state.MatchScore[SidePlayer] += points[SidePlayer];
    tally.MatchTotal[SideComputer] = state.MatchScore[SideComputer];
    tally.MatchTotal[SidePlayer] = state.MatchScore[SidePlayer];

    ++state.HandCount;
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        auto& history = state.HandHistory[side];
        // The count was raised first, so a hand's row is its own number; missing rows in between
        // are filled with 0.
        if (static_cast<int>(history.size()) <= state.HandCount)
            history.resize(state.HandCount + 1, 0);
        history[state.HandCount] = points[side];
    }
    return tally;
}

}  // namespace trivo
