// SPDX-License-Identifier: GPL-3.0-or-later
// A match against another person's program, in the table window: the session with that
// program (PeerLink), the game's announcement on the local network, and the referee that
// deals with the other side and checks it. For the match the referee is the game's card
// source, the computer's seat and the first observer, and the other player's name stands
// where the texts say "Computer"; afterwards the window is as it was (the name, the target,
// the observers), and nothing of the match is kept in the player's options. The observers it
// sits in front of (the session's recorder among them) see every event of the match.
//
// Not a QObject on purpose: the window's library links it only with the session's code, and
// the signals it listens to are connected to lambdas on a context object it owns.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameContext.h"
#include "engine/KeptMatch.h"
#include "net/Discovery.h"
#include "net/PeerLink.h"
#include "net/Referee.h"

namespace trivo {

class MatchRecords;
class TForm1;
class TNetworkHost;
class TNetworkJoin;

class NetworkMatch final : public net::RefereeEvents {
  public:
    // How long the referee waits for a message the other program sends by itself.
    static constexpr int kMachineWaitMs = 30000;

    NetworkMatch(GameContext& ctx, TForm1& form);
    ~NetworkMatch() override;
    NetworkMatch(const NetworkMatch&) = delete;
    NetworkMatch& operator=(const NetworkMatch&) = delete;

    // Told when a network match starts (true) and when the window is its own again (false).
    void SetOnActive(std::function<void(bool)> onActive) { onActive_ = std::move(onActive); }
    // The session's timing, for tests.
    void SetTiming(const net::PeerLink::Timing& timing) { timing_ = timing; }
    // Where matches cut off are kept to be resumed (null: nowhere, nothing offered).
    void SetRecords(std::function<MatchRecords*()> records) { records_ = std::move(records); }
    // Told when a kept match goes on, once its score is on the table.
    void SetOnResumed(std::function<void()> onResumed) { onResumed_ = std::move(onResumed); }

    // The host's window: listens on `port` at once and waits for the other player; the match
    // begins when they join. Returns once the window has closed.
    void Host(quint16 port);
    // The guest's window, with host and port filled when given.
    void Join(const QString& host = QString(), quint16 port = 0);

    // True from the connection to the end of the match.
    bool Active() const { return referee_ != nullptr; }
    // The latest match, until the next begins: its id, whether this side hosted it, and for
    // a kept one that went on the hands played before it was cut off.
    const std::string& MatchId() const { return matchId_; }
    bool Hosting() const { return role_ == net::Role::Host; }
    int HandsBefore() const { return resumed_ ? baseHands_ : 0; }
    // This side leaves (Stop after its Yes, New, Exit): the other side is told, the session
    // closed, the window its own again. Nothing happens without a match.
    void Leave();

    // The status line on the table while the connection is lost (null before the first).
    QLabel* StatusLine() const { return status_; }

    // RefereeEvents.
    void Send(std::vector<std::uint8_t> message) override;
    void MatchAgreed(const std::string& otherName, int pointsToWin) override;
    void DealerDrawn(int ownCard, int otherCard) override;
    void HandVerified(int hand) override;
    void MatchEnded(net::EndReason why, const std::string& detail) override;
    bool HoldsMatch(const net::MatchResume& resume, int pointsToWin) override;
    void MatchResumed(const net::MatchResume& resume, bool ownLeads) override;

  private:
    class EndWatch;
    class CardGate;

    std::unique_ptr<net::PeerLink> NewLink();
    // Host: a fresh code, the port opened and announced; false when the port cannot be.
    bool Listen(TNetworkHost& dialog, quint16 port);
    // The session is up: the referee takes its places in the game and starts.
    void Begin(net::Role role);
    // The session failed or the referee ended the match: said, logged, the match stopped.
    void EndEarly(const QString& sentence, const std::string& detail);
    // The match stops as after Stop, and the window is its own again.
    void TearDown();
    void Drain();
    void RunSteps();
    void After(std::function<void()> step);
    void WatchMachine();
    void ShowInterrupted(bool lost);
    // The other side's part of the match is all here: its last hand is checked.
    bool LastHandIn() const;
    // The other side closed or left once its last hand was in: see LastHandIn.
    void PeerGone(const QString& sentence, const std::string& detail);
    // The connection is gone for good: the match as both sides last checked it is kept.
    // False when there is nothing to keep or nowhere to keep it.
    bool KeepLost();
    // The kept matches this side hosted, which the host's window offers.
    std::vector<KeptMatch> HostedKept();

    GameContext& ctx_;
    TForm1& form_;
    std::function<void(bool)> onActive_;
    std::optional<net::PeerLink::Timing> timing_;
    QObject context_;  // the receiver of every connection, gone with this object
    std::unique_ptr<net::PeerLink> link_;
    std::unique_ptr<net::GameAnnouncer> announcer_;
    std::unique_ptr<net::Referee> referee_;
    std::unique_ptr<EndWatch> endWatch_;
    std::unique_ptr<CardGate> cardGate_;
    // The last match's parts, kept until the call that ended it has returned.
    std::unique_ptr<net::Referee> retiredReferee_;
    std::unique_ptr<EndWatch> retiredWatch_;
    std::unique_ptr<net::PeerLink> retiredLink_;
    std::deque<QByteArray> inbox_;
    bool draining_ = false;
    // What the window shows (messages, the match's start) after the referee's call returns,
    // one at a time: a modal box inside the referee's call would hold up its answers.
    std::deque<std::function<void()>> steps_;
    bool stepping_ = false;
    QTimer machineTimer_;
    QPointer<QLabel> status_;
    bool over_ = false;      // the match is decided: the session's end is no news
    bool reported_ = false;  // its early end is said (once) or this side left
    int handsScored_ = 0;
    int handsVerified_ = 0;
    int handsDealt_ = 0;
    bool peerGone_ = false;
    QString peerGoneSentence_;
    std::string peerGoneDetail_;
    net::Role role_ = net::Role::Host;
    std::string otherName_;
    // The window's own, put back at the end.
    std::string savedComputerName_;
    int savedPointsToWin_ = 0;
    PlayObserver* savedObserver_ = nullptr;
    std::function<MatchRecords*()> records_;
    std::function<void()> onResumed_;
    // The match: its id (the kept one's when resumed), whether it began on the table, the
    // last hand both sides checked, and this side's and the other's points after each hand.
    std::string matchId_;
    std::optional<KeptMatch> offered_;  // host: the kept match chosen to resume
    bool resumed_ = false;              // a kept match goes on (both sides agreed)
    bool begun_ = false;
    bool kept_ = false;  // kept again at its loss
    int lastVerified_ = 0;
    int baseHands_ = 0;
    std::vector<std::array<int, 2>> scoreAfter_;  // [hand]: own, other
    Seat* savedSeat_ = nullptr;
    CardSource* savedCards_ = nullptr;
};

}  // namespace trivo
