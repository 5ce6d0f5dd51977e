#include "table/QtGameHost.h"

#include <QString>

#include "dialogs/MessageBoxes.h"
#include "dialogs/Risultat.h"
#include "dialogs/SceltaDealerF.h"
#include "platform/SoundPlayer.h"
#include "table/MainMenu.h"
#include "table/TForm1.h"

namespace trivo {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void QtGameHost::ShowMessage(std::string_view text) { ShowPlainMessage(&form_, FromUtf8(text)); }

Answer QtGameHost::AskQuestion(std::string_view text) {
    return AskInformationQuestion(&form_, FromUtf8(text));
}

void QtGameHost::RunDealerDraw() {
    if (dealerDraw_ != nullptr) dealerDraw_->exec();
}

void QtGameHost::ShowHandScore(const HandTally& tally) {
    if (handScore_ == nullptr) return;
    handScore_->ShowHandScore(tally);
    handScore_->exec();
}

void QtGameHost::HideHandScore() {
    if (handScore_ != nullptr) handScore_->hide();
}

void QtGameHost::SetMatchMenus(bool matchRunning) { form_.Menu().SetMatchMenus(matchRunning); }

void QtGameHost::PlaySoundFile(std::string_view file) {
    form_.Sounds().PlaySoundFile(FromUtf8(file));
}

void QtGameHost::CloseTableWindow() { form_.close(); }

}  // namespace trivo
