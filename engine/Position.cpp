// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Position.h"

#include "engine/CaptureEnumeration.h"

namespace trivo {

namespace {

void RecordPlay(Position& position, int side, int card, std::uint64_t taken) {
    if (position.DealPlayCount >= kDealSize) return;
    position.DealPlays[position.DealPlayCount++].Bits =
        taken | static_cast<std::uint64_t>(card) << DealPlay::kCardShift |
        static_cast<std::uint64_t>(side) << DealPlay::kSideShift;
}

}  // namespace

// Counted without branches: whether a captured card is a coin is as good as random. Self-play
// (trivo_bench BM_SelfPlayHands, seven alternated runs each, medians) took 417 us a pass of 20
// matches so and 426 us with the plain `if (flag) return; ... if (IsCoin(card)) ++coins`.
void AddToPile(Position& position, int side, int card) {
    auto& flag = position.CapturedFlags[side][card];
    const int added = flag ? 0 : 1;
    flag = true;
    position.PileCards[side] += added;
    position.PileCoins[side] += added & static_cast<int>(IsCoin(card));
}

int Position::CountTable() const {
    int count = 0;
    while (count < TableExtent && TableCards[count + 1] != 0) ++count;
    return count;
}

void Position::LegalPlays(PlayList& plays) const {
    const int side = SideToMove();
    Slots<kTableCapacity> ranks{};
    RankSlots at;
    SumsBySize sums{};
    const int count = IndexTable(TableCards, TableExtent, ranks, at, sums);
    plays.Count = 0;
    for (int h = 1; h <= CardsInHand; ++h) {
        const int r = kRankOf[Hands[side][h]];
        const int before = plays.Count;
        ForEachCapture(r, count, ranks, at, sums, [&](int n, int i, int j, int k, int l) {
            plays.Plays[plays.Count++] = {r, n, {0, i, j, k, l}, h};
        });
        if (plays.Count == before) plays.Plays[plays.Count++] = {r, 0, {}, h};
    }
}

TurnStep Position::Apply(const Play& play) {
    const int side = SideToMove();
    TableCount = CountTable();
    if (play.TakeCount > 0) {
        TakeCards(side, play.HandSlot, play, IsSweep(play));
    } else {
        LayCard(side, play.HandSlot);
    }
    CloseUp(side);
    return PassTurn();
}

void Position::ClearHand() {
    DealtFlags.fill(false);
    SeenTotal = 0;
    SeenByRank.fill(0);
    TableCards.fill(0);
    for (auto& pile : CapturedFlags) pile.fill(false);
    SweepCount.fill(0);
    DealPlays = {};  // no stale plays, so equal positions compare equal
    DealPlayCount = 0;
    PileCards.fill(0);
    PileCoins.fill(0);
    TableExtent = kShownTableSlots;
}

void Position::ReceiveDeal(const std::array<std::int32_t, kDealSize>& cards) {
    TurnIndex = 1;
    DealTurn = 1;
    CardsInHand = kHandSlots;
    DealPlays = {};
    DealPlayCount = 0;
    for (int slot = 1; slot <= kHandSlots; ++slot) {
        Hands[SideComputer][slot] = cards[slot - 1];
        Hands[SidePlayer][slot] = cards[kHandSlots + slot - 1];
    }
}

void Position::TakeCards(int side, int slot, const CaptureOption& option, bool sweep) {
    const int card = Hands[side][slot];
    SeeCard(card);  // the table cards were seen when they came to the table
    LastCapturer = side;
    SweepCount[side] += sweep ? 1 : 0;
    AddToPile(*this, side, card);
    Hands[side][slot] = 0;
    // The taken cards go to the pile in table order, which is TakeSlots order.
    std::uint64_t taken = 0;
    for (int k = 1; k <= option.TakeCount; ++k) {
        const int p = option.TakeSlots[k];
        taken |= std::uint64_t{1} << TableCards[p];
        AddToPile(*this, side, TableCards[p]);
        TableCards[p] = 0;
    }
    RecordPlay(*this, side, card, taken);
}

void Position::LayCard(int side, int slot) {
    const int card = Hands[side][slot];
    SeeCard(card);
    // The table is packed and TableCount fresh, so this is the first empty slot.
    ++TableCount;
    TableCards[TableCount] = card;
    if (TableCount > TableExtent) TableExtent = TableCount;
    Hands[side][slot] = 0;
    RecordPlay(*this, side, card, 0);
}

int Position::CloseUp(int side) {
    // Both passes are written as selects, without a branch on where the gaps are, which the
    // processor cannot guess: self-play (trivo_bench BM_SelfPlayHands, seven alternated runs
    // each, medians) took 417 us a pass of 20 matches so and 448 us with the plain
    // `if (card == 0) continue` and `if (hand[k] == 0)` forms.
    auto& hand = Hands[side];
    // One pass closes the one gap the play left.
    --CardsInHand;
    for (int k = 1; k <= CardsInHand; ++k) {
        const bool gap = hand[k] == 0;
        const int next = hand[k + 1];
        hand[k] = gap ? next : hand[k];
        hand[k + 1] = gap ? 0 : next;
    }
    // Held in locals: the table's cards are 32-bit like the extent, so the compiler would
    // otherwise read the extent again after every store. Each card moves down into the first
    // free slot, which is empty (or its own): one pass of fixed length.
    const int extent = TableExtent;
    auto& table = TableCards;
    int packed = 0;
    for (int i = 1; i <= extent; ++i) {
        const int card = table[i];
        table[i] = 0;
        table[packed + 1] = card;
        packed += card != 0;
    }
    TableCount = packed;
    return packed;
}

TurnStep Position::PassTurn() {
    if (++TurnIndex > 2) {
        TurnIndex = 1;
        ++DealTurn;
    }
    if (DealTurn <= kHandSlots) {
        CardsInHand = kHandSlots + 1 - DealTurn;  // what the side about to play holds
        return TurnStep::NextTurn;
    }
    ++DealNumber;
    return DealNumber == DealsPerHand ? TurnStep::HandOver : TurnStep::NewDeal;
}

void Position::GiveTableToLastCapturer() {
    for (int i = 1; i <= TableExtent; ++i) {
        if (TableCards[i] != 0) AddToPile(*this, LastCapturer, TableCards[i]);
    }
}

}  // namespace trivo
