// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/InputNomeF.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>

#include "dialogs/ControlAccessibility.h"
#include "dialogs/DialogParts.h"
#include "dialogs/WindowPlacement.h"
#include "engine/MessageTable.h"

namespace trivo {

// Lets the player edit the name held in the match state, without ever writing to that state. The
// dialog is built once and reused: each time the program shows it, showEvent runs FormActivate,
// which loads the current name and language afresh. OK and Cancel only set the dialog's result, so
// the caller checks it and then takes the text from EnteredName. The state is kept by reference
// and must outlive the dialog.
TInserisciNome::TInserisciNome(const MatchState& state, QWidget* parent)
    : ReleasingDialog(parent), state_(state) {
    setObjectName(QStringLiteral("InserisciNome"));
    UseGamePalette(this);
    setWindowTitle(QStringLiteral("Name Dialog"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(234, 114);
    setModal(true);

    Label1 = AddLabel(this, "Label1", {12, 11}, font(), Qt::black);
    Label1->SetCaption(NamePrompt(state.Language));

    NomeGioc = new QLineEdit(this);
    NomeGioc->setObjectName(QStringLiteral("NomeGioc"));
    UseWholeTextRuns(*NomeGioc);
    NomeGioc->setGeometry(12, 33, 87, 24);
    // The limit counts UTF-16 units, not bytes: eight letters "à" are accepted and become 16 bytes
    // in EnteredName. It also cuts a longer name set by FormActivate.
    NomeGioc->setMaxLength(kMaxNameLength);

    Label2 = AddLabel(this, "Label2", {116, 35}, DesignFont(QStringLiteral("MS Sans Serif"), 13),
                      colours::kBlue);
    // The number is written out here, so a change of kMaxNameLength needs this text changed too.
    Label2->SetCaption(QStringLiteral("Max 8 char"));

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(12, 73, 92, 30);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    // Esc closes a QDialog through reject(), as the Cancel button does.
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(129, 73, 92, 30);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TInserisciNome::FormActivate() {
    NomeGioc->setText(FromUtf8(state_.PlayerName));
    // With the old name selected, the first key typed replaces it.
    NomeGioc->selectAll();
    NomeGioc->setFocus(Qt::OtherFocusReason);
    Label1->SetCaption(NamePrompt(state_.Language));
    // The field is named by its prompt, for a screen reader.
    NomeGioc->setAccessibleName(FromUtf8(NamePrompt(state_.Language)).trimmed());
    // The name is read in the game's language by a reader that follows it.
    NomeGioc->setLocale(QLocale(state_.Language == 1 ? QLocale::Italian : QLocale::English));
}

std::string TInserisciNome::EnteredName() const { return NomeGioc->text().toStdString(); }

void TInserisciNome::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show asked for by the program reloads the field; doing it when the window system
    // restores the window would discard what the player has typed.
    if (!event->spontaneous()) {
        FormActivate();
        CentreOnScreen(this);
    }
}

}  // namespace trivo
