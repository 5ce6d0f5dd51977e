// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/NetworkMatch.h"

#include <QDateTime>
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
#include "engine/HandScore.h"
#include "engine/TableDrawing.h"
#include "net/KeptResume.h"
#include "platform/MatchRecords.h"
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
        // The score after this hand, counted from the match's first hand.
        const auto hand = static_cast<std::size_t>(match_.baseHands_ + match_.handsScored_);
        if (match_.scoreAfter_.size() <= hand) match_.scoreAfter_.resize(hand + 1);
        match_.scoreAfter_[hand] = {tally.MatchTotal[SidePlayer], tally.MatchTotal[SideComputer]};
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
    const std::vector<KeptMatch> kept = HostedKept();
    QStringList lines;
    for (const KeptMatch& k : kept) {
        lines << NetworkText(NetText::ResumeChoice, ctx_.state.Language)
                     .arg(FromUtf8(ShownPeerName(k.OtherName)))
                     .arg(k.HostPoints)
                     .arg(k.GuestPoints)
                     .arg(k.Target);
    }
    dialog.OfferMatches(lines);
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
    const int chosen = dialog.ChosenMatch();
    offered_.reset();
    if (chosen >= 0 && chosen < static_cast<int>(kept.size())) offered_ = kept[chosen];
    Begin(net::Role::Host);
}

void NetworkMatch::Join(const QString& host, quint16 port) {
    if (Active()) return;
    offered_.reset();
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
    resumed_ = false;
    begun_ = false;
    kept_ = false;
    lastVerified_ = 0;
    baseHands_ = 0;
    scoreAfter_.assign(1, {0, 0});
    const QByteArray id = link_->MatchId();
    std::array<std::uint8_t, 16> idBytes{};
    for (int i = 0; i < id.size() && i < static_cast<int>(idBytes.size()); ++i)
        idBytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(id[i]);
    matchId_ = net::MatchIdText(idBytes);
    std::optional<net::MatchResume> resume;
    int target = state.PointsToWin;
    if (offered_) {
        resume = net::ResumeOf(*offered_);
        target = offered_->Target;
    }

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
                         QString sentence = FailureText(why, ctx_.state.Language);
                         if (why == net::PeerLink::Failure::Lost && KeepLost()) {
                             const std::array<int, 2> points =
                                 scoreAfter_[static_cast<std::size_t>(lastVerified_)];
                             sentence +=
                                 QLatin1Char(' ') + NetworkText(role_ == net::Role::Host
                                                                    ? NetText::MatchKept
                                                                    : NetText::MatchKeptByGuest,
                                                                ctx_.state.Language)
                                                        .arg(FromUtf8(otherName_))
                                                        .arg(points[0])
                                                        .arg(points[1]);
                         }
                         if (why == net::PeerLink::Failure::Closed && LastHandIn()) {
                             PeerGone(sentence, detail.toStdString());
                             return;
                         }
                         EndEarly(sentence, detail.toStdString());
                     });
    if (onActive_) onActive_(true);
    referee_->Start(state.PlayerName, target, resume);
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
        // A kept match that goes on says so instead (MatchResumed, just after this call).
        if (Active() && !resumed_) ctx_.host.ShowMessage(target.toStdString());
    });
}

