// SPDX-License-Identifier: GPL-3.0-or-later
// The state and the two outside interfaces one game runs against, passed to every operation.
#pragma once

#include <cstdint>

#include "engine/CardSource.h"
#include "engine/GameHost.h"
#include "engine/RandomSource.h"
#include "engine/Seat.h"
#include "engine/TableView.h"
#include "engine/Type_Var.h"

namespace trivo {

// Events of the game flow, for logs and tests. Every method does nothing by default.
class PlayObserver {
  public:
    virtual ~PlayObserver() = default;
    virtual void OnDealerDraw(int /*playerCard*/, int /*computerCard*/) {}
    virtual void OnMatchStarted(const MatchState&) {}
    virtual void OnTableDealt(const MatchState&) {}  // the four table cards stand
    virtual void OnCardsDealt(const MatchState&) {}  // before the deal's first turn
    // A capture: card is the played card, option its CaptureOptions entry; sweep as counted.
    virtual void OnCapture(const MatchState&, int /*side*/, int /*card*/,
                           const CaptureOption& /*option*/, bool /*sweep*/) {}
    virtual void OnDiscard(const MatchState&, int /*side*/, int /*card*/) {}
    virtual void OnSweepUp(const MatchState&) {}  // before the table goes to LastCapturer
    virtual void OnHandScored(const MatchState&, const HandTally&) {}
    virtual void OnMatchDecided(const MatchState&) {}  // MatchOutcome is not 0
    virtual void OnHint(const MatchState&) {}          // the player was shown a hint
};

// A link of a chain of observers: every event goes on to the next one. A link that records
// something overrides the events it needs and passes each on through this base, so no event
// can stop at a link that forgot it.
class ChainedObserver : public PlayObserver {
  public:
    explicit ChainedObserver(PlayObserver* next = nullptr) : next_(next) {}
    void SetNext(PlayObserver* next) { next_ = next; }

    void OnDealerDraw(int playerCard, int computerCard) override {
        if (next_) next_->OnDealerDraw(playerCard, computerCard);
    }
    void OnMatchStarted(const MatchState& state) override {
        if (next_) next_->OnMatchStarted(state);
    }
    void OnTableDealt(const MatchState& state) override {
        if (next_) next_->OnTableDealt(state);
    }
    void OnCardsDealt(const MatchState& state) override {
        if (next_) next_->OnCardsDealt(state);
    }
    void OnCapture(const MatchState& state, int side, int card, const CaptureOption& option,
                   bool sweep) override {
        if (next_) next_->OnCapture(state, side, card, option, sweep);
    }
    void OnDiscard(const MatchState& state, int side, int card) override {
        if (next_) next_->OnDiscard(state, side, card);
    }
    void OnSweepUp(const MatchState& state) override {
        if (next_) next_->OnSweepUp(state);
    }
    void OnHandScored(const MatchState& state, const HandTally& tally) override {
        if (next_) next_->OnHandScored(state, tally);
    }
    void OnMatchDecided(const MatchState& state) override {
        if (next_) next_->OnMatchDecided(state);
    }
    void OnHint(const MatchState& state) override {
        if (next_) next_->OnHint(state);
    }

  private:
    PlayObserver* next_;
};

struct GameContext {
    MatchState& state;
    TableView& view;
    GameHost& host;
    RandomSource& random;
    PlayObserver* observer = nullptr;
    // Who plays the computer's side; null for the computer player's own move (ComputerMove).
    Seat* computerSeat = nullptr;
    // Where the cards come from; null to draw them from `random`.
    CardSource* cards = nullptr;
    // The computer's side waits for computerSeat's play, which comes through
    // PlayDeferredSeat (a seat answering for a player on another machine).
    bool awaitingSeat = false;
    TableDisplay display{};  // what the view shows, as the drawing routines keep it
};

}  // namespace trivo
