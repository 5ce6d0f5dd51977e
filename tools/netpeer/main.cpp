// SPDX-License-Identifier: GPL-3.0-or-later
// trivo-netpeer: a player without a window that speaks the network match's real protocol,
// for the tests: the session (PeerLink), one side's referee over a headless game, its own
// plays chosen as the computer player chooses them, and the score steps as self-play takes
// them. With --cheat it deviates once, at a chosen point, by changing its own outgoing
// messages, so a test can see that the other side catches it.
//
//   trivo-netpeer (--host PORT | --join HOST:PORT) --code CODE [--name NAME] [--target N]
//                 [--cheat KIND] [--timeout SECONDS] [--reply-timeout SECONDS]
//                 [--reconnect-ms MS] [--silence-ms MS] [--times]
//                 [--records FILE] [--resume]
//
// --host 0 listens on a port the system picks. Lines on stderr: "listening on PORT", then
// what happens ("connected", "cheat: ...", "hand N verified", ...), with --times a line for
// each play made here and each play of the other's shown here with the monotonic clock in
// microseconds, and at the end "match over: <own points> <other's>" and "ended: <reason>".
// --records FILE keeps a match cut off for good in that records file ("network match kept:
// <own> to <other's> after <hands> hands"), and holds the file's kept matches for a host
// that resumes one; --resume (host) offers the latest match it hosted there ("network match
// resumed: ..." once the guest agreed). A kept match that goes on is dropped from the file
// when it ends, unless it is cut off again. The match itself goes into the file's record as
// the window's would: abandoned when it ends early, and a kept match that goes on in place of
// its record from before the cut.
// Exit status: 0 a whole match played, 3 this side's cheat was caught by the other, 5 the
// other side deviated and this side caught it, 6 the session failed (lost, closed, wrong
// code...), 4 a wait ran out (--timeout: nothing heard for that long), 7 the match to resume
// is not kept by both sides alike, 2 bad arguments, 1 anything else.
#include <signal.h>
#include <time.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QMetaEnum>
#include <QTimer>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/CaptureSearch.h"
#include "engine/ComputerPlayer.h"
#include "engine/Dealing.h"
#include "engine/HandScore.h"
#include "engine/MatchEnd.h"
#include "engine/NullGameHost.h"
#include "engine/NullTableView.h"
#include "engine/PlayerInput.h"
#include "engine/RandomSource.h"
#include "net/DeckCipher.h"
#include "net/KeptResume.h"
#include "net/PeerLink.h"
#include "net/Referee.h"
#include "platform/MatchRecords.h"
#include "tools/netpeer/Cheats.h"

namespace {

using trivo::net::EndReason;
using trivo::net::PeerLink;
using trivo::net::Role;

enum Exit {
    kFinished = 0,
    kOther = 1,
    kUsage = 2,
    kCheatCaught = 3,
    kTimedOut = 4,
    kCaughtOther = 5,
    kSessionFailed = 6,
    kNotKept = 7,
};

// How long the loop runs on after the end: the session's gentle close gives its socket two
// seconds to send what is queued.
constexpr int kLingerMs = 2500;

long long NowMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

struct Options {
    Role role = Role::Host;
    QString host;
    quint16 port = 0;
    QString code;
    std::string name = "Netpeer";
    int target = 11;
    trivo::netpeer::CheatKind cheat = trivo::netpeer::CheatKind::None;
    int timeoutSeconds = 120;
    int replyTimeoutSeconds = 30;
    int reconnectMs = -1;
    int silenceMs = -1;
    bool times = false;
    QString records;
    bool resume = false;
};

// The questions the flow asks: every one is Yes (a tie plays on) but the one after a match
// won, which stops.
class PeerHost final : public trivo::NullGameHost {
  public:
    explicit PeerHost(const trivo::MatchState& state) : state_(state) {}
    trivo::Answer AskQuestion(std::string_view) override {
        if (state_.MatchOutcome != trivo::SideComputer && state_.MatchOutcome != trivo::SidePlayer)
            return trivo::Answer::Yes;
        decided = true;
        return trivo::Answer::No;
    }
    void CloseTableWindow() override { closed = true; }
    bool decided = false;
    bool closed = false;

