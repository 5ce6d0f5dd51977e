#include "table/TrivoSession.h"

#include <QApplication>
#include <QFont>

#include "dialogs/DeferredStandardIcons.h"
#include "dialogs/Info.h"
#include "dialogs/InputNomeF.h"
#include "dialogs/PuntF.h"
#include "dialogs/Risultat.h"
#include "dialogs/ScegliMazzoF.h"
#include "dialogs/SceltaDealerF.h"
#include "dialogs/WindowPlacement.h"
#include "platform/SoundPlayer.h"
#include "table/MenuCommands.h"
#include "table/QtGameHost.h"
#include "table/TForm1.h"
#include "table/TableNarrator.h"

namespace trivo {

void PrepareApplication() {
    QApplication::setApplicationName(QStringLiteral("Trivo"));
    // The menu bar and the dialogs ask the style for icons they show late or never.
    DeferStandardIcons();
    // fontconfig gives Arial's metric twin for "Arial" but falls back to a wider face for
    // "MS Sans Serif"; the labels and buttons are laid out for a face of Arial's metrics.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

TrivoSession::TrivoSession(std::uint64_t seed, std::unique_ptr<SoundPlayer> sounds,
                           const QString& optionsFile)
    : random_(seed) {
    if (!sounds) sounds = std::make_unique<SoundPlayer>();
    // The table window first: it becomes the main window.
    form_ = std::make_unique<TForm1>(state_, std::move(sounds));
    host_ = std::make_unique<QtGameHost>(*form_);
    context_ =
        std::make_unique<GameContext>(GameContext{state_, form_->View(), *host_, random_, nullptr});
    // The plays and deals are told to assistive technology.
    context_->observer = &form_->Narrator();
    if (!optionsFile.isEmpty()) form_->SetOptionsFile(optionsFile);
    form_->FormCreate(*host_);
    form_->AttachGame(context_.get());

    // Then the dialogs, each once for the whole run, in this order.
    auto* about = new TAboutBox(form_.get());
    const CardPictureRefs& pictures = form_->Pictures().CardPictures();
    handScore_ = new TBtnBottomDlg(state_, pictures, form_.get());
    scoreList_ = new TPunteggioF(state_, pictures, random_, form_.get());
    form_->SetScoreList(scoreList_);
    auto* deck = new TScegliMazzo(state_, form_->Pictures(), form_.get());
    auto* name = new TInserisciNome(state_, form_.get());
    // The option commands of the menu; they change the options on this window.
    auto* commands = new MenuCommands(state_, form_->Menu(), form_->Pictures(), form_->Sounds(),
                                      *form_, form_.get());
    commands->SetDialogs({name, deck, about});
    dealerDraw_ = new TSceltaDealer(*context_, pictures, form_.get());
    host_->SetHandScore(handScore_);
    host_->SetDealerDraw(dealerDraw_);
}

TrivoSession::~TrivoSession() {
    // Shut-down runs while every dialog still exists; the window then takes them with it.
    form_->FormDestroy();
    form_.reset();
}

void TrivoSession::Show() {
    form_->show();
    CentreOnScreen(form_.get());
}

}  // namespace trivo
