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

namespace trivo {

constexpr int kCardCount = 40;
constexpr int kHandSlots = 3;
constexpr int kShownTableSlots = 10;        // the slots the table window lays out in two rows
constexpr int kTableCapacity = kCardCount;  // a table can never hold more cards than the deck
constexpr int kHistoryRowsCleared = 15;     // rows a new match clears; more rows grow on demand
constexpr int kSevenOfCoins = 7;
constexpr int kLastCoin = 10;

constexpr int SideComputer = 1;
constexpr int SidePlayer = 2;

constexpr int CardRank(int code) { return code == 0 ? 0 : (code % 10 == 0 ? 10 : code % 10); }
constexpr int CardSuit(int code) { return code == 0 ? 0 : (code - 1) / 10 + 1; }
constexpr bool IsCoin(int code) { return code >= 1 && code <= kLastCoin; }
constexpr int OtherSide(int side) { return side == SideComputer ? SidePlayer : SideComputer; }

// One capture a hand card can make: seven 32-bit integers, in this order.
struct CaptureOption {
    std::int32_t RankSum = 0;
    std::int32_t TakeCount = 0;
    std::array<std::int32_t, 5> TakeSlots{};  // [1..TakeCount] ascending table slots, rest 0
    std::int32_t HandSlot = 0;
};

// The computer's move weights; set by ResetWeights, switched off by UpdateWeights.
struct EvaluationWeights {
    double CoinWeight = 0.0;
    double CardCountWeight = 0.0;
    double SevenWeight = 0.0;
    double SixWeight = 0.0;
    double FiveWeight = 0.0;
};

template <int N>
using Slots = std::array<std::int32_t, N + 1>;  // 1-based, entry 0 unused
template <int N>
using Flags = std::array<bool, N + 1>;

struct MatchState {
    MatchState();  // program-start values

    // Settings group, kept by the options file.
    std::int32_t DealsPerHand = 6;
    std::int32_t PointsToWin = 11;
    std::int32_t Language = 1;  // 1 Italian, 2 English; anything else reads as English
    std::int32_t DeckStyle = 0;
    std::string PlayerName = "Player";
    std::string ComputerName = "Computer";

    // Match group, cleared by StartMatch (Dealer never).
    std::int32_t Dealer = 0;  // side that leads the first hand; 0 = no draw made yet
    Slots<2> TurnOrder{};
    Slots<2> MatchScore{};
    std::int32_t HandCount = 0;
    // HandHistory[side][hand], hand 1..HandCount; grows past the 15 rows a new match clears.
    std::array<std::vector<std::int32_t>, 3> HandHistory;
    std::int32_t MatchOutcome = 0;  // 0 undecided, 1 computer won, 2 player won, 3 tie
    bool QuitRequested = false;

    // Hand group, cleared by StartHand.
    std::int32_t DealNumber = 0;
    Flags<kCardCount> DealtFlags{};
    Slots<kTableCapacity> TableCards{};
    std::int32_t TableCount = 0;
    std::int32_t SeenTotal = 0;
    Slots<10> SeenByRank{};
    std::array<Flags<kCardCount>, 3> CapturedFlags{};
    // Cards and coins in each side's pile, kept with CapturedFlags by AddToPile.
    Slots<2> PileCards{};
    Slots<2> PileCoins{};
    Slots<2> SweepCount{};
    EvaluationWeights Weights;
    // Highest table slot in use this hand: 10, or more once the table has held more cards
    // than the two rows lay out. No slot beyond it ever holds a card.
    std::int32_t TableExtent = kShownTableSlots;
    // The hand over has been scored; the score button does nothing until the next hand.
    bool HandScored = false;

    // Deal and turn group.
    std::array<Slots<kHandSlots>, 3> Hands{};
    std::int32_t CardsInHand = 0;
    std::int32_t DealTurn = 0;
    std::int32_t TurnIndex = 0;

    // Play group.
    std::int32_t LastCapturer = 0;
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
    // Table marks the rules have shown since they last hid them all (bit k for TableMarks[k]),
    // so hiding them all touches only those.
    std::uint64_t TableMarksShown = 0;
    // The player's hand slot whose HandMarks frame shows, 0 for none (at most one shows).
    std::int32_t SelectedHandSlot = 0;
    // The equation of the latest capture, as Label2 of the last-take panel shows it.
    std::array<char, 48> EquationText{};
    // The latest "the dealer is" message; kept so each hand's message reuses its room.
    std::string DealerMessage;

    const CaptureOption& Option(int number) const { return CaptureOptions[number - 1]; }
};

// Puts a card into a side's capture pile.
void AddToPile(MatchState& state, int side, int card);

// True when the play about to be made is the last of the hand: the second play of the
// third round of the last deal. A capture of the whole table then is no sweep.
bool IsLastPlayOfHand(const MatchState& state);

}  // namespace trivo