  private:
    const trivo::MatchState& state_;
};

// The plays as they happen, for the latency figure, on the monotonic clock: a play made here
// as it starts (before the referee has sent it), and the other side's play once this side's
// flow has carried it out.
void NotePlay(bool own, int card) {
    std::fprintf(stderr, "%s %d at %lld\n", own ? "played" : "shown", card, NowMicros());
}

class ShownClock final : public trivo::PlayObserver {
  public:
    bool on = false;
    void OnCapture(const trivo::MatchState&, int side, int card, const trivo::CaptureOption&,
                   bool) override {
        if (on && side == trivo::SideComputer) NotePlay(false, card);
    }
    void OnDiscard(const trivo::MatchState&, int side, int card) override {
        if (on && side == trivo::SideComputer) NotePlay(false, card);
    }
};

// In front of the referee: the card this side is about to play, for a cheat that changes
// what its play message says, and for the clock.
class PlayWatch final : public trivo::ChainedObserver {
  public:
    int card = 0;
    bool times = false;
    void OnCapture(const trivo::MatchState& state, int side, int played,
                   const trivo::CaptureOption& option, bool sweep) override {
        if (times && side == trivo::SidePlayer) NotePlay(true, played);
        card = side == trivo::SidePlayer ? played : 0;
        ChainedObserver::OnCapture(state, side, played, option, sweep);
        card = 0;
    }
    void OnDiscard(const trivo::MatchState& state, int side, int played) override {
        if (times && side == trivo::SidePlayer) NotePlay(true, played);
        card = side == trivo::SidePlayer ? played : 0;
        ChainedObserver::OnDiscard(state, side, played);
        card = 0;
    }
};

const char* EndName(EndReason why) {
    switch (why) {
        case EndReason::None:
            return "None";
        case EndReason::Malformed:
            return "Malformed";
        case EndReason::ReplayedMessage:
            return "ReplayedMessage";
        case EndReason::ReorderedMessage:
            return "ReorderedMessage";
        case EndReason::UnexpectedMessage:
            return "UnexpectedMessage";
        case EndReason::OutOfTurnPlay:
            return "OutOfTurnPlay";
        case EndReason::IllegalPlay:
            return "IllegalPlay";
        case EndReason::WrongReveal:
            return "WrongReveal";
        case EndReason::RepeatedCard:
            return "RepeatedCard";
        case EndReason::StackedDeck:
            return "StackedDeck";
        case EndReason::WrongKeys:
            return "WrongKeys";
        case EndReason::VersionMismatch:
            return "VersionMismatch";
        case EndReason::Timeout:
            return "Timeout";
        case EndReason::PeerStopped:
            return "PeerStopped";
        case EndReason::PeerDetected:
            return "PeerDetected";
        case EndReason::UnknownMatch:
            return "UnknownMatch";
    }
    return "unknown";
}

class NetPeer final : public QObject, public trivo::net::RefereeEvents {
  public:
    explicit NetPeer(const Options& options)
        : options_(options),
          host_(state_),
          random_(1),
          ctx_{state_, view_, host_, random_},
          cheats_(options.cheat, options.role) {
        state_.PlayerName = options.name;
        state_.PointsToWin = options.target;
        referee_ = std::make_unique<trivo::net::Referee>(options.role, ctx_, *this);
        referee_->SetNext(&clock_);
        clock_.on = options.times;
        watch_.times = options.times;
        watch_.SetNext(referee_.get());
        ctx_.cards = referee_.get();
        ctx_.computerSeat = referee_.get();
        recorder_.SetNext(&watch_);
        recorder_.Record().Level = trivo::kNetworkLevel;
        ctx_.observer = &recorder_;

        PeerLink::Timing timing;
        if (options.reconnectMs >= 0)
            timing.reconnect = std::chrono::milliseconds(options.reconnectMs);
        if (options.silenceMs >= 0) {
            timing.silence = std::chrono::milliseconds(options.silenceMs);
            timing.keepAlive = std::chrono::milliseconds(std::max(1, options.silenceMs / 4));
        }
        link_.SetTiming(timing);
        if (!options.records.isEmpty())
            records_ = std::make_unique<trivo::MatchRecords>(options.records);
        connect(&link_, &PeerLink::Connected, this, [this] {
            Say("connected");
            Heard();
            const QByteArray id = link_.MatchId();
            std::array<std::uint8_t, 16> bytes{};
            for (int i = 0; i < id.size() && i < 16; ++i)
                bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(id[i]);
            matchId_ = trivo::net::MatchIdText(bytes);
            std::optional<trivo::net::MatchResume> resume;
            int target = options_.target;
            if (options_.resume && options_.role == Role::Host && records_) {
                for (const trivo::KeptMatch& k : records_->KeptMatches()) {
                    if (!k.Host) continue;
                    resume = trivo::net::ResumeOf(k);
                    target = k.Target;
                    break;
                }
                if (!resume) Say("nothing kept to resume");
            }
            referee_->Start(options_.name, target, resume);
            Pump();
        });
        connect(&link_, &PeerLink::Received, this, [this](const QByteArray& message) {
            Heard();
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(message.constData());
            referee_->Receive({bytes, static_cast<std::size_t>(message.size())});
            Pump();
        });
        connect(&link_, &PeerLink::Interrupted, this, [this] { Say("interrupted"); });
        connect(&link_, &PeerLink::Resumed, this, [this] {
            Say("resumed");
            Heard();
        });
        // Queued: what the last messages started runs to its end before the session's end is
        // looked at, so a match finished just before the other side closed counts as finished.
        connect(
            &link_, &PeerLink::Failed, this,
            [this](PeerLink::Failure why, const QString& detail) {
                if (done_) return;
                if (why == PeerLink::Failure::Lost) KeepLost();
                const char* name = QMetaEnum::fromType<PeerLink::Failure>().valueToKey(int(why));
                Finish(kSessionFailed,
                       std::string(name ? name : "?") + " (" + detail.toStdString() + ")");
            },
            Qt::QueuedConnection);

        stall_.setSingleShot(true);
        stall_.setInterval(std::chrono::seconds(options.timeoutSeconds));
        connect(&stall_, &QTimer::timeout, this, [this] {
            Finish(kTimedOut,
                   "stalled: nothing heard for " + std::to_string(options_.timeoutSeconds) + " s");
        });
        reply_.setSingleShot(true);
        reply_.setInterval(std::chrono::seconds(options.replyTimeoutSeconds));
        connect(&reply_, &QTimer::timeout, this, [this] {
            if (referee_->WaitingForMachine()) referee_->ReplyTimedOut();
            Pump();
        });
    }

