// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/QtGameHost.h"

#include <QString>
#include <QWidget>

#include "dialogs/DialogAccessibility.h"
#include "dialogs/MessageBoxes.h"
#include "dialogs/Risultat.h"
#include "dialogs/SceltaDealerF.h"
#include "dialogs/SpokenText.h"
#include "engine/MessageTable.h"
#include "platform/SoundPlayer.h"
#include "table/MainMenu.h"
#include "table/TableNarrator.h"

namespace trivo {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Before each dialog of the flow: the key that led to it comes up first, and what the table
// had to say is said before the dialog takes the screen reader's attention.
void QtGameHost::BeforeDialog() {
    heldKeys_.WaitUntilUp();
    narrator_.Flush();
}

void QtGameHost::ShowMessage(std::string_view text) {
    BeforeDialog();
    ShowPlainMessage(&window_, FromUtf8(text));
}

Answer QtGameHost::AskQuestion(std::string_view text) {
    BeforeDialog();
    return AskInformationQuestion(&window_, FromUtf8(text));
}

void QtGameHost::RunDealerDraw() {
    if (newMatch_) newMatch_();
    BeforeDialog();
    TSceltaDealer* dialog = dealerDraw_.Get();
    if (dialog == nullptr) return;
    // Closed by Esc or its close box before a decisive draw, the dialog said no dealer; the
    // match starts all the same, so the table says who deals before the deal.
    if (dialog->exec() != QDialog::Accepted) {
        const MatchState& state = state_;
        std::string message;
        ComposeDealerMessage(message,
                             state.Dealer == SidePlayer ? state.PlayerName : state.ComputerName,
                             state.Language);
        narrator_.Say(SpokenText(FromUtf8(message)) + QLatin1Char('.'));
    }
}

void QtGameHost::ShowHandScore(const HandTally& tally) {
    BeforeDialog();
    TBtnBottomDlg* dialog = handScore_.Get();
    if (dialog == nullptr) return;
    dialog->ShowHandScore(tally);
    NameHandScoreFigures(*dialog, state_, tally);
    dialog->exec();
}

void QtGameHost::HideHandScore() {
    if (TBtnBottomDlg* dialog = handScore_.IfMade()) dialog->hide();
}

void QtGameHost::SetMatchMenus(bool matchRunning) { menu_.SetMatchMenus(matchRunning); }

void QtGameHost::PlaySoundFile(std::string_view file) { sounds_.PlaySoundFile(FromUtf8(file)); }

void QtGameHost::CloseTableWindow() { window_.close(); }

}  // namespace trivo
