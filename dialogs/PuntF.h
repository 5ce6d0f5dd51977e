// SPDX-License-Identifier: GPL-3.0-or-later
// The match score list: the points of every hand of the current match, one row per hand,
// and their totals. Shown modally from the Score command at any time.
#pragma once

#include "dialogs/ReleasingDialog.h"
#include "engine/RandomSource.h"
#include "engine/Type_Var.h"
#include "platform/PictureSets.h"

class QLabel;
class QPushButton;
class QStatusBar;
class QTreeWidget;

namespace trivo {

class DesignLabel;

class TPunteggioF : public ReleasingDialog {
  public:
    // random picks the card shown beside the list, a new one at each activation.
    TPunteggioF(const MatchState& state, const CardPictureRefs& pictures, RandomSource& random,
                QWidget* parent = nullptr);

    // Fits the list's three columns into its width, once.
    void FormCreate();
    // Status bar, column headings, a new random card and the rows of the hands played.
    void FormActivate();
    // Removes the rows; the next activation builds them again from the state.
    void FormDeactivate();

    int ShownCard() const { return shownCard_; }

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildControls();
    void AddRow(const QString& number, const QString& player, const QString& computer);

    const MatchState& state_;
    const CardPictureRefs& pictures_;
    RandomSource& random_;
    int shownCard_ = 0;

    QTreeWidget* Punti = nullptr;
    QLabel* Carta = nullptr;
    QLabel* Image2 = nullptr;
    DesignLabel* Label1 = nullptr;
    DesignLabel* Label3 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel1 = nullptr;
    QLabel* StatusPanel2 = nullptr;
};

}  // namespace trivo
