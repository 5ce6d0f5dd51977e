// SPDX-License-Identifier: GPL-3.0-or-later
// A match stopped with the window, as text that a later run turns back into the same match:
// the match and the hand in play (every card where it lies, the scores, the turn), the state
// of the card stream (so the cards still to come are the ones straight play would deal), the
// computer seat's place in its own sequence, and the record of the match so far.
//
// The text carries a checksum, and a decoded match is checked as the rules would leave it:
// each of the 40 cards in one place at most, the cards dealt exactly those in a hand, on the
// table or in a pile, the piles' counts, the scores against the hand history, and a point at
// which the flow waits for the player. A text failing any of it is refused whole; nothing of
// it reaches the state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/GameContext.h"
#include "engine/MatchRecord.h"

namespace trivo {

// What a match needs beside the MatchState to go on exactly.
struct MatchSuspension {
    std::uint64_t NextDeal = 0;             // the deal number the match after this one takes
    std::uint64_t RandomState = 0;          // the card stream's state (SplitMix64::State)
    std::uint64_t ComputerMoves = 0;        // moves the computer's seat has made (its sequence)
    MatchRecord Record;                     // level, deal number, flags and the hands so far
    MatchRecorder::SweepPictures Sweeps{};  // what the sweep pictures of the hand show
    std::array<char, 48> Equation{};        // the last take's equation on show (TableDisplay)
    ShownPlay Shown{};                      // the computer's play on show, at its OK button only
    bool operator==(const MatchSuspension&) const = default;
};

// Where the flow waits when a match is stopped, which is where it goes on.
enum class ResumePoint {
    None,            // no match that can go on: between matches, or a state the flow never leaves
    PlayerTurn,      // the player's card to play
    ComputerShown,   // the computer's play on show, waiting for the OK button
    ScoreButton,     // the hand is played out, the score button waits
    AfterHandScore,  // the hand is scored: the outcome question or the next hand comes next
};
ResumePoint ResumePointOf(const MatchState& state);

std::string EncodeMatch(const MatchState& state, const MatchSuspension& extra);
// Reads and checks `text`; on success sets the match fields of `state` (the options' fields
// stay) and `extra`. On failure returns false with the reason in `why` and changes nothing.
bool DecodeMatch(std::string_view text, MatchState& state, MatchSuspension& extra,
                 std::string& why);

// Shows the decoded match on the table and lets the flow go on from its resume point: the
// player's turn, the OK button, the score button, or the rest of the score button's work.
void ResumeMatch(GameContext& ctx, const MatchSuspension& extra);

}  // namespace trivo
