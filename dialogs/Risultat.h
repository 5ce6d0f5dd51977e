// The hand score dialog: the whole scoring of one hand at a glance. ShowHandScore fills it;
// the end of the hand shows it modally until the player presses OK.
#pragma once

#include <QDialog>
#include <array>

#include "engine/HandScore.h"
#include "engine/Type_Var.h"
#include "platform/PictureSets.h"

class QLabel;
class QPushButton;

namespace trivo {

class Bevel;
class DesignLabel;

class TBtnBottomDlg : public QDialog {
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

    const MatchState& state_;
    const CardPictureRefs& pictures_;

    // Prime box.
    Bevel* Bevel1 = nullptr;
    std::array<QLabel*, 9> Prim{};  // Prim1..Prim8 at [1..8]: computer suits 1..4, then player
    DesignLabel* Primiera_Loro = nullptr;
    DesignLabel* Label17 = nullptr;
    DesignLabel* Label2 = nullptr;
    DesignLabel* Primiera_Nostra = nullptr;
    DesignLabel* Label1 = nullptr;
    // Cards box.
    Bevel* Bevel3 = nullptr;
    DesignLabel* Label20 = nullptr;
    DesignLabel* Label5 = nullptr;
    DesignLabel* Label18 = nullptr;
    DesignLabel* Label6 = nullptr;
    DesignLabel* Label19 = nullptr;
    // Sweeps box.
    Bevel* Bevel5 = nullptr;
    DesignLabel* Label23 = nullptr;
    DesignLabel* Label11 = nullptr;
    DesignLabel* Label21 = nullptr;
    DesignLabel* Label12 = nullptr;
    DesignLabel* Label22 = nullptr;
    // Score box.
    Bevel* Bevel4 = nullptr;
    DesignLabel* Label8 = nullptr;
    DesignLabel* Label7 = nullptr;
    DesignLabel* Label24 = nullptr;
    DesignLabel* Label9 = nullptr;
    DesignLabel* Label13 = nullptr;
    DesignLabel* Label14 = nullptr;
    DesignLabel* Label10 = nullptr;
    DesignLabel* Label15 = nullptr;
    DesignLabel* Label16 = nullptr;
    QPushButton* OKBtn = nullptr;
    // Coins box.
    Bevel* Bevel2 = nullptr;
    DesignLabel* Label3 = nullptr;
    DesignLabel* Label4 = nullptr;
    std::array<QLabel*, 21> Image{};  // Image1..Image20 at [1..20]: computer's row, then player's
    Bevel* Bevel6 = nullptr;
    Bevel* Bevel7 = nullptr;
};

}  // namespace trivo
