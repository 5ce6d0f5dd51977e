// SPDX-License-Identifier: GPL-3.0-or-later
// Cards, sides and the one shared record of game state.
//
// Card codes: 1..40, 0 = no card. Suit = (code - 1) / 10 + 1; suit 1 (codes 1..10) is coins,
// code 7 the seven of coins. Rank = CardRank(code): 10 for 10, 20, 30, 40, else code % 10.
// Sides: 1 = SideComputer, 2 = SidePlayer; per-side arrays are indexed by the side number.
//
// Every array below is 1-based as the rules count (hand slot 1..3, table slot 1.., rank 1..10);
// entry 0 is never used. Capacities the rules can exceed are sized so they never overflow:
// the table holds up to all 40 cards, the option list and the hand history grow.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Position.h"

namespace trivo {

constexpr int kHistoryRowsCleared = 15;  // rows a new match clears; more rows grow on demand

// The computer's move weights; set by ResetWeights, switched off by UpdateWeights.
struct EvaluationWeights {
    double CoinWeight = 0.0;
    double CardCountWeight = 0.0;
    double SevenWeight = 0.0;
    double SixWeight = 0.0;
    double FiveWeight = 0.0;
};

// The one record of game state: the position of the hand being played (its rules live in
// Position) and around it the settings, the match and what the window's turn needs.
struct MatchState : Position {
    MatchState();  // program-start values

    // Settings group, kept by the options file (DealsPerHand, 6, is the position's).
    std::int32_t PointsToWin = 11;
    std::int32_t Language = 1;  // 1 Italian, 2 English; anything else reads as English
    std::int32_t DeckStyle = 0;
    std::string PlayerName = "Player";
    std::string ComputerName = "Computer";

    // Match group, cleared by StartMatch (Dealer never).
    std::int32_t Dealer = 0;  // side that leads the first hand; 0 = no draw made yet
    Slots<2> MatchScore{};
    std::int32_t HandCount = 0;
    // HandHistory[side][hand], hand 1..HandCount; grows past the 15 rows a new match clears.
    std::array<std::vector<std::int32_t>, 3> HandHistory;
    std::int32_t MatchOutcome = 0;  // 0 undecided, 1 computer won, 2 player won, 3 tie
    bool QuitRequested = false;

    // Hand group (with the position's), cleared by StartHand.
    EvaluationWeights Weights;
    // The hand over has been scored; the score button does nothing until the next hand.
    bool HandScored = false;

    // Play group.
    bool SweepPending = false;
    // Options numbered from 1: CaptureOptions[n - 1] is option n. Storage is reserved at
    // start and reused, so a search allocates only when a table beats every earlier one.
    std::vector<CaptureOption> CaptureOptions;
    std::int32_t OptionCount = 0;
    // Entry 0 stays 0, so reading the rank of an unused TakeSlot (0) finds nothing.
    Slots<kTableCapacity> TableRanks{};
    Slots<kHandSlots> HandRanks{};
    Flags<kHandSlots> KeepSlots{};
    Slots<kHandSlots> OptionsPerCard{};
    Slots<kHandSlots> OptionCursor{};
    std::int32_t SelectedOption = 0;
    bool CaptureSelected = false;
    // The latest "the dealer is" message; kept so each hand's message reuses its room.
    std::string DealerMessage;

    const CaptureOption& Option(int number) const { return CaptureOptions[number - 1]; }
    // The option number of hand slot k's n-th capture (n from 1), 0 when it has fewer.
    int OptionOfCard(int k, int n) const;
};

}  // namespace trivo
