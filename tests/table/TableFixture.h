// SPDX-License-Identifier: GPL-3.0-or-later
// A table window on a scripted host: the real window, view and rules, with the modal dialogs
// and message boxes replaced by a host that records what it was asked and answers from a
// script, so a test can drive whole hands with mouse events.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameContext.h"
#include "table/TForm1.h"
#include "table/TableWidgets.h"

class QLabel;
class QPushButton;

namespace trivo {

class CardSlot;
class HighlightFrame;

class ScriptedHost final : public GameHost {
  public:
    explicit ScriptedHost(MatchState& state) : state_(state) {}
    void Attach(TForm1* form, GameContext* ctx) {
        form_ = form;
        ctx_ = ctx;
    }

    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    Answer AskQuestion(std::string_view text) override;
    void RunDealerDraw() override;
    void ShowHandScore(const HandTally& tally) override { tallies.push_back(tally); }
    void HideHandScore() override {}
    void SetMatchMenus(bool running) override;
    void PlaySoundFile(std::string_view file) override { sounds.emplace_back(file); }
    void CloseTableWindow() override;

    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::deque<Answer> answers;  // Yes once they run out
    std::vector<HandTally> tallies;
    std::vector<std::string> sounds;
    int closes = 0;

  private:
    MatchState& state_;
    TForm1* form_ = nullptr;
    GameContext* ctx_ = nullptr;
};

class TableFixture {
  public:
    // optionsFile: the options file the window reads at start; none by default.
    explicit TableFixture(std::uint64_t seed, const QString& optionsFile = QString());
    ~TableFixture();

    QTemporaryDir folder;  // where the window looks for its options unless told otherwise
    MatchState state;
    SplitMix64 random;
    ScriptedHost host{state};
    std::unique_ptr<TForm1> form;
    std::unique_ptr<GameContext> ctx;

    QWidget* Control(const char* name) const;
    CardSlot* Card(const char* name) const;
    HighlightFrame* Frame(const char* name) const;
    QPushButton* Button(const char* name) const;
    QLabel* Text(const char* name) const;

    // Puts a player's turn on the table: these table cards (slots 1..) and player cards, the
    // computer holding three cards, as dealt in the middle of a hand.
    void StagePlayerTurn(const std::vector<int>& table, const std::vector<int>& hand);
    // Table slots whose marks show, in slot order.
    std::vector<int> MarkedTableSlots() const;
    // The table slots that option `n` of hand slot k takes, as the capture search listed them.
    std::vector<int> OptionSlots(int k, int n) const;
    int OptionsOf(int k) const;
};

// The player's hand picture of slot k: Image19, Image20, Image21.
const char* PlayerCardName(int k);

}  // namespace trivo
