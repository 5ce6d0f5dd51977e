// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the program: the match state, the random source, the table window and the
// dialogs, taken down in reverse order of making. The table window is made and set up first;
// each dialog once, when it is first needed (the about box's memory figures are still those
// of the start).
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "engine/GameContext.h"
#include "engine/MatchRecord.h"
#include "platform/MemoryStatus.h"
#include "platform/SoundPlayer.h"
#include "table/ProgramArguments.h"

namespace trivo {

class MatchRecords;
class QtGameHost;
class TBtnBottomDlg;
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
    // one (a test's) keeps its record of matches beside it.
    explicit TrivoSession(std::uint64_t firstDeal, std::unique_ptr<SoundPlayer> sounds = nullptr,
                          const QString& optionsFile = QString(),
                          OpponentKind opponent = OpponentKind::Standard);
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
    // The game's dialogs, made on the first call.
    TSceltaDealer& DealerDraw();
    TBtnBottomDlg& HandScore();
    TPunteggioF& ScoreList();

  private:
    // A new match: its cards start from its deal number.
    void StartDeal();
    // True while a match is being played (not yet decided, or tied and going on).
    bool MatchInPlay() const;
    void RecordMatch(MatchRecord record);
    void ShowRecordsFault();
    void OfferResume();
    bool Resume(const std::string& body);
    void MatchStopped();
    void AddStatisticsItem();
    void ShowStatistics();

    MatchState state_;
    std::uint64_t dealNumber_;
    std::uint64_t nextDeal_;
    OpponentKind opponent_;
    SplitMix64 random_;
    // The score list's card picture is chosen at random too, from a source of its own, so
    // looking at the list never changes the cards that follow.
    SplitMix64 decorationRandom_;
    std::unique_ptr<ExpertSeat> expert_;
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
};

}  // namespace trivo