    bool Begin() {
        stall_.start();
        if (options_.role == Role::Host) {
            QString error;
            if (!link_.Listen(options_.port, options_.code, &error)) {
                Say("cannot listen: " + error.toStdString());
                return false;
            }
            Say("listening on " + std::to_string(link_.Port()));
        } else {
            link_.Join(options_.host, options_.port, options_.code);
        }
        return true;
    }

    // RefereeEvents.
    void Send(std::vector<std::uint8_t> message) override {
        for (const auto& out : cheats_.Outgoing(std::move(message), state_, watch_.card)) {
            link_.Send(QByteArray(reinterpret_cast<const char*>(out.data()),
                                  static_cast<qsizetype>(out.size())));
        }
        if (!cheats_.Said().empty()) Say("cheat: " + cheats_.TakeSaid());
    }
    void MatchAgreed(const std::string& otherName, int pointsToWin) override {
        state_.ComputerName = otherName;
        state_.PointsToWin = pointsToWin;
        Say("agreed: other " + otherName + ", target " + std::to_string(pointsToWin));
    }
    void DealerDrawn(int ownCard, int otherCard) override {
        Say("dealer draw: own " + std::to_string(ownCard) + " other " + std::to_string(otherCard));
        // As the engine's dealer draw decides: the higher card deals, the other side leads.
        state_.Dealer = trivo::CardRank(ownCard) > trivo::CardRank(otherCard) ? trivo::SideComputer
                                                                              : trivo::SidePlayer;
        started_ = true;
        trivo::StartMatch(ctx_);
    }
    bool HoldsMatch(const trivo::net::MatchResume& resume, int pointsToWin) override {
        if (!records_) return false;
        const trivo::KeptMatch wanted = trivo::net::KeptOf(resume, pointsToWin);
        for (const trivo::KeptMatch& k : records_->KeptMatches()) {
            if (!k.Host && k.SameMatch(wanted)) return true;
        }
        return false;
    }
    void MatchResumed(const trivo::net::MatchResume& resume, bool ownLeads) override {
        const bool host = options_.role == Role::Host;
        const int own = host ? resume.hostPoints : resume.guestPoints;
        const int other = host ? resume.guestPoints : resume.hostPoints;
        matchId_ = trivo::net::MatchIdText(resume.id);
        base_ = resume.hands;
        verified_ = resume.hands;
        resumed_ = true;
        Say("network match resumed: " + std::to_string(own) + " to " + std::to_string(other) +
            " after " + std::to_string(resume.hands) + " hands");
        state_.Dealer = ownLeads ? trivo::SidePlayer : trivo::SideComputer;
        started_ = true;
        trivo::StartMatch(ctx_);
        state_.MatchScore[trivo::SidePlayer] = own;
        state_.MatchScore[trivo::SideComputer] = other;
        recorder_.Record().Resumed = true;
        recorder_.Record().Score = state_.MatchScore;
    }
    void HandVerified(int hand) override {
        verified_ = hand;
        Say("hand " + std::to_string(hand) + " verified");
    }
    void MatchEnded(EndReason why, const std::string& detail) override {
        // The other side caught this side's cheat; or this side caught the other's (an honest
        // side's referee that ends the match after a cheat of its own is a fault of the test).
        int status = kOther;
        const bool notKept = why == EndReason::UnknownMatch ||
                             (why == EndReason::PeerDetected &&
                              referee_->OtherSideReason() == EndReason::UnknownMatch);
        if (notKept) {
            status = kNotKept;
        } else if (why == EndReason::PeerDetected) {
            if (cheats_.Made()) status = kCheatCaught;
        } else if (why != EndReason::PeerStopped && !cheats_.Made()) {
            status = kCaughtOther;
        }
        Finish(status, std::string(EndName(why)) + " (" + detail + ")");
    }

