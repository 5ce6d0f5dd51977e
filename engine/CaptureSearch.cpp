#include "engine/CaptureSearch.h"

#include <algorithm>

namespace trivo {

namespace {

void Append(MatchState& state, int rankSum, int takeCount, int i, int j, int k, int l, int hand) {
    CaptureOption option;
    option.RankSum = rankSum;
    option.TakeCount = takeCount;
    option.TakeSlots = {0, i, j, k, l};
    option.HandSlot = hand;
    state.CaptureOptions.push_back(option);
    ++state.OptionCount;
}

// Sets of two, three and four table cards adding up to r, in lexicographic slot order.
// A partial sum that already reaches r cannot grow into a match (every rank is at least 1),
// so those branches are cut; the order of what is appended stays the same.
void AppendSums(MatchState& state, int r, int hand, int tableSum) {
    const int n = state.TableCount;
    const auto& ranks = state.TableRanks;
    // Every rank is at least 1: a set of k cards needs r >= k, and all of them cannot add
    // up to more than the table's sum.
    if (r < 2 || n < 2 || tableSum < r) return;
    for (int i = 1; i <= n; ++i) {
        if (ranks[i] >= r) continue;
        for (int j = i + 1; j <= n; ++j) {
            if (ranks[i] + ranks[j] == r) Append(state, r, 2, i, j, 0, 0, hand);
        }
    }
    if (r < 3 || n < 3) return;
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
    if (r < 4 || n < 4) return;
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

}  // namespace

void FindCaptures(MatchState& state, int side) {
    state.SweepPending = false;
    state.KeepSlots.fill(false);
    // Ranks are written only up to the table's extent; no card lies beyond it.
    std::fill(state.TableRanks.begin() + 1, state.TableRanks.begin() + state.TableExtent + 1, 0);
    state.CaptureOptions.clear();

    for (int s = 1; s <= state.CardsInHand; ++s) {
        state.HandRanks[s] = CardRank(state.Hands[side][s]);
    }

    // The table is packed, but the count is taken over every slot that can hold a card.
    int count = 0;
    const int extent = state.TableExtent;
    for (int i = 1; i <= extent; ++i) count += state.TableCards[i] > 0;
    state.TableCount = count;
    int tableSum = 0;
    for (int i = 1; i <= count; ++i) {
        state.TableRanks[i] = CardRank(state.TableCards[i]);
        tableSum += state.TableRanks[i];
    }

    state.OptionCount = 0;
    for (int h = 1; h <= state.CardsInHand; ++h) {
        const int r = state.HandRanks[h];
        bool hasSingle = false;
        for (int i = 1; i <= count; ++i) {
            if (state.TableRanks[i] == r) {
                Append(state, r, 1, i, 0, 0, 0, h);
                hasSingle = true;
            }
        }
        if (!hasSingle) AppendSums(state, r, h, tableSum);
    }
}

}  // namespace trivo
