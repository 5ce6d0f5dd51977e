// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/DealerDraw.h"

namespace trivo {

DealerDrawResult DrawForDealer(GameContext& ctx) {
    DealerDrawResult result;
    result.PlayerCard = static_cast<int>(ctx.random.Below(kCardCount)) + 1;
    do {
        result.ComputerCard = static_cast<int>(ctx.random.Below(kCardCount)) + 1;
    } while (result.ComputerCard == result.PlayerCard);
    if (ctx.observer) ctx.observer->OnDealerDraw(result.PlayerCard, result.ComputerCard);

    const int playerRank = CardRank(result.PlayerCard);
    const int computerRank = CardRank(result.ComputerCard);
    // Dealer names the side that leads the first hand: the one that does not deal.
    if (playerRank > computerRank) {
        result.Verdict = DrawVerdict::PlayerDeals;
        ctx.state.Dealer = SideComputer;
    } else if (computerRank > playerRank) {
        result.Verdict = DrawVerdict::ComputerDeals;
        ctx.state.Dealer = SidePlayer;
    }
    return result;
}

}  // namespace trivo
