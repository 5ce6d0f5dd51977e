// SPDX-License-Identifier: GPL-3.0-or-later
// The state and the two outside interfaces one game runs against, passed to every operation.
#pragma once

#include <cstdint>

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

struct GameContext {
    MatchState& state;
    TableView& view;
    GameHost& host;
    RandomSource& random;
    PlayObserver* observer = nullptr;
    // Who plays the computer's side; null for the computer player's own move (ComputerMove).
    Seat* computerSeat = nullptr;
    TableDisplay display{};  // what the view shows, as the drawing routines keep it
};

}  // namespace trivo
