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

    // Every play ends with the table packed and a hand starts with it packed.
    RankSlots at;
    SumsBySize sums{};
    const int count = IndexTable(state.TableCards, state.TableExtent, state.TableRanks, at, sums);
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