  private:
    void Say(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }
    void Heard() { stall_.start(); }

    // Takes every step this side can take now, as a player at the window would: its own
    // play, OK after the other's, the score at the hand's end once the hand is checked.
    void Pump() {
        if (done_ || !started_) return;
        while (!done_ && !referee_->Ended()) {
            if (host_.closed || host_.decided) {
                Finish(kFinished, "finished");
                return;
            }
            if (state_.HandOver() && !state_.HandScored) {
                // The score waits until both sides' secrets have checked the hand.
                if (verified_ < base_ + state_.HandCount + 1) break;
                trivo::BConta_PuntiClick(ctx_);
            } else if (state_.IsTurnOf(trivo::SidePlayer)) {
                trivo::FindCaptures(state_, trivo::SidePlayer);
                trivo::PlayerPlays(ctx_, trivo::ChooseComputerPlay(state_, trivo::SidePlayer));
            } else if (state_.IsTurnOf(trivo::SideComputer) && !ctx_.awaitingSeat) {
                trivo::BitBtn2Click(ctx_);
            } else {
                break;
            }
        }
        if (referee_->Ended()) return;
        if (host_.closed || host_.decided) return Finish(kFinished, "finished");
        if (referee_->WaitingForMachine()) {
            if (!reply_.isActive()) reply_.start();
        } else {
            reply_.stop();
        }
    }

    // The line is gone for good: the match as both sides last checked it is kept (this side
    // scores a hand only once it is checked, so the score is that of the last checked hand,
    // or that hand's tally is still to be added).
    void KeepLost() {
        if (!records_ || !started_ || host_.decided || referee_->Ended()) return;
        std::array<int, 2> points = {state_.MatchScore[trivo::SidePlayer],
                                     state_.MatchScore[trivo::SideComputer]};
        const int scored = base_ + state_.HandCount;
        if (verified_ == scored + 1 && state_.HandOver() && !state_.HandScored) {
            const trivo::HandTally tally = trivo::TallyHand(state_);
            points[0] += tally.HandPoints[trivo::SidePlayer];
            points[1] += tally.HandPoints[trivo::SideComputer];
        } else if (verified_ != scored) {
            return;
        }
        const trivo::KeptMatch k =
            trivo::net::KeptAfter(matchId_, options_.role, state_.ComputerName, state_.PointsToWin,
                                  points, verified_, *referee_, QDateTime::currentSecsSinceEpoch());
        if (!trivo::IsPlausible(k) || !records_->KeepMatch(k)) {
            Say("the match could not be kept");
            return;
        }
        kept_ = true;
        Say("network match kept: " + std::to_string(points[0]) + " to " +
            std::to_string(points[1]) + " after " + std::to_string(verified_) + " hands");
    }

    // As the window records it: finished, or abandoned when it stopped before its end; a
    // kept match that went on takes the place of its record from before the cut.
    void Record(int status) {
        trivo::MatchRecord record = recorder_.Record();
        if (!records_ || !started_ || record.Hands.empty()) return;
        if (status != kFinished) record.Result = trivo::MatchResult::Abandoned;
        record.EndedAt = QDateTime::currentSecsSinceEpoch();
        record.NetworkId = matchId_;
        record.Hosted = options_.role == Role::Host;
        if (!records_->AddMatch(record, resumed_ ? base_ : 0))
            Say("the match could not be recorded");
    }

