// SPDX-License-Identifier: GPL-3.0-or-later
// The dealer draw dialog: before each match both sides turn one card; the higher rank deals
// the first hand. Created once at start and shown modally before every match.
#pragma once

#include "dialogs/ReleasingDialog.h"
#include "engine/DealerDraw.h"
#include "engine/GameContext.h"
#include "platform/PictureSets.h"

class QLabel;
class QPushButton;

namespace trivo {

class Bevel;
class DesignLabel;

class TSceltaDealer : public ReleasingDialog {
  public:
    // pictures is the active card picture list; it is read at each draw, so a deck change
    // made while the dialog is closed shows at its next opening.
    TSceltaDealer(GameContext& ctx, const CardPictureRefs& pictures, QWidget* parent = nullptr);

    // Back to the "click to draw" look; runs each time the dialog becomes the active window.
    void FormActivate();
    // Draws the two cards, shows them and the verdict; a decisive draw sets Dealer.
    void ScegliClick();

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildControls();
    void ShowDrawButton(bool drawAgain);

    GameContext& ctx_;
    const CardPictureRefs& pictures_;

    Bevel* Bevel1 = nullptr;
    QLabel* Retro = nullptr;
    QLabel* SceltaPlayer = nullptr;
    QLabel* SceltaComp = nullptr;
    DesignLabel* Label1 = nullptr;
    DesignLabel* Label2 = nullptr;
    DesignLabel* Label3 = nullptr;
    QPushButton* Scegli = nullptr;
    QPushButton* Finito = nullptr;
};

}  // namespace trivo
