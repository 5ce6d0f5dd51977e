// SPDX-License-Identifier: GPL-3.0-or-later
// The test peer's deviations: each changes this side's own outgoing messages once, at one
// point of the match, as a modified program would, and says what it did. The honest referee
// on the other side must catch every one of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Type_Var.h"
#include "net/Messages.h"
#include "net/Referee.h"

namespace trivo::netpeer {

enum class CheatKind {
    None,
    Stacked,         // a hand's first shuffle sent in another order than its secrets make
    Repeated,        // a deck step with one card replaced by a copy of another
    WrongReveal,     // a place key that opens no card
    WrongSecret,     // a hand's secrets that differ from the keys used in play
    IllegalCapture,  // a capture the rules do not offer for the card
    IllegalLay,      // a card laid that could capture
    NotInHand,       // a play of a place this side was never dealt
    OutOfTurn,       // a play while it is the other side's turn (a deal's last play twice)
    Replay,          // a message sent again under its own number
    Reorder,         // two messages sent in the wrong order
    Malformed,       // a message cut short
    BadVersion,      // another protocol version in the greeting
};

bool ParseCheatKind(std::string_view name, CheatKind& kind);
// The names --cheat takes, comma-separated.
std::string CheatKindNames();

class Cheats {
  public:
    Cheats(CheatKind kind, net::Role role) : kind_(kind), role_(role) {}
    // What goes out for one message the referee sends: itself, changed, none or two.
    // `state` is the flow's as the message goes; `played` the card this side is playing
    // when the message is its play (the table still holds what the play takes).
    std::vector<std::vector<std::uint8_t>> Outgoing(std::vector<std::uint8_t> message,
                                                    const MatchState& state, int played);
    // Whether the deviation has been made.
    bool Made() const { return made_; }
    // What it did, once, for the log.
    const std::string& Said() const { return said_; }
    std::string TakeSaid() { return std::exchange(said_, {}); }

  private:
    CheatKind kind_;
    net::Role role_;
    bool made_ = false;
    std::string said_;
    // The deviation on one decoded message: whether it was made (false: not at this one).
    bool Change(net::Message& message, const MatchState& state, int played);

    std::vector<std::uint8_t> held_;  // a message kept back, for a reorder
};

}  // namespace trivo::netpeer