    void Finish(int status, const std::string& why) {
        if (done_) return;
        done_ = true;
        if (resumed_ && !kept_ && records_)
            records_->DropKeptMatch(matchId_, options_.role == Role::Host);
        Record(status);
        stall_.stop();
        reply_.stop();
        if (status == kFinished) {
            std::fprintf(stderr, "match over: %d %d\n", state_.MatchScore[trivo::SidePlayer],
                         state_.MatchScore[trivo::SideComputer]);
        }
        Say("ended: " + why);
        // The session closes gently: what is still queued (this side's last secrets, the
        // close itself) goes out while the loop runs on for the link's own grace period.
        link_.Close();
        QTimer::singleShot(kLingerMs, this, [status] { QCoreApplication::exit(status); });
    }

    Options options_;
    trivo::MatchState state_;
    trivo::NullTableView view_;
    PeerHost host_;
    trivo::SplitMix64 random_;
    trivo::GameContext ctx_;
    ShownClock clock_;
    PlayWatch watch_;
    trivo::MatchRecorder recorder_;
    trivo::netpeer::Cheats cheats_;
    std::unique_ptr<trivo::net::Referee> referee_;
    PeerLink link_;
    QTimer stall_;
    QTimer reply_;
    bool started_ = false;
    bool done_ = false;
    int verified_ = 0;
    int base_ = 0;  // the hands of a kept match before it went on here
    bool resumed_ = false;
    bool kept_ = false;
    std::string matchId_;
    std::unique_ptr<trivo::MatchRecords> records_;
};

int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "trivo-netpeer: %s\nusage: trivo-netpeer (--host PORT | --join HOST:PORT) "
                 "--code CODE [--name NAME] [--target 11|16|21] [--cheat KIND] "
                 "[--timeout S] [--reply-timeout S] [--reconnect-ms MS] [--silence-ms MS] "
                 "[--times] [--records FILE] [--resume]\nkinds: %s\n",
                 why.c_str(), trivo::netpeer::CheatKindNames().c_str());
    return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    bool roleGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        std::string_view value;
        if (flag == "--times") {
            options.times = true;
            continue;
        }
        if (flag == "--resume") {
            options.resume = true;
            continue;
        }
        if (const auto equals = flag.find('='); equals != std::string_view::npos) {
            value = flag.substr(equals + 1);
            flag = flag.substr(0, equals);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            return Usage(std::string(flag) + " needs a value");
        }
        if (flag == "--host") {
            options.role = Role::Host;
            roleGiven = true;
            if (!ParseNumber(value, options.port)) return Usage("--host takes a port");
        } else if (flag == "--join") {
            options.role = Role::Guest;
            roleGiven = true;
            const auto colon = value.rfind(':');
            if (colon == std::string_view::npos || colon == 0 ||
                !ParseNumber(value.substr(colon + 1), options.port) || options.port == 0)
                return Usage("--join takes HOST:PORT");
            options.host = QString::fromUtf8(value.data(), static_cast<qsizetype>(colon));
        } else if (flag == "--code") {
            options.code = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
        } else if (flag == "--records") {
            options.records = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
        } else if (flag == "--name") {
            options.name = std::string(value);
        } else if (flag == "--target") {
            if (!ParseNumber(value, options.target) ||
                (options.target != 11 && options.target != 16 && options.target != 21))
                return Usage("--target takes 11, 16 or 21");
        } else if (flag == "--cheat") {
            if (!trivo::netpeer::ParseCheatKind(value, options.cheat))
                return Usage("no such cheat: " + std::string(value));
        } else if (flag == "--timeout" || flag == "--reply-timeout") {
            int& seconds =
                flag == "--timeout" ? options.timeoutSeconds : options.replyTimeoutSeconds;
            if (!ParseNumber(value, seconds) || seconds < 1) return Usage("seconds, 1 or more");
        } else if (flag == "--reconnect-ms" || flag == "--silence-ms") {
            int& ms = flag == "--reconnect-ms" ? options.reconnectMs : options.silenceMs;
            if (!ParseNumber(value, ms) || ms < 0) return Usage("milliseconds, 0 or more");
        } else {
            return Usage("unknown option " + std::string(flag));
        }
    }
    if (!roleGiven) return Usage("--host or --join is needed");
    if (options.code.isEmpty()) return Usage("--code is needed");

    signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    if (!trivo::net::StartSodium()) {
        std::fprintf(stderr, "trivo-netpeer: libsodium did not start\n");
        return kOther;
    }
    NetPeer peer(options);
    if (!peer.Begin()) return kOther;
    return app.exec();
}
