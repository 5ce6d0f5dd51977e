// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TrivoSession.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>
#include <cstdio>

#include "dialogs/DeferredStandardIcons.h"
#include "dialogs/HandReviewDialog.h"
#include "dialogs/Info.h"
#include "dialogs/InputNomeF.h"
#include "dialogs/NetworkTexts.h"
#include "dialogs/PuntF.h"
#include "dialogs/Risultat.h"
#include "dialogs/ScegliMazzoF.h"
#include "dialogs/SceltaDealerF.h"
#include "dialogs/StatisticsF.h"
#include "dialogs/WindowPlacement.h"
#include "engine/ExpertPlayer.h"
#include "engine/StoredMatch.h"
#include "platform/ExtraSettings.h"
#include "platform/MatchRecords.h"
#include "platform/SoundPlayer.h"
#include "table/KeyboardPlay.h"
#include "table/MainMenu.h"
#include "table/MenuCommands.h"
#include "table/NetworkMatch.h"
#include "table/QtGameHost.h"
#include "table/TForm1.h"
#include "table/TableNarrator.h"
#include "table/TableWidgets.h"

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
    // The screen reader's terse mode, as the player last left it (the V key).
    form_->Narrator().SetTerse(ReadExtraSetting(QStringLiteral("terse"), QStringLiteral("0")) ==
                               QStringLiteral("1"));
    host_ = std::make_unique<QtGameHost>(*form_, state_, form_->Menu(), form_->Sounds(),
                                         form_->Narrator());
    context_ =
        std::make_unique<GameContext>(GameContext{state_, form_->View(), *host_, random_, nullptr});
    // The plays and deals are told to assistive technology, and kept in the player's record.
    recorder_ = MatchRecorder(&form_->Narrator());
    context_->observer = &recorder_;
    recorder_.SetOnDecided([this](const MatchRecord& record) {
        // A tie plays on; a match resumed at its outcome's question was recorded before.
        if (record.Result == MatchResult::Tie || record.EndedAt != 0) return;
        RecordMatch(record);
        recorder_.Record().EndedAt = QDateTime::currentSecsSinceEpoch();
    });
    // In front of them, the hands are recorded for the review.
    handRecorder_.SetNext(&recorder_);
    context_->observer = &handRecorder_;
    handRecorder_.AfterHand = [this](const HandReplay&) {
        if (networkMatchOnTable_) return;  // no review in a network match
        // Offered, not forced: said once, and the key and the menu item are there.
        form_->Narrator().Say(state_.Language == 1 ? QStringLiteral("Ctrl+R: revisione della mano.")
                                                   : QStringLiteral("Ctrl+R: review of the hand."));
    };
    host_->SetNewMatch([this] { StartDeal(); });
    if (!optionsFile.isEmpty()) form_->SetOptionsFile(optionsFile);
    recordsPath_ = optionsFile.isEmpty()
                       ? DefaultRecordsPath()
                       : QFileInfo(optionsFile).dir().filePath(QStringLiteral("records.sqlite"));
    form_->FormCreate(*host_);
    form_->AttachGame(context_.get());

    // Then the dialogs, each once for the whole run, made when first needed: building them
    // all would hold up the table window's first paint, and most runs never open some.
    // The about box shows the memory figures of the start.
    memoryAtStart_ = ReadMemoryStatus();
    form_->SetScoreList(DialogOnDemand<QDialog>([this] { return &ScoreList(); }));
    // The option commands of the menu; they change the options on this window.
    auto* commands = new MenuCommands(state_, form_->Menu(), form_->Pictures(), form_->Sounds(),
                                      form_->Widgets(), form_.get());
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
                // A number dealt from the clock fixes every card still to come: it is shown
                // once its match is over. A number the player gave is theirs already.
                const bool hidden = !replayed_ && MatchInPlay();
                return AboutMatchInfo{opponent_, dealNumber_, state_.Language, hidden};
            });
            return about;
        }),
    });
    host_->SetHandScore(DialogOnDemand<TBtnBottomDlg>([this] { return &HandScore(); }));
    AddStatisticsItem();
    host_->SetDealerDraw(DialogOnDemand<TSceltaDealer>([this] { return &DealerDraw(); }));
    AddMenus();
    network_ = std::make_unique<NetworkMatch>(*context_, *form_);
    network_->SetOnActive([this](bool active) { NetworkActive(active); });
    // Matches cut off are kept in the player's record, to be resumed from the host's window.
    network_->SetRecords([this] { return records_.get(); });
    network_->SetOnResumed([this] {
        MatchRecord& record = recorder_.Record();
        record.Resumed = true;
        record.Score = state_.MatchScore;
    });
    AddNetworkItems();
}

