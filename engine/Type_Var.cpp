// SPDX-License-Identifier: GPL-3.0-or-later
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

int MatchState::OptionOfCard(int k, int n) const {
    int seen = 0;
    for (int number = 1; number <= OptionCount; ++number) {
        if (Option(number).HandSlot == k && ++seen == n) return number;
    }
    return 0;
}

}  // namespace trivo
