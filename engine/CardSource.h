// SPDX-License-Identifier: GPL-3.0-or-later
// Where a hand's cards come from when the game's random source does not draw them: a match
// against another person's program deals by a protocol between the two programs, and a card
// becomes known to this side only when that protocol shows it.
#pragma once

namespace trivo {

// What the flow is about to deal: a new hand (its table and its first three and three), or
// the next three and three of the hand.
enum class DealStep { Hand, Cards };

// Draw's recipient for a table card; the sides are SideComputer and SidePlayer.
constexpr int kToTable = 0;

class CardSource {
  public:
    virtual ~CardSource() = default;
    // Whether the step's cards can be drawn now. When they cannot, the flow stops there and
    // the source calls ContinueDeal(ctx, step) once they can.
    virtual bool Ready(DealStep step) = 0;
    // The next card for the table or a side, a code not dealt so far in the hand. A card this
    // side may not know yet (the other side's) is a stand-in among the cards not yet seen; the
    // source puts the real card in its place when the rules show it.
    virtual int Draw(int to) = 0;
};

}  // namespace trivo