void TrivoSession::AddNetworkItems() {
    QMenu* game = form_->Menu().File1;
    game->addSeparator();
    // In English, as the whole menu bar is; the windows they open speak the game's language.
    hostItem_ = game->addAction(QStringLiteral("&Host a network game ..."));
    hostItem_->setObjectName(QStringLiteral("HostNetworkGame"));
    joinItem_ = game->addAction(QStringLiteral("&Join a network game ..."));
    joinItem_->setObjectName(QStringLiteral("JoinNetworkGame"));
    QObject::connect(hostItem_, &QAction::triggered, form_.get(),
                     [this] { HostNetworkGame(kDefaultNetworkPort); });
    QObject::connect(joinItem_, &QAction::triggered, form_.get(), [this] { JoinNetworkGame(); });
    // Offered when a match could be started: with "&New ".
    QObject::connect(form_->Menu().NuovaPartita1, &QAction::enabledChanged, form_.get(),
                     [this] { FollowMatchMenus(); });
    FollowMatchMenus();
    // Stop after its Yes, and Exit before its farewell, leave the network match; the other
    // side is told.
    QObject::connect(form_->Menu().InterrompiPartita1, &QAction::triggered, form_.get(), [this] {
        if (!form_->Menu().InterrompiPartita1->isEnabled()) network_->Leave();
    });
    form_->SetBeforeExit([this] { network_->Leave(); });
}

void TrivoSession::FollowMatchMenus() {
    const bool free = form_->Menu().NuovaPartita1->isEnabled() && !network_->Active();
    hostItem_->setEnabled(free);
    joinItem_->setEnabled(free);
}

void TrivoSession::HostNetworkGame(quint16 port) {
    if (!hostItem_->isEnabled()) return;
    network_->Host(port);
    form_->Keys().SettleFocus();
}

void TrivoSession::JoinNetworkGame(const QString& host, quint16 port) {
    if (!joinItem_->isEnabled()) return;
    network_->Join(host, port);
    form_->Keys().SettleFocus();
}

void TrivoSession::NetworkActive(bool active) {
    if (active) {
        networkMatchOnTable_ = true;
        // Recorded apart from the matches against the computer: its own level, and no deal
        // number (both programs shuffled its cards).
        MatchRecord& record = recorder_.Record();
        record = MatchRecord{};
        record.Level = kNetworkLevel;
    } else if (networkMatchOnTable_ && recorder_.Record().EndedAt == 0 &&
               !recorder_.Record().Hands.empty()) {
        // Left, stopped or cut off before its end: abandoned, as a match stopped here is.
        MatchStopped();
    }
    // The hint, the review and the game's own opponents are this program's help against
    // the computer: left out while a person plays the other side. The review stays out
    // until the next match: its hands hold the stand-ins of the other side's cards, not the
    // cards that were dealt.
    opponentMenu_->menuAction()->setEnabled(!active);
    if (active && review_ != nullptr) review_->hide();
    AidsForNetworkMatch(networkMatchOnTable_);
    FollowMatchMenus();
}

void TrivoSession::AidsForNetworkMatch(bool leftOut) {
    reviewItem_->setEnabled(!leftOut);
    if (!leftOut) {
        form_->SetAidsUnavailable({});
        return;
    }
    // Said in the language of the moment.
    form_->SetAidsUnavailable(
        [this] { return NetworkText(NetText::NotInNetworkMatch, state_.Language); },
        {reviewItem_->shortcut()});
}

