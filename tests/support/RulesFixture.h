// SPDX-License-Identifier: GPL-3.0-or-later
// Fixtures for the rules' tests: a view that records what is shown, wired with the recording
// host and the scripted random source into one context, and helpers to lay out a position.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/GameContext.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/ScriptedRandom.h"

namespace trivo::test {

class RecordingView final : public TableView {
  public:
    void ShowCard(ViewElement slot, int code) override { cards[Key(slot)] = code; }
    void SetShown(ViewElement element, bool shown) override { shownState[Key(element)] = shown; }
    void SetHandSlotEnabled(int slot, bool enabled) override { enabledSlots[slot] = enabled; }
    void SetCaption(CaptionId caption, std::string_view text) override {
        captions[caption] = std::string(text);
    }
    void LayoutSlots() override;
    void Repaint() override { ++repaints; }

    bool Shown(ViewElement e) const;
    int Card(ViewElement e) const;  // -1 when nothing was shown there
    bool Enabled(int slot) const;
    std::string Caption(CaptionId c) const;
    int layouts = 0;
    int repaints = 0;

  private:
    using KeyT = std::tuple<int, int, int>;
    static KeyT Key(ViewElement e) { return {static_cast<int>(e.group), e.side, e.index}; }
    std::map<KeyT, int> cards;
    std::map<KeyT, bool> shownState;
    std::map<int, bool> enabledSlots;
    std::map<CaptionId, std::string> captions;
};

// A state, view, host and random source wired into one context.
struct Table {
    MatchState state;
    RecordingView view;
    RecordingHost host;
    ScriptedRandom random;
    GameContext ctx{state, view, host, random, nullptr};

    // Lays the cards on the table (slots 1..) and in the side's hand (slots 1..), marks them
    // dealt and seen as a hand in progress would, and sets CardsInHand to the hand's size.
    void Lay(std::initializer_list<int> table, int side, std::initializer_list<int> hand);
};

// Cards of the given ranks, non-coins unless the rank list runs out of suits.
std::vector<int> CardsOfRanks(std::initializer_list<int> ranks);

}  // namespace trivo::test
