// SPDX-License-Identifier: GPL-3.0-or-later
// The dealer draw before a match: one card each; the higher rank deals the first hand.
#pragma once

#include "engine/GameContext.h"

namespace trivo {

enum class DrawVerdict { Redraw, PlayerDeals, ComputerDeals };

struct DealerDrawResult {
    int PlayerCard = 0;
    int ComputerCard = 0;  // never equal to PlayerCard
    DrawVerdict Verdict = DrawVerdict::Redraw;
};

// Draws both cards from the game's random source; a decisive draw sets Dealer
// (1 when the player deals, so the computer leads; 2 when the computer deals).
DealerDrawResult DrawForDealer(GameContext& ctx);

}  // namespace trivo