void TrivoSession::AddMenus() {
    MainMenu& menu = form_->Menu();
    // In Game, beside Statistics: the separator before that one serves both.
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
    CaptionMenus();
}

void TrivoSession::CaptionMenus() {
    // In English whatever the game's language, as every caption of the menu bar is.
    reviewItem_->setText(QStringLiteral("&Review of the hand ..."));
    opponentMenu_->setTitle(QStringLiteral("Opp&onent"));
    const QString names[] = {QStringLiteral("&Beginner"), QStringLiteral("&Standard"),
                             QStringLiteral("&Expert"), QStringLiteral("&Master")};
    for (std::size_t i = 0; i < opponentItems_.size(); ++i) opponentItems_[i]->setText(names[i]);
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
    review_->ShowHands(handRecorder_.Hands(), state_.Language, state_.DeckStyle);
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
    // A match stopped for a new one counts as abandoned.
    if (MatchInPlay()) MatchStopped();
    if (networkMatchOnTable_) {
        networkMatchOnTable_ = false;
        AidsForNetworkMatch(false);
    }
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
    MatchRecord& record = recorder_.Record();
    record = MatchRecord{};
    record.Level = LevelName(opponent_);
    record.DealNumber = dealNumber_;
    record.Replayed = replayed_;
}

void TrivoSession::AddStatisticsItem() {
    // After the Game menu's own items, behind a separator; Ctrl+T is no key of theirs.
    QMenu* game = form_->Menu().File1;
    game->addSeparator();
    QAction* item = game->addAction(QStringLiteral("Stat&istics ..."));
    item->setObjectName(QStringLiteral("Statistiche1"));
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    item->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(item, &QAction::triggered, form_.get(), [this] { ShowStatistics(); });
}

void TrivoSession::ShowStatistics() {
    if (!records_) {
        records_ = std::make_unique<MatchRecords>(recordsPath_);
        ShowRecordsFault();
    }
    TStatistics statistics(*records_, state_.Language, form_.get());
    statistics.exec();
}

bool TrivoSession::MatchInPlay() const {
    constexpr int kTie = 3;
    return ResumePointOf(state_) != ResumePoint::None &&
           (state_.MatchOutcome == 0 || state_.MatchOutcome == kTie) &&
           form_->Menu().InterrompiPartita1->isEnabled();
}

void TrivoSession::RecordMatch(MatchRecord record) {
    if (!records_) return;
    record.EndedAt = QDateTime::currentSecsSinceEpoch();
    int earlierHands = 0;
    if (record.Level == kNetworkLevel && networkMatchOnTable_) {
        // A kept match that went on takes the place of its record from before the cut.
        record.NetworkId = network_->MatchId();
        record.Hosted = network_->Hosting();
        earlierHands = network_->HandsBefore();
    }
    if (!records_->AddMatch(record, earlierHands)) ShowRecordsFault();
}

void TrivoSession::ShowRecordsFault() {
    if (!records_) return;
    const RecordsFault fault = records_->TakeFault();
    if (fault) host_->ShowMessage(RecordsFaultText(state_.Language, fault).toStdString());
}

void TrivoSession::MatchStopped() {
    if (recorder_.Record().EndedAt != 0) return;
    MatchRecord record = recorder_.Record();
    record.Result = MatchResult::Abandoned;
    RecordMatch(record);
    recorder_.Record().EndedAt = QDateTime::currentSecsSinceEpoch();
}

void TrivoSession::OpenRecords() {
    if (records_) return;
    records_ = std::make_unique<MatchRecords>(recordsPath_);
    ShowRecordsFault();
    // Stop after its Yes leaves no match: that one is recorded as abandoned.
    QObject::connect(form_->Menu().InterrompiPartita1, &QAction::triggered, form_.get(), [this] {
        if (!form_->Menu().InterrompiPartita1->isEnabled() && recorder_.Record().EndedAt == 0 &&
            !recorder_.Record().Hands.empty())
            MatchStopped();
    });
    OfferResume();
}

