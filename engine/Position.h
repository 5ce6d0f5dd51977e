// SPDX-License-Identifier: GPL-3.0-or-later
// A position of one hand: the rules' own state, as a plain value a search can copy and play
// forward. Fixed size, no allocation, no view: both hands, the table, the piles and their
// counts, the sweeps, who plays and who captured last, and what has been seen (every card on
// the table or in a pile has been face up; the counts SeenTotal and SeenByRank follow them).
//
// The rules live here once. The window's flow (dealing, playing a card, the end of the hand)
// runs on these operations and adds what the table shows; a search runs on them alone.
//
// Encodings as in Type_Var.h: card codes 1..40, sides 1 and 2, every array 1-based.
#pragma once

#include <array>
#include <cstdint>

namespace trivo {

constexpr int kCardCount = 40;
constexpr int kHandSlots = 3;
constexpr int kShownTableSlots = 10;        // the slots the table window lays out in two rows
constexpr int kTableCapacity = kCardCount;  // a table can never hold more cards than the deck
constexpr int kSevenOfCoins = 7;
constexpr int kLastCoin = 10;
constexpr int kDealSize = 2 * kHandSlots;  // three cards to each side

constexpr int SideComputer = 1;
constexpr int SidePlayer = 2;

constexpr int CardRank(int code) { return code == 0 ? 0 : (code % 10 == 0 ? 10 : code % 10); }
constexpr int CardSuit(int code) { return code == 0 ? 0 : (code - 1) / 10 + 1; }
constexpr bool IsCoin(int code) { return code >= 1 && code <= kLastCoin; }
constexpr int OtherSide(int side) { return side == SideComputer ? SidePlayer : SideComputer; }

template <int N>
using Slots = std::array<std::int32_t, N + 1>;  // 1-based, entry 0 unused
template <int N>
using Flags = std::array<bool, N + 1>;

// One capture a hand card can make: seven 32-bit integers, in this order. As a play of a
// position, a TakeCount of 0 lays the card on the table instead.
struct CaptureOption {
    std::int32_t RankSum = 0;
    std::int32_t TakeCount = 0;
    std::array<std::int32_t, 5> TakeSlots{};  // [1..TakeCount] ascending table slots, rest 0
    std::int32_t HandSlot = 0;
};
using Play = CaptureOption;

// The most plays one turn can offer: three tens against a table holding four of each rank
// from 1 to 9 give 1,086 sets each. No deal reaches it; it bounds the list without a guess.
constexpr int kMostPlays = 3 * 1086;

struct PlayList {
    std::array<Play, kMostPlays> Plays;
    int Count = 0;
    const Play& operator[](int i) const { return Plays[i]; }  // 0-based
};

// One play of the deal being played, as both sides saw it: the card and the cards it took
// (a bit for each card code), packed in one word so a position stays small to copy.
struct DealPlay {
    std::uint64_t Bits = 0;  // bits 1..40 the cards taken; the card above, the side above it
    static constexpr int kCardShift = 48;
    static constexpr int kSideShift = 56;
    int Card() const { return static_cast<int>((Bits >> kCardShift) & 0xFF); }
    int Side() const { return static_cast<int>(Bits >> kSideShift); }
    std::uint64_t Taken() const { return Bits & ((std::uint64_t{1} << (kCardCount + 1)) - 2); }
    bool operator==(const DealPlay&) const = default;
};

// What the end of a turn leads to.
enum class TurnStep {
    NextTurn,  // the other side (or the same deal's next round) plays
    NewDeal,   // both sides have played their three cards: deal again
    HandOver,  // the sixth deal is played out
};

struct Position {
    std::int32_t DealsPerHand = 6;
    Slots<2> TurnOrder{};  // [1] plays first in every round of the hand