void NetworkMatch::MatchResumed(const net::MatchResume& resume, bool ownLeads) {
    resumed_ = true;
    matchId_ = net::MatchIdText(resume.id);
    baseHands_ = resume.hands;
    lastVerified_ = resume.hands;
    const bool host = role_ == net::Role::Host;
    const int own = host ? resume.hostPoints : resume.guestPoints;
    const int other = host ? resume.guestPoints : resume.hostPoints;
    scoreAfter_.assign(static_cast<std::size_t>(resume.hands) + 1, {own, other});
    std::fprintf(stderr, "network match resumed: %d to %d after %d hands\n", own, other,
                 resume.hands);
    std::fflush(stderr);
    After([this, own, other, ownLeads] {
        if (!Active()) return;
        MatchState& state = ctx_.state;
        const QString resumed = NetworkText(NetText::ResumedAt, state.Language)
                                    .arg(FromUtf8(otherName_))
                                    .arg(own)
                                    .arg(other)
                                    .arg(state.PointsToWin);
        // The guest is shown where the match goes on, in the box that shows the target; the
        // host chose it and hears it.
        if (role_ == net::Role::Guest) {
            ctx_.host.ShowMessage(resumed.toStdString());
            if (!Active()) return;
        } else {
            form_.Narrator().Say(resumed);
        }
        // As the dealer draw would leave it: Dealer names the side that leads.
        state.Dealer = ownLeads ? SidePlayer : SideComputer;
        ctx_.host.SetMatchMenus(true);
        StartMatch(ctx_);
        state.MatchScore[SidePlayer] = own;
        state.MatchScore[SideComputer] = other;
        begun_ = true;
        if (onResumed_) onResumed_();
        form_.Keys().SettleFocus();
        form_.Narrator().Flush();
    });
}

bool NetworkMatch::HoldsMatch(const net::MatchResume& resume, int pointsToWin) {
    MatchRecords* records = records_ ? records_() : nullptr;
    if (records == nullptr) return false;
    const KeptMatch wanted = net::KeptOf(resume, pointsToWin);
    for (const KeptMatch& k : records->KeptMatches()) {
        if (!k.Host && k.SameMatch(wanted)) return true;
    }
    return false;
}

std::vector<KeptMatch> NetworkMatch::HostedKept() {
    std::vector<KeptMatch> hosted;
    MatchRecords* records = records_ ? records_() : nullptr;
    if (records == nullptr) return hosted;
    for (KeptMatch& k : records->KeptMatches()) {
        if (k.Host) hosted.push_back(std::move(k));
    }
    return hosted;
}

bool NetworkMatch::KeepLost() {
    MatchRecords* records = records_ ? records_() : nullptr;
    if (records == nullptr || !referee_ || over_ || !(begun_ || resumed_)) return false;
    // The hand cut off is dealt again: the match goes on after the last hand both checked.
    // That hand may be checked but not yet scored here (its score still to be asked for):
    // its points are the rules' tally of the cards as they lie.
    const int hand = lastVerified_;
    const int scored = baseHands_ + handsScored_;
    if (hand > scored) {
        if (hand != scored + 1 || !ctx_.state.HandOver()) return false;
        const HandTally tally = TallyHand(ctx_.state);
        std::array<int, 2> points = scoreAfter_[static_cast<std::size_t>(scored)];
        points[0] += tally.HandPoints[SidePlayer];
        points[1] += tally.HandPoints[SideComputer];
        if (scoreAfter_.size() <= static_cast<std::size_t>(hand))
            scoreAfter_.resize(static_cast<std::size_t>(hand) + 1);
        scoreAfter_[static_cast<std::size_t>(hand)] = points;
    }
    const std::array<int, 2> points = scoreAfter_[static_cast<std::size_t>(hand)];
    const KeptMatch k = net::KeptAfter(matchId_, role_, otherName_, ctx_.state.PointsToWin, points,
                                       hand, *referee_, QDateTime::currentSecsSinceEpoch());
    if (!IsPlausible(k) || !records->KeepMatch(k)) return false;
    kept_ = true;
    // The tests wait for this line; it holds nothing secret.
    std::fprintf(stderr, "network match kept: %d to %d after %d hands\n", points[0], points[1],
                 hand);
    std::fflush(stderr);
    return true;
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
        begun_ = true;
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

void NetworkMatch::HandVerified(int hand) {
    ++handsVerified_;
    lastVerified_ = hand;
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
    // A kept match that went on is kept no longer once it ends, unless it was cut off again
    // (then it is kept in its new state). One refused never went on: nothing is dropped.
    if (resumed_ && !kept_) {
        if (MatchRecords* records = records_ ? records_() : nullptr)
            records->DropKeptMatch(matchId_, role_ == net::Role::Host);
    }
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
