#include "engine/Type_Var.h"

namespace trivo {

namespace {
// A full table of ten low cards against three like hand cards gives 243 options; a larger
// table grows the list once and keeps the room.
constexpr std::size_t kReservedOptions = 256;
}  // namespace

MatchState::MatchState() {
    CaptureOptions.reserve(kReservedOptions);
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        HandHistory[side].assign(kHistoryRowsCleared + 1, 0);
    }
}

// Counted without branches: whether a captured card is a coin is as good as random.
void AddToPile(MatchState& state, int side, int card) {
    auto& flag = state.CapturedFlags[side][card];
    const int added = flag ? 0 : 1;
    flag = true;
    state.PileCards[side] += added;
    state.PileCoins[side] += added & static_cast<int>(IsCoin(card));
}

bool IsLastPlayOfHand(const MatchState& state) {
    return state.TurnIndex == 2 && state.CardsInHand == 1 &&
           state.DealNumber == state.DealsPerHand - 1;
}

}  // namespace trivo
