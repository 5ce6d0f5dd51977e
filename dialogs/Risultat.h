// SPDX-License-Identifier: GPL-3.0-or-later
// The hand score dialog: the whole scoring of one hand at a glance. ShowHandScore fills it;
// the end of the hand shows it modally until the player presses OK.
#pragma once

#include <array>

#include "dialogs/ReleasingDialog.h"
#include "engine/HandScore.h"
#include "engine/Type_Var.h"
#include "platform/PictureSets.h"

class QLabel;
class QPushButton;

namespace trivo {

class Bevel;
class DesignLabel;

class TBtnBottomDlg : public ReleasingDialog {
  public:
    // state gives the names and the language, pictures the active card picture list; both are
    // read at each ShowHandScore.
    TBtnBottomDlg(const MatchState& state, const CardPictureRefs& pictures,
                  QWidget* parent = nullptr);

    // Overwrites every variable text, picture and frame from the tally; does not show the dialog.
    void ShowHandScore(const HandTally& tally);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void BuildPrimeBox();
    void BuildCountBoxes();
    void BuildScoreBox();
    void BuildCoinBox();
    void RelateLabels();

    const MatchState& state_;
    const CardPictureRefs& pictures_;

    // Prime box (top left). Names as in the window design; docs/NAMES.md says what each shows.
    Bevel* Bevel1 = nullptr;
    std::array<QLabel*, 9> Prim{};  // Prim1..Prim8 at [1..8]: computer suits 1..4, then player
    DesignLabel* Primiera_Loro = nullptr;    // the heading " Primiera "
    DesignLabel* Label17 = nullptr;          // the computer's name
    DesignLabel* Label2 = nullptr;           // "Points=" and the computer's prime total
    DesignLabel* Primiera_Nostra = nullptr;  // the player's name
    DesignLabel* Label1 = nullptr;           // "Points=" and the player's prime total
    // Cards box (top right).
    Bevel* Bevel3 = nullptr;
    DesignLabel* Label20 = nullptr;  // the heading "Cards"
    DesignLabel* Label5 = nullptr;   // the computer's name and " = "
    DesignLabel* Label18 = nullptr;  // the computer's card count
    DesignLabel* Label6 = nullptr;   // the player's name and " = "
    DesignLabel* Label19 = nullptr;  // the player's card count
    // Sweeps box (top right).
    Bevel* Bevel5 = nullptr;
    DesignLabel* Label23 = nullptr;  // the heading "Trive"
    DesignLabel* Label11 = nullptr;  // the computer's name and " = "
    DesignLabel* Label21 = nullptr;  // the computer's sweeps
    DesignLabel* Label12 = nullptr;  // the player's name and " = "
    DesignLabel* Label22 = nullptr;  // the player's sweeps
    // Score box (right).
    Bevel* Bevel4 = nullptr;
    DesignLabel* Label8 = nullptr;   // the heading "SCORE"
    DesignLabel* Label7 = nullptr;   // the column heading "Last hand"
    DesignLabel* Label24 = nullptr;  // the column heading "Total"
    DesignLabel* Label9 = nullptr;   // the computer's name
    DesignLabel* Label13 = nullptr;  // the computer's points in this hand
    DesignLabel* Label14 = nullptr;  // the computer's match total
    DesignLabel* Label10 = nullptr;  // the player's name
    DesignLabel* Label15 = nullptr;  // the player's points in this hand
    DesignLabel* Label16 = nullptr;  // the player's match total
    QPushButton* OKBtn = nullptr;
    // Coins box (bottom): one column per coin card, in the row of the side that took it.
    Bevel* Bevel2 = nullptr;
    DesignLabel* Label3 = nullptr;    // "Denari " and the computer's name, over its row
    DesignLabel* Label4 = nullptr;    // "Denari " and the player's name, over its row
    std::array<QLabel*, 21> Image{};  // Image1..Image20 at [1..20]: computer's row, then player's
    Bevel* Bevel6 = nullptr;          // frames Image7 when the computer took the seven of coins
    Bevel* Bevel7 = nullptr;          // frames Image17 when the player took it
};

}  // namespace trivo
