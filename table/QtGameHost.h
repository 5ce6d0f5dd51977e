// SPDX-License-Identifier: GPL-3.0-or-later
// The game host of the running program: message boxes, the modal dialogs of the game flow,
// the menu state, the sounds and closing the table window.
#pragma once

#include <functional>

class QWidget;

#include "engine/GameHost.h"
#include "table/DialogOnDemand.h"
#include "table/HeldKeys.h"

namespace trivo {

class MainMenu;
class SoundPlayer;
class TBtnBottomDlg;
class TSceltaDealer;
class TableNarrator;
struct MatchState;

class QtGameHost final : public GameHost {
  public:
    // The boxes and dialogs open over `window`; the narrator says what is pending before each.
    QtGameHost(QWidget& window, const MatchState& state, MainMenu& menu, SoundPlayer& sounds,
               TableNarrator& narrator)
        : window_(window), state_(state), menu_(menu), sounds_(sounds), narrator_(narrator) {}

    // The dialogs are made after the game they belong to, at the latest when first shown;
    // without them the dealer draw and the hand score are skipped.
    void SetDealerDraw(DialogOnDemand<TSceltaDealer> dialog) { dealerDraw_ = std::move(dialog); }
    void SetHandScore(DialogOnDemand<TBtnBottomDlg> dialog) { handScore_ = std::move(dialog); }
    // Runs before every match's dealer draw: where the match's cards start.
    void SetNewMatch(std::function<void()> newMatch) { newMatch_ = std::move(newMatch); }

    void ShowMessage(std::string_view text) override;
    Answer AskQuestion(std::string_view text) override;
    void RunDealerDraw() override;
    void ShowHandScore(const HandTally& tally) override;
    void HideHandScore() override;
    void SetMatchMenus(bool matchRunning) override;
    void PlaySoundFile(std::string_view file) override;
    void CloseTableWindow() override;

  private:
    void BeforeDialog();

    QWidget& window_;
    const MatchState& state_;
    MainMenu& menu_;
    SoundPlayer& sounds_;
    TableNarrator& narrator_;
    DialogOnDemand<TSceltaDealer> dealerDraw_;
    DialogOnDemand<TBtnBottomDlg> handScore_;
    std::function<void()> newMatch_;
    HeldKeys heldKeys_;  // each dialog of the flow opens once the key that led to it is up
};

}  // namespace trivo
