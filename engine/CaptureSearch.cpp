#include "engine/CaptureSearch.h"

#include <bit>
#include <cstdint>

namespace trivo {

namespace {

using SumMask = std::uint32_t;   // bit s: some set of the table's cards adds up to s
using SlotMask = std::uint64_t;  // bit i: table slot i
static_assert(kTableCapacity < 63, "one bit per table slot, and one above the last");

constexpr SumMask kSumsUpToTen = (SumMask{1} << 11) - 1;

constexpr SumMask Bit(int sum) { return SumMask{1} << sum; }
// The slots after slot i.
constexpr SlotMask After(int i) { return ~((SlotMask{2} << i) - 1); }

// CardRank of every code 0..40, looked up rather than worked out card by card.
constexpr auto kRankOf = [] {
    std::array<std::int8_t, kCardCount + 1> ranks{};
    for (int code = 0; code <= kCardCount; ++code) ranks[code] = CardRank(code);
    return ranks;
}();

// The table as the search asks about it: where each rank lies, and which sums of exactly one,
// two, three and four cards exist. Only sums up to 10 can match a hand card, so larger ones
// are dropped as they arise. Both are cleared at every search: as two objects of at most
// eighty bytes each they take a few vector stores, where one object of their joint size
// would take a slow string store.
struct RankSlots {
    std::array<SlotMask, 10> slots{};  // [r - 1]: the slots holding a card of rank r
    SlotMask Of(int r) const { return slots[r - 1]; }
};
using SumsBySize = std::array<SumMask, 5>;  // [n]: the sums of exactly n cards

// Adds the card of rank v in slot i.
void AddToIndex(RankSlots& at, SumsBySize& s, int i, int v) {
    at.slots[v - 1] |= SlotMask{1} << i;
    s[4] = (s[4] | (s[3] << v)) & kSumsUpToTen;
    s[3] = (s[3] | (s[2] << v)) & kSumsUpToTen;
    s[2] = (s[2] | (s[1] << v)) & kSumsUpToTen;
    s[1] = (s[1] | Bit(v)) & kSumsUpToTen;
}

// Written in place: the list's room is reserved, so this is a few stores.
void Append(MatchState& state, int rankSum, int takeCount, int i, int j, int k, int l, int hand) {
    CaptureOption& option = state.CaptureOptions.emplace_back();
    option.RankSum = rankSum;
    option.TakeCount = takeCount;
    option.TakeSlots[1] = i;
    option.TakeSlots[2] = j;
    option.TakeSlots[3] = k;
    option.TakeSlots[4] = l;
    option.HandSlot = hand;
    ++state.OptionCount;
}

// Sets of two, three and four table cards adding up to r, in lexicographic slot order. The
// last card of a set is not searched for: it is every later slot holding the rank still
// missing, taken from the index in ascending order, so the order is the same as trying each
// slot in turn. A set size is enumerated only when some set of that size adds up to r, and a
// partial sum that already reaches r cannot grow into a match (every rank is at least 1).
void AppendSums(MatchState& state, int r, int hand, const RankSlots& at, const SumsBySize& sums) {
    const int n = state.TableCount;
    const auto& ranks = state.TableRanks;
    if (sums[2] & Bit(r)) {
        for (int i = 1; i < n; ++i) {
            if (ranks[i] >= r) continue;
            for (SlotMask m = at.Of(r - ranks[i]) & After(i); m != 0; m &= m - 1) {
                Append(state, r, 2, i, std::countr_zero(m), 0, 0, hand);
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
                    Append(state, r, 3, i, j, std::countr_zero(m), 0, hand);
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
                        Append(state, r, 4, i, j, k, std::countr_zero(m), hand);
                    }
                }
            }
        }
    }
}

}  // namespace

void FindCaptures(MatchState& state, int side) {
    state.SweepPending = false;
    state.KeepSlots.fill(false);
    state.CaptureOptions.clear();

    for (int s = 1; s <= state.CardsInHand; ++s) {
        state.HandRanks[s] = kRankOf[state.Hands[side][s]];
    }

    // Every play ends with the table packed and a hand starts with it packed, so the cards
    // are the slots before the first empty one: only those are indexed. Every slot up to the
    // extent, beyond which no card lies, is ranked (0 when empty) in a loop of fixed length,
    // which costs less than clearing the ranks past the cards by a count known late.
    const int extent = state.TableExtent;
    for (int i = 1; i <= extent; ++i) state.TableRanks[i] = kRankOf[state.TableCards[i]];
    RankSlots at;
    SumsBySize sums{};
    int count = 0;
    while (count < extent && state.TableCards[count + 1] != 0) {
        ++count;
        AddToIndex(at, sums, count, state.TableRanks[count]);
    }
    state.TableCount = count;

    state.OptionCount = 0;
    for (int h = 1; h <= state.CardsInHand; ++h) {
        const int r = state.HandRanks[h];
        if (sums[1] & Bit(r)) {
            for (SlotMask m = at.Of(r); m != 0; m &= m - 1) {
                Append(state, r, 1, std::countr_zero(m), 0, 0, 0, h);
            }
        } else {
            AppendSums(state, r, h, at, sums);
        }
    }
}

}  // namespace trivo
