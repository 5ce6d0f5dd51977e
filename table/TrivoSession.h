// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the program: the match state, the random source, the table window and the
// dialogs, taken down in reverse order of making. The table window is made and set up first;
// each dialog once, when it is first needed (the about box's memory figures are still those
// of the start).
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/GameContext.h"
#include "engine/HandReview.h"
#include "engine/MatchRecord.h"
#include "platform/MemoryStatus.h"
#include "platform/SoundPlayer.h"
#include "table/ProgramArguments.h"

class QAction;
class QMenu;

namespace trivo {

class MatchRecords;
class NetworkMatch;
class QtGameHost;
class TBtnBottomDlg;
class HandReviewDialog;
class TForm1;
class TPunteggioF;
class TSceltaDealer;
class ExpertSeat;

// Application-wide settings made before any window: the application title and the fonts
// that stand in for the design's.
void PrepareApplication();

class TrivoSession {
  public:
    // firstDeal is the deal number of the run's first match: it seeds the match's dealer draw
    // and every card of the match; each later match takes the next number. sounds: null for
    // the desktop's sound server. optionsFile: empty for the program's own; a session given
    // one (a test's) keeps its record of matches beside it. opponent: none for the one the
    // player chose last (the additions' settings).
    explicit TrivoSession(std::uint64_t firstDeal, std::unique_ptr<SoundPlayer> sounds = nullptr,
                          const QString& optionsFile = QString(),
                          std::optional<OpponentKind> opponent = OpponentKind::Standard);
    ~TrivoSession();
    TrivoSession(const TrivoSession&) = delete;
    TrivoSession& operator=(const TrivoSession&) = delete;

    // Shows the table window centred on the screen.
    void Show();
    // Once the window is up: opens the player's record and offers to resume the match stopped
    // when the window last closed. Without it (as in most tests) nothing is recorded.
    void KeepRecords();
    // The matches of this run were dealt from a number the player gave (--deal N).
    void SetReplayed(bool replayed) { replayed_ = replayed; }
    // The player's record, once Show has opened it (else null).
    MatchRecords* Records() { return records_.get(); }
    // A match being played when the window closes is kept to be resumed; called by the
    // destructor, and by whatever ends the run without it.
    void StoreMatchInPlay();
    // The end of the run: the match in play kept, then the window's shut-down with its save.
    // Once is enough; the destructor calls it too.
    void ShutDown();
    // Opens the record and asks about a stored match (KeepRecords does it once the window is up).
    void OpenRecords();

    MatchState& State() { return state_; }
    TForm1& Form() { return *form_; }
    GameContext& Context() { return *context_; }
    // The number of the match being played (or, before the first, of the first).
    std::uint64_t DealNumber() const { return dealNumber_; }
    OpponentKind Opponent() const { return opponent_; }
    // The opponent of the matches from the next one on; remembered between runs.
    void ChooseOpponent(OpponentKind opponent);
    // The review window, on the latest hand of the match played to its score.
    void ShowReview();
    HandReviewDialog* Review() const { return review_; }
    const HandRecorder& Hands() const { return handRecorder_; }
    // A match against a player on another computer: the host's window listening on `port`,
    // or the guest's, with host and port filled when given.
    void HostNetworkGame(quint16 port);
    void JoinNetworkGame(const QString& host = QString(), quint16 port = 0);
    NetworkMatch& Network() { return *network_; }
    // The game's dialogs, made on the first call.
    TSceltaDealer& DealerDraw();
    TBtnBottomDlg& HandScore();
    TPunteggioF& ScoreList();

  private:
    // A new match: its cards start from its deal number.
    void StartDeal();
    // The additions to the menus: the review at the end of Game, the opponents at the end of
    // Option, each behind a separator.
    void AddMenus();
    void CaptionMenus();
    // True while a match is being played (not yet decided, or tied and going on).
    bool MatchInPlay() const;
    void RecordMatch(MatchRecord record);
    void ShowRecordsFault();
    void OfferResume();
    bool Resume(const std::string& body);
    void MatchStopped();
    void AddStatisticsItem();
    void ShowStatistics();
    // The network items after the Game menu's others, behind a separator.
    void AddNetworkItems();
    // A network match began (true) or the window is its own again (false).
    void NetworkActive(bool active);
    void FollowMatchMenus();
    // The hint and the review left out (the hint's key and Ctrl+R say so), or back.
    void AidsForNetworkMatch(bool leftOut);

    MatchState state_;
    std::uint64_t dealNumber_;
    std::uint64_t nextDeal_;
    OpponentKind opponent_;
    SplitMix64 random_;
    // The score list's card picture is chosen at random too, from a source of its own, so
    // looking at the list never changes the cards that follow.
    SplitMix64 decorationRandom_;
    std::unique_ptr<Seat> expert_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<QtGameHost> host_;
    std::unique_ptr<GameContext> context_;
    MemoryStatus memoryAtStart_;
    // In front of the narrator: every event reaches both.
    MatchRecorder recorder_;
    std::unique_ptr<MatchRecords> records_;
    QString recordsPath_;
    bool replayed_ = false;
    bool matchStored_ = false;
    // The dialogs belong to the table window (their parent), which deletes them.
    TBtnBottomDlg* handScore_ = nullptr;
    TPunteggioF* scoreList_ = nullptr;
    TSceltaDealer* dealerDraw_ = nullptr;
    // Records the hands for the review, in front of the narrator.
    HandRecorder handRecorder_;
    HandReviewDialog* review_ = nullptr;
    QAction* reviewItem_ = nullptr;
    QMenu* opponentMenu_ = nullptr;
    std::array<QAction*, 4> opponentItems_{};
    std::unique_ptr<NetworkMatch> network_;
    QAction* hostItem_ = nullptr;
    QAction* joinItem_ = nullptr;
    // The match on the table is (or was, until the next one) a network match: its cards are
    // the referee's stand-ins, not the deal, so it is not kept to resume with the window (its
    // record goes in with the level "network").
    bool networkMatchOnTable_ = false;
};

}  // namespace trivo
