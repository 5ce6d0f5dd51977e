#include "engine/CaptureSearch.h"

#include <cstdint>

namespace trivo {

namespace {

using SumMask = std::uint32_t;  // bit s: some set of the table's cards adds up to s
constexpr SumMask kSumsUpToTen = (SumMask{1} << 11) - 1;

constexpr SumMask Bit(int sum) { return SumMask{1} << sum; }

// CardRank of every code 0..40, looked up rather than worked out card by card.
constexpr auto kRankOf = [] {
    std::array<std::int8_t, kCardCount + 1> ranks{};
    for (int code = 0; code <= kCardCount; ++code) ranks[code] = CardRank(code);
    return ranks;
}();

// Which sums of exactly one, two, three and four table cards exist. Only sums up to 10 can
// match a hand card, so larger ones are dropped as they arise.
struct TableSums {
    std::array<SumMask, 5> bySize{};
};

TableSums ReachableSums(const MatchState& state) {
    TableSums sums;
    auto& s = sums.bySize;
    for (int i = 1; i <= state.TableCount; ++i) {
        const int v = state.TableRanks[i];
        s[4] = (s[4] | (s[3] << v)) & kSumsUpToTen;
        s[3] = (s[3] | (s[2] << v)) & kSumsUpToTen;
        s[2] = (s[2] | (s[1] << v)) & kSumsUpToTen;
        s[1] = (s[1] | Bit(v)) & kSumsUpToTen;
    }
    return sums;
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

// Sets of two, three and four table cards adding up to r, in lexicographic slot order.
// A set size is enumerated only when some set of that size adds up to r, and a partial sum
// that already reaches r cannot grow into a match (every rank is at least 1); neither cut
// changes what is appended or its order.
void AppendSums(MatchState& state, int r, int hand, const TableSums& sums) {
    const int n = state.TableCount;
    const auto& ranks = state.TableRanks;
    if (sums.bySize[2] & Bit(r)) {
        for (int i = 1; i <= n; ++i) {
            if (ranks[i] >= r) continue;
            for (int j = i + 1; j <= n; ++j) {
                if (ranks[i] + ranks[j] == r) Append(state, r, 2, i, j, 0, 0, hand);
            }
        }
    }
    if (sums.bySize[3] & Bit(r)) {
        for (int i = 1; i <= n; ++i) {
            if (ranks[i] >= r) continue;
            for (int j = i + 1; j <= n; ++j) {
                const int ij = ranks[i] + ranks[j];
                if (ij >= r) continue;
                for (int k = j + 1; k <= n; ++k) {
                    if (ij + ranks[k] == r) Append(state, r, 3, i, j, k, 0, hand);
                }
            }
        }
    }
    if (sums.bySize[4] & Bit(r)) {
        for (int i = 1; i <= n; ++i) {
            if (ranks[i] >= r) continue;
            for (int j = i + 1; j <= n; ++j) {
                const int ij = ranks[i] + ranks[j];
                if (ij >= r) continue;
                for (int k = j + 1; k <= n; ++k) {
                    const int ijk = ij + ranks[k];
                    if (ijk >= r) continue;
                    for (int l = k + 1; l <= n; ++l) {
                        if (ijk + ranks[l] == r) Append(state, r, 4, i, j, k, l, hand);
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
    // are the slots before the first empty one: only those are read and ranked. The ranks
    // after them are cleared up to the extent, beyond which no card lies.
    const int extent = state.TableExtent;
    int count = 0;
    while (count < extent && state.TableCards[count + 1] != 0) {
        ++count;
        state.TableRanks[count] = kRankOf[state.TableCards[count]];
    }
    for (int i = count + 1; i <= extent; ++i) state.TableRanks[i] = 0;
    state.TableCount = count;
    const TableSums sums = ReachableSums(state);

    state.OptionCount = 0;
    for (int h = 1; h <= state.CardsInHand; ++h) {
        const int r = state.HandRanks[h];
        if (sums.bySize[1] & Bit(r)) {
            for (int i = 1; i <= count; ++i) {
                if (state.TableRanks[i] == r) Append(state, r, 1, i, 0, 0, 0, h);
            }
        } else {
            AppendSums(state, r, h, sums);
        }
    }
}

}  // namespace trivo
