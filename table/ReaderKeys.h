// SPDX-License-Identifier: GPL-3.0-or-later
// Keys a screen reader's user asks the table with, at any moment of a match; each answers on
// the table's news, in the game's language, and changes nothing in the game:
//   R  the last news again
//   T  the cards on the table now
//   S  the status: the match score and target, the hand and deal, who leads, the cards left in
//      the deck, and the cards, coins and sweeps each side has taken so far
//   C  your cards, numbered as the keys 1, 2, 3 pick them (from the left)
//   V  terse or full speech (TableNarrator::Terse), kept in the additions' settings
// Plain letters: the menus' letters need Alt, and H is the hint's.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "engine/Type_Var.h"

class QKeyEvent;

namespace trivo {

class TableNarrator;

// A key that changed nothing, told by a word.
enum class IdleKey { NoCard, AlreadyChosen, OneCapture, NoCapture };

class ReaderKeys {
  public:
    // handLeftToRight: the player's hand slots that hold a card, as they lie from the left.
    ReaderKeys(const MatchState& state, TableNarrator& narrator,
               std::function<std::vector<int>()> handLeftToRight)
        : state_(state), narrator_(narrator), handLeftToRight_(std::move(handLeftToRight)) {}

    // True when the key was one of these (and was answered).
    bool HandleKey(const QKeyEvent* event);

    static QString StatusText(const MatchState& state);
    static QString TableNow(const MatchState& state);
    static QString HandInKeyOrder(const MatchState& state, const std::vector<int>& handSlots);
    // What V says: the speech now terse or full, and whether it could be kept.
    static QString VerbosityText(int language, bool terse, bool kept);
    static QString IdleKeyText(int language, IdleKey idle);

  private:
    const MatchState& state_;
    TableNarrator& narrator_;
    std::function<std::vector<int>()> handLeftToRight_;
};

}  // namespace trivo