    // The hand.
    std::int32_t DealNumber = 0;  // deals completed; DealsPerHand when the hand is over
    Flags<kCardCount> DealtFlags{};
    Slots<kTableCapacity> TableCards{};  // packed to the front after every play
    std::int32_t TableCount = 0;         // fresh from the capture search of a turn
    std::int32_t SeenTotal = 0;
    Slots<10> SeenByRank{};
    std::array<Flags<kCardCount>, 3> CapturedFlags{};
    // Cards and coins in each side's pile, kept with CapturedFlags by AddToPile.
    Slots<2> PileCards{};
    Slots<2> PileCoins{};
    Slots<2> SweepCount{};
    // Highest table slot in use this hand: 10, or more once the table has held more cards
    // than the two rows lay out. No slot beyond it ever holds a card.
    std::int32_t TableExtent = kShownTableSlots;

    // The deal and the turn.
    std::array<Slots<kHandSlots>, 3> Hands{};  // packed into 1..cards held
    std::int32_t CardsInHand = 0;  // held by the side to play; both hold this many at its turn
    std::int32_t DealTurn = 0;     // round 1..3 of the deal
    std::int32_t TurnIndex = 0;    // which entry of TurnOrder plays
    std::int32_t LastCapturer = 0;
    // The plays of this deal in order, public to both sides; cleared by each deal.
    std::array<DealPlay, kDealSize> DealPlays{};
    std::int32_t DealPlayCount = 0;

    bool operator==(const Position&) const = default;

    int SideToMove() const { return TurnOrder[TurnIndex]; }
    bool HandOver() const { return DealNumber >= DealsPerHand; }
    // True while `side` is to play: the hand is on and a round of a deal is under way.
    bool IsTurnOf(int side) const {
        return !HandOver() && DealTurn >= 1 && DealTurn <= kHandSlots && TurnIndex >= 1 &&
               TurnIndex <= 2 && TurnOrder[TurnIndex] == side;
    }
    // The second play of the third round of the last deal: taking the whole table then is
    // no sweep.
    bool IsLastPlayOfHand() const {
        return TurnIndex == 2 && CardsInHand == 1 && DealNumber == DealsPerHand - 1;
    }
    // A capture that takes every card on the table; TableCount must be fresh (it is after the
    // capture search and after every play).
    bool TakesWholeTable(const CaptureOption& option) const {
        return option.TakeCount == TableCount;
    }
    // Taking the whole table sweeps it, except on the hand's last play.
    bool IsSweep(const CaptureOption& option) const {
        return TakesWholeTable(option) && !IsLastPlayOfHand();
    }
    // Cards on the table, counted; the table is packed at every turn.
    int CountTable() const;
    // A card comes face up (on the table, or played from a hand): SeenTotal and SeenByRank
    // count it.
    void SeeCard(int card) {
        ++SeenByRank[CardRank(card)];
        ++SeenTotal;
    }

    // The side to move's plays, in the order of the capture search: by hand slot, each card's
    // captures in search order, or a lay for a card that can take nothing.
    void LegalPlays(PlayList& plays) const;
    // Carries out one of LegalPlays' plays and passes the turn. A NewDeal wants ReceiveDeal.
    TurnStep Apply(const Play& play);

    // The rule steps the flow and Apply share.
    void ClearHand();  // what a new hand's table deal starts from
    // The three cards of each side (computer first) and the deal's first round.
    void ReceiveDeal(const std::array<std::int32_t, kDealSize>& cards);
    // The card in hand slot `slot` takes the table slots of `option`; counts a sweep.
    void TakeCards(int side, int slot, const CaptureOption& option, bool sweep);
    void LayCard(int side, int slot);
    // After a play: the hand closed up, the table packed; returns the new number of cards
    // on the table, which TableCount then holds.
    int CloseUp(int side);
    TurnStep PassTurn();
    // End of hand: the cards left on the table go to LastCapturer's pile.
    void GiveTableToLastCapturer();
};

// Puts a card into a side's capture pile.
void AddToPile(Position& position, int side, int card);

}  // namespace trivo
