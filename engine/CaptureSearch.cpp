// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CaptureSearch.h"

#include "engine/CaptureEnumeration.h"

namespace trivo {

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
        // Written in place: the list's room is reserved, so each option is a few stores.
        ForEachCapture(r, count, state.TableRanks, at, sums,
                       [&](int n, int i, int j, int k, int l) {
                           CaptureOption& option = state.CaptureOptions.emplace_back();
                           option.RankSum = r;
                           option.TakeCount = n;
                           option.TakeSlots[1] = i;
                           option.TakeSlots[2] = j;
                           option.TakeSlots[3] = k;
                           option.TakeSlots[4] = l;
                           option.HandSlot = h;
                           ++state.OptionCount;
                       });
    }
}

}  // namespace trivo
