// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/NetworkMatch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <cstdio>
#include <span>

#include "dialogs/MessageBoxes.h"
#include "dialogs/NetworkHostF.h"
#include "dialogs/NetworkJoinF.h"
#include "dialogs/NetworkTexts.h"
#include "engine/CardNames.h"
#include "engine/Dealing.h"
#include "engine/TableDrawing.h"
#include "table/KeyboardPlay.h"
#include "table/MainMenu.h"
#include "table/TForm1.h"
#include "table/TableNarrator.h"
#include "table/TableWidgets.h"

namespace trivo {

namespace {

// Why the local network is not used, in the player's words when the usual reason.
QString DiscoveryReason(net::DiscoveryProblem problem, const QString& why, int language) {
    return problem == net::DiscoveryProblem::NoDaemon ? NetworkText(NetText::NoDaemon, language)
                                                      : why;
}

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Counts the hands scored and notices the match's end, behind the referee.
class NetworkMatch::EndWatch final : public ChainedObserver {
  public:
    explicit EndWatch(NetworkMatch& match) : match_(match) {}
    void OnTableDealt(const MatchState& state) override {
        ++match_.handsDealt_;
        ChainedObserver::OnTableDealt(state);
    }
    void OnHandScored(const MatchState& state, const HandTally& tally) override {
        ++match_.handsScored_;
        ChainedObserver::OnHandScored(state, tally);
    }
    void OnMatchDecided(const MatchState& state) override {
        ChainedObserver::OnMatchDecided(state);
        constexpr int kTie = 3;
        if (state.MatchOutcome == kTie) return;  // a tie plays on
        match_.over_ = true;
        // Once the last hand's deal is checked the session has nothing left to carry; the
        // window's question about a new match comes next, and that match is the window's own.
        if (match_.handsVerified_ >= match_.handsScored_) {
            match_.After([this] { match_.TearDown(); });
        }
    }

  private:
    NetworkMatch& match_;
};

// The flow's card source during the match: the referee's, except that once the other side
// has gone after its last hand, a hand the flow asks for is the news that it went.
class NetworkMatch::CardGate final : public CardSource {
  public:
    explicit CardGate(NetworkMatch& match) : match_(match) {}
    bool Ready(DealStep step) override {
        if (match_.peerGone_) {
            match_.EndEarly(match_.peerGoneSentence_, match_.peerGoneDetail_);
            return false;
        }
        return match_.referee_->Ready(step);
    }
    int Draw(int to) override { return match_.referee_->Draw(to); }

