// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the game flow needs from outside the table view: messages, questions, the
// modal dialogs, the menu state, sounds and closing the program.
#pragma once

#include <string_view>

#include "engine/HandScore.h"

namespace trivo {

// How a Yes/No question was closed; Closed is the window's close box. Each caller decides
// what Closed counts as.
enum class Answer { Yes, No, Closed };

inline constexpr std::string_view kCardSound = "T_Carta.wav";
inline constexpr std::string_view kSweepSound = "F_Trivo.wav";

class GameHost {
  public:
    virtual ~GameHost() = default;
    // A plain message: caption "Trivo", one OK button; returns when it is closed.
    virtual void ShowMessage(std::string_view text) = 0;
    // A question of the information kind with Yes and No.
    virtual Answer AskQuestion(std::string_view text) = 0;
    // The dealer draw dialog, modal; a decisive draw sets Dealer (DrawForDealer).
    virtual void RunDealerDraw() = 0;
    // Fills the hand score dialog from the tally and shows it modally.
    virtual void ShowHandScore(const HandTally& tally) = 0;
    // Hides the hand score dialog if it is showing.
    virtual void HideHandScore() = 0;
    // Menu state: while a match runs, Stop is enabled and New, the points target and the
    // deck choice are disabled; without a match the reverse. The score list stays enabled.
    virtual void SetMatchMenus(bool matchRunning) = 0;
    // Starts a sound file asynchronously when sound effects are on; never waits.
    virtual void PlaySoundFile(std::string_view file) = 0;
    // Closes the table window, which ends the program.
    virtual void CloseTableWindow() = 0;
};

}  // namespace trivo
