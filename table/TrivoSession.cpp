// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TrivoSession.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFont>
#include <QMenu>

#include "dialogs/DeferredStandardIcons.h"
#include "dialogs/HandReviewDialog.h"
#include "dialogs/Info.h"
#include "dialogs/InputNomeF.h"
#include "dialogs/PuntF.h"
#include "dialogs/Risultat.h"
#include "dialogs/ScegliMazzoF.h"
#include "dialogs/SceltaDealerF.h"
#include "dialogs/WindowPlacement.h"
#include "engine/ExpertPlayer.h"
#include "platform/ExtraSettings.h"
#include "platform/SoundPlayer.h"
#include "table/MainMenu.h"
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

// The opponent the player chose last; the standard player when none was chosen or the file
// holds a name the game does not know.
OpponentKind RememberedOpponent() {
    const QByteArray name =
        ReadExtraSetting(QStringLiteral("opponent"), QStringLiteral("standard")).toLatin1();
    Level level = Level::Standard;
    if (!LevelFromName(std::string_view(name.constData(), static_cast<std::size_t>(name.size())),
                       level)) {
        level = Level::Standard;
    }
    return level;
}
}  // namespace

TrivoSession::TrivoSession(std::uint64_t firstDeal, std::unique_ptr<SoundPlayer> sounds,
                           const QString& optionsFile, std::optional<OpponentKind> opponent)
    : dealNumber_(firstDeal),
      nextDeal_(firstDeal),
      opponent_(opponent ? *opponent : RememberedOpponent()),
      random_(firstDeal),
      decorationRandom_(firstDeal ^ kDecorationStream) {
    if (!sounds) sounds = std::make_unique<SoundPlayer>();
    // The table window first: it becomes the main window.
    form_ = std::make_unique<TForm1>(state_, std::move(sounds));
    host_ = std::make_unique<QtGameHost>(*form_);
    context_ =
        std::make_unique<GameContext>(GameContext{state_, form_->View(), *host_, random_, nullptr});
    // The plays and deals are told to assistive technology; the hands are recorded for the
    // review on the way.
    recorder_.SetNext(&form_->Narrator());
    context_->observer = &recorder_;
    recorder_.AfterHand = [this](const HandRecord&) {
        // Offered, not forced: said once, and the key and the menu item are there.
        form_->Narrator().Say(state_.Language == 1 ? QStringLiteral("Ctrl+R: revisione della mano.")
                                                   : QStringLiteral("Ctrl+R: review of the hand."));
    };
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
    QWidget* parent = form_.get();
    commands->SetDialogs({
        DialogOnDemand<TInserisciNome>(
            [this, parent] { return new TInserisciNome(state_, parent); }),
        DialogOnDemand<TScegliMazzo>(
            [this, parent] { return new TScegliMazzo(state_, form_->Pictures(), parent); }),
        DialogOnDemand<TAboutBox>([this, parent] {
            auto* about = new TAboutBox(memoryAtStart_, QLocale::system(), parent);
            about->SetMatchInfo([this] {
                return AboutMatchInfo{opponent_, dealNumber_, state_.Language};
            });
            return about;
        }),
    });
    host_->SetHandScore(DialogOnDemand<TBtnBottomDlg>([this] { return &HandScore(); }));
    host_->SetDealerDraw(DialogOnDemand<TSceltaDealer>([this] { return &DealerDraw(); }));
    AddMenus();
}

void TrivoSession::AddMenus() {
    MainMenu& menu = form_->Menu();
    menu.File1->addSeparator();
    reviewItem_ = menu.File1->addAction(QString());
    reviewItem_->setObjectName(QStringLiteral("ReviewHand"));
    reviewItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    reviewItem_->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(reviewItem_, &QAction::triggered, form_.get(), [this] { ShowReview(); });

    menu.Opzioni1->addSeparator();
    opponentMenu_ = menu.Opzioni1->addMenu(QString());
    opponentMenu_->menuAction()->setObjectName(QStringLiteral("OpponentMenu"));
    auto* group = new QActionGroup(opponentMenu_);
    for (Level level : kLevels) {
        QAction* item = opponentMenu_->addAction(QString());
        item->setObjectName(QStringLiteral("Opponent_") + QLatin1String(LevelName(level)));
        item->setCheckable(true);
        item->setChecked(level == opponent_);
        group->addAction(item);
        QObject::connect(item, &QAction::triggered, form_.get(),
                         [this, level] { ChooseOpponent(level); });
        opponentItems_[static_cast<std::size_t>(level)] = item;
    }
    // The captions follow the language as the window's own do.
    for (QAction* language : {menu.English1, menu.Italiano1}) {
        QObject::connect(language, &QAction::triggered, form_.get(), [this] { CaptionMenus(); });
    }
    QObject::connect(menu.File1, &QMenu::aboutToShow, form_.get(), [this] { CaptionMenus(); });
    QObject::connect(menu.Opzioni1, &QMenu::aboutToShow, form_.get(), [this] { CaptionMenus(); });
    CaptionMenus();
}

void TrivoSession::CaptionMenus() {
    const bool italian = state_.Language == 1;
    reviewItem_->setText(italian ? QStringLiteral("&Revisione della mano...")
                                 : QStringLiteral("&Review of the hand..."));
    opponentMenu_->setTitle(italian ? QStringLiteral("Avve&rsario") : QStringLiteral("Opp&onent"));
    const QString english[] = {QStringLiteral("&Beginner"), QStringLiteral("&Standard"),
                               QStringLiteral("&Expert"), QStringLiteral("&Master")};
    const QString italianNames[] = {QStringLiteral("&Principiante"), QStringLiteral("&Standard"),
                                    QStringLiteral("&Esperto"), QStringLiteral("&Maestro")};
    for (std::size_t i = 0; i < opponentItems_.size(); ++i) {
        opponentItems_[i]->setText(italian ? italianNames[i] : english[i]);
    }
}

void TrivoSession::ChooseOpponent(OpponentKind opponent) {
    opponent_ = opponent;
    opponentItems_[static_cast<std::size_t>(opponent)]->setChecked(true);
    // A failed save leaves the choice for this run; the next run starts as the file says.
    WriteExtraSetting(QStringLiteral("opponent"), QLatin1String(LevelName(opponent)));
    // A match under way keeps its opponent; the choice plays from the next match on.
}

void TrivoSession::ShowReview() {
    if (review_ == nullptr) {
        review_ = new HandReviewDialog(form_.get());
        review_->setModal(false);
    }
    review_->ShowHands(recorder_.Hands(), state_.Language, state_.DeckStyle);
    review_->show();
    review_->raise();
    review_->activateWindow();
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
    // The searching levels' moves follow from the deal too, so a replayed match plays alike.
    // The standard player plays as the window's flow always has, without a seat.
    if (opponent_ != OpponentKind::Standard) {
        expert_ = MakeLevelSeat(opponent_, dealNumber_ + kComputerSeatSeed);
        context_->computerSeat = expert_.get();
    } else {
        context_->computerSeat = nullptr;
        expert_.reset();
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
