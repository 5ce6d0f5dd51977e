// SPDX-License-Identifier: GPL-3.0-or-later
// The name dialog: the player types a name of at most 8 characters.
// Created once at start; each opening starts from the current name and language.
#pragma once

#include "dialogs/ReleasingDialog.h"
#include "engine/Type_Var.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace trivo {

class DesignLabel;

class TInserisciNome : public ReleasingDialog {
    Q_OBJECT
  public:
    static constexpr int kMaxNameLength = 8;

    explicit TInserisciNome(const MatchState& state, QWidget* parent = nullptr);

    // The current name into the field, the focus on it, the prompt in the current language.
    void FormActivate();
    // The edit field's text, as UTF-8 for MatchState.
    std::string EnteredName() const;

    DesignLabel* Label1;
    QLineEdit* NomeGioc;
    DesignLabel* Label2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    const MatchState& state_;
};

}  // namespace trivo
