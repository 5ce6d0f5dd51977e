// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "engine/ExpertPlayer.h"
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

namespace {
// Sets the score list's picture source apart from the card stream of the same number.
constexpr std::uint64_t kDecorationStream = 0x5C0FE11157ULL;
}  // namespace

TrivoSession::TrivoSession(std::uint64_t firstDeal, std::unique_ptr<SoundPlayer> sounds,
                           const QString& optionsFile, OpponentKind opponent)
    : dealNumber_(firstDeal),
      nextDeal_(firstDeal),
      opponent_(opponent),
      random_(firstDeal),
      decorationRandom_(firstDeal ^ kDecorationStream) {
    if (!sounds) sounds = std::make_unique<SoundPlayer>();
    // The table window first: it becomes the main window.
    form_ = std::make_unique<TForm1>(state_, std::move(sounds));
    host_ = std::make_unique<QtGameHost>(*form_);
    context_ =
        std::make_unique<GameContext>(GameContext{state_, form_->View(), *host_, random_, nullptr});
    // The plays and deals are told to assistive technology.
    context_->observer = &form_->Narrator();
    host_->SetNewMatch([this] { StartDeal(); });
    if (!optionsFile.isEmpty()) form_->SetOptionsFile(optionsFile);
    form_->FormCreate(*host_);
    form_->AttachGame(context_.get());

    // Then the dialogs, each once for the whole run, made when first needed: building them
    // all would hold up the table window's first paint, and most runs never open some.
    // The about box shows the memory figures of the start.
    memoryAtStart_ = ReadMemoryStatus();
    form_->SetScoreList(DialogOnDemand<QDialog>([this] { return &ScoreList(); }));
    // The option commands of the menu; they change the options on this window.
    auto* commands = new MenuCommands(state_, form_->Menu(), form_->Pictures(), form_->Sounds(),
                                      *form_, form_.get());
    commands->SetAnnouncer([this](const QString& text) {
        form_->Narrator().Say(text);
        form_->Narrator().Flush();
    });
    QWidget* parent = form_.get();
    commands->SetDialogs({
        DialogOnDemand<TInserisciNome>(
            [this, parent] { return new TInserisciNome(state_, parent); }),
        DialogOnDemand<TScegliMazzo>(
            [this, parent] { return new TScegliMazzo(state_, form_->Pictures(), parent); }),
        DialogOnDemand<TAboutBox>([this, parent] {
            auto* about = new TAboutBox(memoryAtStart_, QLocale::system(), parent);
            about->SetMatchInfo([this] {
                return AboutMatchInfo{opponent_ == OpponentKind::Expert, dealNumber_,
                                      state_.Language};
            });
            return about;
        }),
    });
    host_->SetHandScore(DialogOnDemand<TBtnBottomDlg>([this] { return &HandScore(); }));
    host_->SetDealerDraw(DialogOnDemand<TSceltaDealer>([this] { return &DealerDraw(); }));
}

TSceltaDealer& TrivoSession::DealerDraw() {
    if (dealerDraw_ == nullptr)
        dealerDraw_ = new TSceltaDealer(*context_, form_->Pictures().CardPictures(), form_.get());
    return *dealerDraw_;
}

TBtnBottomDlg& TrivoSession::HandScore() {
    if (handScore_ == nullptr)
        handScore_ = new TBtnBottomDlg(state_, form_->Pictures().CardPictures(), form_.get());
    return *handScore_;
}

TPunteggioF& TrivoSession::ScoreList() {
    if (scoreList_ == nullptr) {
        scoreList_ = new TPunteggioF(state_, form_->Pictures().CardPictures(), decorationRandom_,
                                     form_.get());
    }
    return *scoreList_;
}

void TrivoSession::StartDeal() {
    dealNumber_ = nextDeal_++;
    random_ = SplitMix64(dealNumber_);
    // The expert's searches follow from the deal too, so a replayed match plays alike.
    if (opponent_ == OpponentKind::Expert) {
        expert_ = std::make_unique<ExpertSeat>(dealNumber_ + kComputerSeatSeed);
        context_->computerSeat = expert_.get();
    }
}

TrivoSession::~TrivoSession() {
    // Shut-down runs while the dialogs made still exist; the window then takes them along.
    form_->FormDestroy();
    form_.reset();
}

void TrivoSession::Show() {
    // Placed before the map: moved after it, the window would be drawn where it first appeared
    // and again where it goes, and its first paint would wait for the move to be answered.
    CentreOnScreen(form_.get());
    form_->show();
}

}  // namespace trivo
