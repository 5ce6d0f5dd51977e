// SPDX-License-Identifier: GPL-3.0-or-later
// The deck dialog: pick one of the three deck styles, with a sample card and a description.
// Created once at start; each opening starts from the active style.
#pragma once

#include "dialogs/ReleasingDialog.h"
#include "engine/Type_Var.h"

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace trivo {

class PictureStore;

class TScegliMazzo : public ReleasingDialog {
    Q_OBJECT
  public:
    TScegliMazzo(const MatchState& state, const PictureStore& pictures, QWidget* parent = nullptr);

    // Selects the active style and shows its sample and description.
    void FormActivate();
    // Shows sample and description of the style now selected.
    void SelectDeckClick();
    // The style selected in the radio group, 0..2.
    int SelectedStyle() const;
    void SelectStyle(int style);

    QFrame* Bevel1;
    QGroupBox* SelectDeck;
    QLabel* CartaDemo;
    QLabel* Label1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void ShowStyle(int style);

    const MatchState& state_;
    const PictureStore& pictures_;
    QButtonGroup* styles_;
};

// The sample card's size for a deck style: 70 x 130, 72 x 120, else 72 x 96.
QSize SampleCardSize(int deckStyle);

}  // namespace trivo
