// SPDX-License-Identifier: GPL-3.0-or-later
// The capture rule, enumerated: every set of table cards one hand card may take, in the
// capture search's order. The window's capture search and a position's legal plays both
// list captures through it.
//
// A hand card of rank r takes one table card of rank r; only when the table holds no card of
// rank r may it take a set of two, three or four cards whose ranks add up to r. Singles come
// in table order, then pairs, triples and quadruples, each in lexicographic order of slots.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "engine/Position.h"

namespace trivo {

namespace capture_detail {

using SumMask = std::uint32_t;   // bit s: some set of the table's cards adds up to s
using SlotMask = std::uint64_t;  // bit i: table slot i
static_assert(kTableCapacity < 63, "one bit per table slot, and one above the last");

constexpr SumMask kSumsUpToTen = (SumMask{1} << 11) - 1;
constexpr SumMask Bit(int sum) { return SumMask{1} << sum; }
// The slots after slot i.
constexpr SlotMask After(int i) { return ~((SlotMask{2} << i) - 1); }

}  // namespace capture_detail

// CardRank of every code 0..40, looked up rather than worked out card by card.
inline constexpr auto kRankOf = [] {
    std::array<std::int8_t, kCardCount + 1> ranks{};
    for (int code = 0; code <= kCardCount; ++code) ranks[code] = CardRank(code);
    return ranks;
}();

// The table as the enumeration asks about it: where each rank lies, and which sums of exactly
// one, two, three and four cards exist. Only sums up to 10 can match a hand card, so larger
// ones are dropped as they arise. Two small objects, cleared with a few vector stores.
struct RankSlots {
    std::array<capture_detail::SlotMask, 10> slots{};  // [r - 1]: slots holding rank r
    capture_detail::SlotMask Of(int r) const { return slots[r - 1]; }
};
using SumsBySize = std::array<capture_detail::SumMask, 5>;  // [n]: the sums of exactly n cards

// Adds the card of rank v in slot i.
inline void AddToIndex(RankSlots& at, SumsBySize& s, int i, int v) {
    using namespace capture_detail;
    at.slots[v - 1] |= SlotMask{1} << i;
    s[4] = (s[4] | (s[3] << v)) & kSumsUpToTen;
    s[3] = (s[3] | (s[2] << v)) & kSumsUpToTen;
    s[2] = (s[2] | (s[1] << v)) & kSumsUpToTen;
    s[1] = (s[1] | Bit(v)) & kSumsUpToTen;
}

// Ranks the table's slots 1..extent into `ranks` (0 for an empty one) and indexes its cards,
// which are packed into the slots before the first empty one; returns how many there are.
// Every slot up to the extent, beyond which no card lies, is ranked in a loop of fixed
// length, so the ranks past the cards read 0 without clearing them by a count known late.
inline int IndexTable(const Slots<kTableCapacity>& cards, int extent, Slots<kTableCapacity>& ranks,
                      RankSlots& at, SumsBySize& sums) {
    for (int i = 1; i <= extent; ++i) ranks[i] = kRankOf[cards[i]];
    int count = 0;
    while (count < extent && cards[count + 1] != 0) {
        ++count;
        AddToIndex(at, sums, count, ranks[count]);
    }
    return count;
}

// Calls emit(takeCount, i, j, k, l) for every capture of a hand card of rank r on the n
// table cards ranked ranks[1..n], unused slots 0, as IndexTable indexed them. The last card of a
// set is not searched for: it is every later slot holding the rank still missing, taken from the
// index in ascending order, which is the order of trying each slot in turn. A set size is
// enumerated only when some set of that size adds up to r, and a partial sum that already reaches r
// cannot grow into a match (every rank is at least 1).
template <typename Emit>
inline void ForEachCapture(int r, int n, const Slots<kTableCapacity>& ranks, const RankSlots& at,
                           const SumsBySize& sums, Emit&& emit) {
    using namespace capture_detail;
    if (sums[1] & Bit(r)) {
        for (SlotMask m = at.Of(r); m != 0; m &= m - 1) emit(1, std::countr_zero(m), 0, 0, 0);
        return;
    }
    if (sums[2] & Bit(r)) {
        for (int i = 1; i < n; ++i) {
            if (ranks[i] >= r) continue;
            for (SlotMask m = at.Of(r - ranks[i]) & After(i); m != 0; m &= m - 1) {
                emit(2, i, std::countr_zero(m), 0, 0);
            }
        }
    }
    if (sums[3] & Bit(r)) {
        for (int i = 1; i < n; ++i) {
            if (ranks[i] >= r) continue;
            for (int j = i + 1; j < n; ++j) {
                const int ij = ranks[i] + ranks[j];
                if (ij >= r) continue;
                for (SlotMask m = at.Of(r - ij) & After(j); m != 0; m &= m - 1) {
                    emit(3, i, j, std::countr_zero(m), 0);
                }
            }
        }
    }
    if (sums[4] & Bit(r)) {
        for (int i = 1; i < n; ++i) {
            if (ranks[i] >= r) continue;
            for (int j = i + 1; j < n; ++j) {
                const int ij = ranks[i] + ranks[j];
                if (ij >= r) continue;
                for (int k = j + 1; k < n; ++k) {
                    const int ijk = ij + ranks[k];
                    if (ijk >= r) continue;
                    for (SlotMask m = at.Of(r - ijk) & After(k); m != 0; m &= m - 1) {
                        emit(4, i, j, k, std::countr_zero(m));
                    }
                }
            }
        }
    }
}

}  // namespace trivo
