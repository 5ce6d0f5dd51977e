// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/RulesFixture.h"

#include "engine/ComputerPlayer.h"

namespace trivo::test {

// Keeps what the rules show in maps a test can query, and lays out positions and card lists for
// it. Calls on the view fill the maps; Shown, Card, Enabled and Caption look entries up with find,
// so asking about an untouched element gives a default and adds no entry. LayoutSlots hides the
// table cards, marks and sweep slots and gives both piles code 0.
void RecordingView::LayoutSlots() {
    ++layouts;
    for (int k = 1; k <= kTableCapacity; ++k) {
        SetShown(TableSlot(k), false);
        SetShown(TableMark(k), false);
    }
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        for (int n = 1; n <= kSweepSlotsShown; ++n) SetShown(SweepSlot(side, n), false);
        ShowCard(PileImage(side), 0);
    }
}

bool RecordingView::Shown(ViewElement e) const {
    auto it = shownState.find(Key(e));
    return it != shownState.end() && it->second;
}

// Code 0 is a recorded value of its own, so -1 has to stand for "nothing shown".
int RecordingView::Card(ViewElement e) const {
    auto it = cards.find(Key(e));
    return it == cards.end() ? -1 : it->second;
}

bool RecordingView::Enabled(int slot) const {
    auto it = enabledSlots.find(slot);
    return it != enabledSlots.end() && it->second;
}

std::string RecordingView::Caption(CaptionId c) const {
    auto it = captions.find(c);
    return it == captions.end() ? std::string() : it->second;
}

void Table::Lay(std::initializer_list<int> table, int side, std::initializer_list<int> hand) {
    ResetWeights(state);
    int slot = 0;
    for (int code : table) {
        state.TableCards[++slot] = code;
        state.DealtFlags[code] = true;
        // Table cards also count as seen by rank, while hand cards are only marked dealt.
        ++state.SeenByRank[CardRank(code)];
        ++state.SeenTotal;
    }
    slot = 0;
    for (int code : hand) {
        state.Hands[side][++slot] = code;
        state.DealtFlags[code] = true;
    }
    state.CardsInHand = slot;
}

std::vector<int> CardsOfRanks(std::initializer_list<int> ranks) {
    // Suits 2, 3, 4, then coins: the first three cards of a rank are never coins.
    std::map<int, int> used;
    std::vector<int> cards;
    for (int rank : ranks) {
        static constexpr int kSuitOrder[4] = {2, 3, 4, 1};
        // Two sevens give 17 and 27; a fourth would be 7, and a fifth repeats 17.
        const int suit = kSuitOrder[used[rank]++ % 4];
        cards.push_back((suit - 1) * 10 + rank);
    }
    return cards;
}

}  // namespace trivo::test
