// SPDX-License-Identifier: GPL-3.0-or-later
// Scoring a finished hand: cards, coins, the seven of coins, sweeps and the prime.
#pragma once

#include <array>
#include <cstdint>

#include "engine/Type_Var.h"

namespace trivo {

// What one hand scored, per side (index 1 computer, 2 player); fills the hand score dialog.
struct HandTally {
    std::array<std::int32_t, 3> CardCount{};
    std::array<std::int32_t, kLastCoin + 1> CoinHolder{};  // side holding coin code 1..10
    std::int32_t SevenHolder = 0;
    std::array<std::int32_t, 3> Sweeps{};
    std::array<std::array<std::int32_t, 5>, 3> PrimeCard{};  // [side][suit 1..4], 0 = none
    std::array<std::int32_t, 3> PrimeTotal{};
    std::array<std::int32_t, 3> HandPoints{};
    std::array<std::int32_t, 3> MatchTotal{};
};

// Prime value of a rank 1..10: 16 12 13 14 15 18 21 10 10 10.
int PrimeValue(int rank);

// The points of a finished hand (every card in a pile), MatchTotal left 0.
HandTally TallyHand(const Position& position);

// Scores the hand once: adds to MatchScore, counts the hand and writes its history row.
HandTally ScoreHand(MatchState& state);

}  // namespace trivo
