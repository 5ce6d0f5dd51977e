// SPDX-License-Identifier: GPL-3.0-or-later
// A table window on a scripted host: the real window, view and rules, with the modal dialogs
// and message boxes replaced by a host that records what it was asked and answers from a
// script, so a test can drive whole hands with mouse events.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameContext.h"
#include "table/TForm1.h"
#include "table/TableWidgets.h"
#include "tests/support/RecordingHost.h"

class QLabel;
class QPushButton;

namespace trivo {
class CardSlot;
class HighlightFrame;
}  // namespace trivo

namespace trivo::test {

// The recording host on a real window: the dealer draw is drawn out at once, and the match
// menus and the closing reach the window.
class WindowHost final : public RecordingHost {
  public:
    void Attach(TForm1* form, GameContext* ctx) {
        form_ = form;
        ctx_ = ctx;
    }

    void RunDealerDraw() override;
    void SetMatchMenus(bool running) override;
    void CloseTableWindow() override;

  private:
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
    WindowHost host;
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

}  // namespace trivo::test
