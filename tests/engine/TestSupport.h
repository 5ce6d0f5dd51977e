// SPDX-License-Identifier: GPL-3.0-or-later
// Fixtures for the core's tests: a view that records what is shown, a host that answers as
// told, a random source that plays back a script, and helpers to lay out a position.
#pragma once

#include <deque>
#include <initializer_list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/GameContext.h"
#include "engine/RandomSource.h"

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

class FakeHost final : public GameHost {
  public:
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    Answer AskQuestion(std::string_view text) override {
        questions.emplace_back(text);
        if (answers.empty()) return Answer::Yes;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void RunDealerDraw() override { ++dealerDraws; }
    void ShowHandScore(const HandTally& tally) override { tallies.push_back(tally); }
    void HideHandScore() override { ++handScoreHidden; }
    void SetMatchMenus(bool running) override { menus.push_back(running); }
    void PlaySoundFile(std::string_view file) override { sounds.emplace_back(file); }
    void CloseTableWindow() override { closed = true; }

    std::vector<std::string> messages, questions, sounds;
    std::deque<Answer> answers;
    std::vector<HandTally> tallies;
    std::vector<bool> menus;
    int dealerDraws = 0;
    int handScoreHidden = 0;
    bool closed = false;
};

// Plays back the given values (each taken modulo the bound), then goes on with a seeded
// generator, so a deal that needs more draws than the script still finishes.
class ScriptedRandom final : public RandomSource {
  public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<std::uint32_t> values) : values_(values) {}
    void Push(std::uint32_t value) { values_.push_back(value); }
    std::uint32_t Below(std::uint32_t bound) override;

  private:
    std::deque<std::uint32_t> values_;
    SplitMix64 after_{12345};
};

// A state, view, host and random source wired into one context.
struct Table {
    MatchState state;
    RecordingView view;
    FakeHost host;
    ScriptedRandom random;
    GameContext ctx{state, view, host, random, nullptr};

    // Lays the cards on the table (slots 1..) and in the side's hand (slots 1..), marks them
    // dealt and seen as a hand in progress would, and sets CardsInHand to the hand's size.
    void Lay(std::initializer_list<int> table, int side, std::initializer_list<int> hand);
};

// Cards of the given ranks, non-coins unless the rank list runs out of suits.
std::vector<int> CardsOfRanks(std::initializer_list<int> ranks);

}  // namespace trivo::test