  private:
    NetworkMatch& match_;
};

NetworkMatch::NetworkMatch(GameContext& ctx, TForm1& form) : ctx_(ctx), form_(form) {
    machineTimer_.setSingleShot(true);
    machineTimer_.setInterval(kMachineWaitMs);
    QObject::connect(&machineTimer_, &QTimer::timeout, &context_, [this] {
        if (referee_ && referee_->WaitingForMachine()) {
            referee_->ReplyTimedOut();
        } else if (over_) {
            TearDown();  // the last hand's check did not come: the match is played anyway
        }
    });
}

NetworkMatch::~NetworkMatch() { Leave(); }

std::unique_ptr<net::PeerLink> NetworkMatch::NewLink() {
    inbox_.clear();
    auto link = std::make_unique<net::PeerLink>();
    if (timing_) link->SetTiming(*timing_);
    // Kept from the first message on: the other side may send its first ones while this
    // side's dialog is still closing, before the referee exists; Drain waits for it.
    QObject::connect(link.get(), &net::PeerLink::Received, &context_,
                     [this](const QByteArray& bytes) {
                         inbox_.push_back(bytes);
                         Drain();
                     });
    return link;
}

bool NetworkMatch::Listen(TNetworkHost& dialog, quint16 port) {
    // A new session for every port, and a new code with it: a code a guest got wrong is
    // not offered for another guess.
    announcer_.reset();
    link_ = NewLink();
    const QString code = net::PeerLink::NewCode();
    QString error;
    if (!link_->Listen(port, code, &error)) {
        link_.reset();
        dialog.CodeLabel->clear();
        dialog.ShowStatus(
            NetworkText(NetText::PortNotOpened, ctx_.state.Language).arg(port).arg(error));
        dialog.ShowAnnouncement(QString());
        return false;
    }
    dialog.ShowCode(code);
    // The port listened on, also when the system picked it.
    dialog.PortEdit->setText(QString::number(link_->Port()));
    dialog.ShowStatus(NetworkText(NetText::Waiting, ctx_.state.Language));
    announcer_ = std::make_unique<net::GameAnnouncer>();
    QString why;
    const bool announced =
        announcer_->Announce(FromUtf8(ctx_.state.PlayerName), link_->Port(), &why);
    const int language = ctx_.state.Language;
    dialog.ShowAnnouncement(announced
                                ? NetworkText(NetText::Announced, language)
                                : NetworkText(NetText::NotAnnounced, language)
                                      .arg(DiscoveryReason(announcer_->Problem(), why, language)));
    QPointer<TNetworkHost> host(&dialog);
    net::PeerLink* link = link_.get();
    QObject::connect(link, &net::PeerLink::Connected, &dialog, [host] {
        if (host) host->accept();
    });
    QObject::connect(link, &net::PeerLink::WrongCodeTried, &dialog, [this, host](int left) {
        if (host) {
            host->ShowStatus(NetworkText(NetText::WrongCodeTried, ctx_.state.Language).arg(left));
        }
    });
    QObject::connect(link, &net::PeerLink::Failed, &dialog,
                     [this, host, link](net::PeerLink::Failure why, const QString&) {
                         // A guest that failed (a wrong code, another version) leaves the
                         // game listening anew, under a new code.
                         if (!host || link != link_.get()) return;
                         const QString sentence = FailureText(why, ctx_.state.Language);
                         const quint16 port = host->Port();
                         QTimer::singleShot(0, host, [this, host, port, sentence] {
                             if (host && Listen(*host, port)) host->ShowStatus(sentence);
                         });
                     });
    return true;
}

void NetworkMatch::Host(quint16 port) {
    if (Active()) return;
    TNetworkHost dialog(ctx_.state.Language, port, &form_);
    QObject::connect(&dialog, &TNetworkHost::ListenWanted, &dialog,
                     [this, &dialog](quint16 wanted) { Listen(dialog, wanted); });
    Listen(dialog, port);
    const bool connected = dialog.exec() == QDialog::Accepted && link_ && link_->IsConnected();
    if (!connected) {
        if (link_) link_->Close();
        link_.reset();
        announcer_.reset();
        return;
    }
    // Found: no more guests are looked for.
    announcer_.reset();
    Begin(net::Role::Host);
}

void NetworkMatch::Join(const QString& host, quint16 port) {
    if (Active()) return;
    const int language = ctx_.state.Language;
    TNetworkJoin dialog(language, &form_);
    if (!host.isEmpty()) dialog.SetAddress(host, port);
    net::GameBrowser browser;
    QObject::connect(&browser, &net::GameBrowser::Found, &dialog, &TNetworkJoin::AddGame);
    QObject::connect(&browser, &net::GameBrowser::Gone, &dialog, &TNetworkJoin::RemoveGame);
    QString why;
    if (!browser.Start(&why))
        dialog.ShowBrowsingError(DiscoveryReason(browser.Problem(), why, language));
    QObject::connect(
        &dialog, &TNetworkJoin::JoinWanted, &dialog,
        [this, &dialog, language](const QString& address, quint16 to, const QString& code) {
            // A new session for each try: a failed one is over.
            if (link_) link_->Close();
            link_ = NewLink();
            net::PeerLink* link = link_.get();
            QObject::connect(link, &net::PeerLink::Connected, &dialog, [&dialog, language] {
                dialog.ShowStatus(NetworkText(NetText::Connected, language));
                dialog.accept();
            });
            QObject::connect(
                link, &net::PeerLink::Failed, &dialog,
                [this, &dialog, link, language](net::PeerLink::Failure failure, const QString&) {
                    if (link != link_.get()) return;
                    const QString sentence = FailureText(failure, language);
                    dialog.ShowFailure(sentence, failure == net::PeerLink::Failure::WrongCode);
                    // Said at once, in a box a screen reader reads; the window
                    // stays for another try.
                    QTimer::singleShot(
                        0, &dialog, [&dialog, sentence] { ShowPlainMessage(&dialog, sentence); });
                });
            link->Join(address, to, code);
        });
    const bool connected = dialog.exec() == QDialog::Accepted && link_ && link_->IsConnected();
    if (!connected) {
        if (link_) link_->Close();
        link_.reset();
        return;
    }
    Begin(net::Role::Guest);
}

void NetworkMatch::Begin(net::Role role) {
    // No secret in this line: the tests wait for it.
    std::fputs("network match connected\n", stderr);
    std::fflush(stderr);
    MatchState& state = ctx_.state;
    savedComputerName_ = state.ComputerName;
    savedPointsToWin_ = state.PointsToWin;
    savedObserver_ = ctx_.observer;
    savedSeat_ = ctx_.computerSeat;
    savedCards_ = ctx_.cards;
    role_ = role;
    over_ = false;
    reported_ = false;
    handsScored_ = 0;
    handsVerified_ = 0;
    handsDealt_ = 0;
    peerGone_ = false;

    referee_ = std::make_unique<net::Referee>(role, ctx_, *this);
    endWatch_ = std::make_unique<EndWatch>(*this);
    endWatch_->SetNext(savedObserver_);
    referee_->SetNext(endWatch_.get());
    ctx_.observer = referee_.get();
    cardGate_ = std::make_unique<CardGate>(*this);
    ctx_.cards = cardGate_.get();
    ctx_.computerSeat = referee_.get();

    net::PeerLink* link = link_.get();
    QObject::connect(link, &net::PeerLink::Interrupted, &context_, [this] {
        machineTimer_.stop();  // the session waits for the connection itself
        ShowInterrupted(true);
    });
    QObject::connect(link, &net::PeerLink::Resumed, &context_, [this] {
        ShowInterrupted(false);
        WatchMachine();
    });
    QObject::connect(link, &net::PeerLink::Failed, &context_,
                     [this](net::PeerLink::Failure why, const QString& detail) {
                         if (over_) {
                             After([this] { TearDown(); });
                             return;
                         }
                         const QString sentence = FailureText(why, ctx_.state.Language);
                         if (why == net::PeerLink::Failure::Closed && LastHandIn()) {
                             PeerGone(sentence, detail.toStdString());
                             return;
                         }
                         EndEarly(sentence, detail.toStdString());
                     });
    if (onActive_) onActive_(true);
    referee_->Start(state.PlayerName, state.PointsToWin);
    Drain();  // what came before the referee
}

void NetworkMatch::Send(std::vector<std::uint8_t> message) {
    if (!link_) return;
    link_->Send(QByteArray(reinterpret_cast<const char*>(message.data()),
                           static_cast<qsizetype>(message.size())));
}

void NetworkMatch::Drain() {
    // One message at a time, in order: a message that came while the referee was handling
    // another (a box of the flow opened inside it) waits for it.
    if (draining_ || !referee_) return;
    draining_ = true;
    while (!inbox_.empty() && referee_ && !referee_->Ended()) {
        const QByteArray bytes = inbox_.front();
        inbox_.pop_front();
        referee_->Receive(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                          static_cast<std::size_t>(bytes.size())));
    }
    draining_ = false;
    WatchMachine();
}

void NetworkMatch::WatchMachine() {
    if (!referee_ || referee_->Ended() || (link_ && !link_->IsConnected())) {
        if (!over_) machineTimer_.stop();
        return;
    }
    if (referee_->WaitingForMachine()) {
        if (!machineTimer_.isActive()) machineTimer_.start();
    } else if (!over_) {
        machineTimer_.stop();
    }
}

void NetworkMatch::After(std::function<void()> step) {
    steps_.push_back(std::move(step));
    QTimer::singleShot(0, &context_, [this] { RunSteps(); });
}

void NetworkMatch::RunSteps() {
    if (stepping_) return;
    stepping_ = true;
    while (!steps_.empty()) {
        const std::function<void()> step = std::move(steps_.front());
        steps_.pop_front();
        step();
    }
    stepping_ = false;
}

void NetworkMatch::MatchAgreed(const std::string& otherName, int pointsToWin) {
    MatchState& state = ctx_.state;
    otherName_ = ShownPeerName(otherName);
    state.ComputerName = otherName_;
    // The host's target holds for this match only: the menu's check marks and the options
    // file keep the player's own, which comes back at the end.
    state.PointsToWin = pointsToWin;
    form_.Widgets().SetNameCaptions(FromUtf8(state.ComputerName), FromUtf8(state.PlayerName));
    form_.Narrator().SetOtherName(FromUtf8(otherName_));
    if (role_ != net::Role::Guest) return;
    // The guest is shown the target it plays to before the match starts.
    const QString target = NetworkText(NetText::TargetOfMatch, state.Language)
                               .arg(FromUtf8(otherName_))
                               .arg(pointsToWin);
    After([this, target] {
        if (Active()) ctx_.host.ShowMessage(target.toStdString());
    });
}

void NetworkMatch::DealerDrawn(int ownCard, int otherCard) {
    After([this, ownCard, otherCard] {
        if (!Active()) return;
        MatchState& state = ctx_.state;
        const int language = state.Language;
        // As the dealer draw of the game: the higher rank deals, and Dealer names the side
        // that leads, the one that does not deal.
        const bool ownDeals = CardRank(ownCard) > CardRank(otherCard);
        state.Dealer = ownDeals ? SideComputer : SidePlayer;
        const QString player = FromUtf8(state.PlayerName);
        const QString other = FromUtf8(otherName_);
        // The cards with their articles, "il sei di coppe" / "the six of cups".
        auto named = [&](int card) {
            const int one[] = {card};
            return FromUtf8(CardList(one, state.DeckStyle, language));
        };
        const QString drawn =
            NetworkText(NetText::DealerDrawn, language)
                .arg(player, named(ownCard), other, named(otherCard), ownDeals ? player : other);
        ctx_.host.ShowMessage(drawn.toStdString());
        if (!Active()) return;
        ctx_.host.SetMatchMenus(true);
        StartMatch(ctx_);
        form_.Keys().SettleFocus();
        form_.Narrator().Flush();
    });
}

bool NetworkMatch::LastHandIn() const {
    // The other side closes once its match is decided and its last hand checked. That hand
    // is then played out and checked here too, but maybe not yet scored (the player may be
    // looking at its score): the match is decided here on the same cards.
    return ctx_.state.HandOver() && handsVerified_ >= handsDealt_;
}

void NetworkMatch::PeerGone(const QString& sentence, const std::string& detail) {
    // Quiet until it matters: the decision here ends the match as usual; a next hand asked
    // for instead (the other side left between hands) says that it went.
    peerGone_ = true;
    peerGoneSentence_ = sentence;
    peerGoneDetail_ = detail;
}

void NetworkMatch::HandVerified(int) {
    ++handsVerified_;
    if (over_ && handsVerified_ >= handsScored_) After([this] { TearDown(); });
}

void NetworkMatch::MatchEnded(net::EndReason why, const std::string& detail) {
    // The other side leaving once the match is decided is its end; anything it detected,
    // or this side did, is still said (the last hand's check may come after the decision).
    if (over_ && why == net::EndReason::PeerStopped) {
        After([this] { TearDown(); });
        return;
    }
    const int language = ctx_.state.Language;
    const QString sentence = why == net::EndReason::PeerDetected
                                 ? PeerDetectedText(referee_->OtherSideReason(), language)
                                 : EndReasonText(why, language);
    if (why == net::EndReason::PeerStopped && LastHandIn()) {
        PeerGone(sentence, detail);
        return;
    }
    EndEarly(sentence, detail);
}

void NetworkMatch::EndEarly(const QString& sentence, const std::string& detail) {
    if (!Active() || reported_) return;
    reported_ = true;
    // The log's line, in English and without secrets: what the referee or the session saw.
    std::fprintf(stderr, "network match ended: %s\n", detail.c_str());
    std::fflush(stderr);
    After([this, sentence] {
        TearDown();
        ctx_.host.ShowMessage(sentence.toStdString());
        form_.Narrator().Flush();
    });
}

void NetworkMatch::Leave() {
    if (!Active()) return;
    referee_->Stop();  // nothing more once the referee has ended
    reported_ = true;
    TearDown();
}

void NetworkMatch::TearDown() {
    if (!Active()) return;
    machineTimer_.stop();
    ShowInterrupted(false);
    const bool matchShown = form_.Menu().InterrompiPartita1->isEnabled();
    const bool decided = ctx_.state.MatchOutcome != 0 && ctx_.state.MatchOutcome != 3;
    // The session first, so nothing it still delivers reaches a referee that is gone.
    if (link_) {
        QObject::disconnect(link_.get(), nullptr, &context_, nullptr);
        link_->Close();
    }
    inbox_.clear();
    ctx_.observer = savedObserver_;
    ctx_.cards = savedCards_;
    ctx_.computerSeat = savedSeat_;
    MatchState& state = ctx_.state;
    state.ComputerName = savedComputerName_;
    state.PointsToWin = savedPointsToWin_;
    form_.Widgets().SetNameCaptions(FromUtf8(state.ComputerName), FromUtf8(state.PlayerName));
    form_.Narrator().SetOtherName(QString());
    // The match stops as after Stop, unless it was played to its end (the window's question
    // about the next match is under way then).
    if (matchShown && !decided) {
        ctx_.host.SetMatchMenus(false);
        ctx_.awaitingSeat = false;
        ClearTableDisplay(ctx_);
    }
    // Gone after this call returns: it may come from inside the referee or the session.
    retiredReferee_ = std::move(referee_);
    retiredWatch_ = std::move(endWatch_);
    // The session stays until the next one (or the end): its socket still sends the last
    // words (this side's stop, the close) while it goes.
    retiredLink_ = std::move(link_);
    QTimer::singleShot(0, &context_, [this] {
        retiredReferee_.reset();
        retiredWatch_.reset();
    });
    if (onActive_) onActive_(false);
}

void NetworkMatch::ShowInterrupted(bool lost) {
    if (!lost) {
        if (status_ && status_->isVisible()) {
            status_->hide();
            form_.Narrator().Say(NetworkText(NetText::Resumed, ctx_.state.Language));
            form_.Narrator().Flush();
        }
        return;
    }
    if (!status_) {
        // In the top left corner, beside the other player's hand, where no card lies.
        status_ = new QLabel(form_.Widgets().ClientArea());
        status_->setObjectName(QStringLiteral("NetworkStatus"));
        status_->setTextFormat(Qt::PlainText);
        status_->setAlignment(Qt::AlignCenter);
        status_->setWordWrap(true);
        status_->setMargin(6);
        status_->setGeometry(8, 8, 236, 124);
        status_->setAutoFillBackground(true);
        QPalette palette = status_->palette();
        palette.setColor(QPalette::Window, Qt::black);
        palette.setColor(QPalette::WindowText, Qt::yellow);
        status_->setPalette(palette);
        QFont font = status_->font();
        font.setBold(true);
        status_->setFont(font);
    }
    const QString text =
        NetworkText(NetText::Interrupted, ctx_.state.Language).arg(FromUtf8(otherName_));
    status_->setText(text);
    status_->setAccessibleName(text);
    status_->show();
    status_->raise();
    form_.Narrator().Say(text);
    form_.Narrator().Flush();
}

}  // namespace trivo