void TrivoSession::OfferResume() {
    const std::optional<std::string> body = records_->Suspended();
    if (!body) return;
    const bool italian = state_.Language == 1;
    const Answer answer = host_->AskQuestion(
        italian ? "Una partita era in corso quando la finestra si è chiusa. Riprenderla?"
                : "A match was being played when the window closed. Resume it?");
    if (answer == Answer::Yes && Resume(*body)) {
        records_->DropSuspended();
        // The focus where the flow puts it (the OK button, a card): the question had it.
        form_->Keys().SettleFocus();
        return;
    }
    if (answer == Answer::Yes) {
        host_->ShowMessage(italian ? "La partita salvata non supera il controllo ed è stata "
                                     "scartata."
                                   : "The stored match fails its check and has been dropped.");
    } else {
        // Not resumed: it ends here, as abandoned.
        MatchState stored = state_;
        MatchSuspension extra;
        std::string why;
        if (DecodeMatch(*body, stored, extra, why)) RecordMatch(extra.Record);
    }
    records_->DropSuspended();
    ShowRecordsFault();
}

bool TrivoSession::Resume(const std::string& body) {
    MatchSuspension extra;
    std::string why;
    const std::int32_t deckStyle = state_.DeckStyle;
    if (!DecodeMatch(body, state_, extra, why)) return false;
    // The pictures stay those of the options; the record keeps the match's own deck.
    state_.DeckStyle = deckStyle;
    dealNumber_ = extra.Record.DealNumber;
    nextDeal_ = extra.NextDeal;
    random_ = SplitMix64(extra.RandomState);
    replayed_ = extra.Record.Replayed;
    if (!LevelFromName(extra.Record.Level, opponent_)) opponent_ = OpponentKind::Standard;
    expert_.reset();
    context_->computerSeat = nullptr;
    if (opponent_ != OpponentKind::Standard) {
        expert_ = MakeLevelSeat(opponent_, dealNumber_ + kComputerSeatSeed);
        expert_->SetMoves(extra.ComputerMoves);
        context_->computerSeat = expert_.get();
    }
    extra.Record.Resumed = true;
    recorder_.Begin(extra.Record);
    recorder_.SetSweeps(extra.Sweeps);
    recorder_.SetComputerPlay(extra.Shown);
    ResumeMatch(*context_, extra);
    return true;
}

void TrivoSession::StoreMatchInPlay() {
    if (matchStored_ || !records_ || !MatchInPlay() || networkMatchOnTable_) return;
    MatchSuspension extra;
    extra.NextDeal = nextDeal_;
    extra.RandomState = random_.State();
    extra.ComputerMoves = expert_ ? expert_->Moves() : 0;
    extra.Record = recorder_.Record();
    extra.Sweeps = recorder_.Sweeps();
    extra.Equation = context_->display.EquationText;
    if (ResumePointOf(state_) == ResumePoint::ComputerShown) extra.Shown = recorder_.ComputerPlay();
    matchStored_ = records_->StoreSuspended(EncodeMatch(state_, extra));
    // No dialog may open now: the fault goes to standard error.
    if (const RecordsFault fault = records_->TakeFault())
        std::fprintf(stderr, "%s\n", qPrintable(RecordsFaultText(state_.Language, fault)));
}

TrivoSession::~TrivoSession() {
    ShutDown();
    network_.reset();
    form_.reset();
}

void TrivoSession::ShutDown() {
    // The other side told first, and the player's own name and target back before the
    // options file is written.
    if (network_) network_->Leave();
    StoreMatchInPlay();
    // Shut-down runs while the dialogs made still exist; the window then takes them along.
    form_->FormDestroy();
}

void TrivoSession::Show() {
    // Placed before the map: moved after it, the window would be drawn where it first appeared
    // and again where it goes, and its first paint would wait for the move to be answered.
    CentreOnScreen(form_.get());
    form_->show();
}

void TrivoSession::KeepRecords() {
    // After the first frame: the record is not needed to draw the table, and the question
    // about a stored match belongs over the window.
    QTimer::singleShot(0, form_.get(), [this] { OpenRecords(); });
}

}  // namespace trivo
