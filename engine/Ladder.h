// SPDX-License-Identifier: GPL-3.0-or-later
// The opponents a player can choose, weakest first: the beginner, the standard computer
// player (the default), the expert and the master. Every level plays from its own side's
// view; none of them is helped or hindered by the cards it is dealt.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/ExpertPlayer.h"

namespace trivo {

enum class Level { Beginner, Standard, Expert, Master };
inline constexpr Level kLevels[] = {Level::Beginner, Level::Standard, Level::Expert, Level::Master};

// "beginner", "standard", "expert", "master".
const char* LevelName(Level level);
// The level of a name LevelName gives; false for any other text.
bool LevelFromName(std::string_view name, Level& level);

// The seat of a level, seeded as the window and self-play seed their seats.
std::unique_ptr<Seat> MakeLevelSeat(Level level, std::uint64_t seed);

// The beginner: the expert's search in a few worlds only, and now and then a play taken at
// random among the legal ones, as a player who overlooks things does.
class BeginnerSeat final : public SequencedSeat {
  public:
    explicit BeginnerSeat(std::uint64_t seed) : SequencedSeat(seed) {}
    SeatPlay ChoosePlay(MatchState& state, int side) override;
};

}  // namespace trivo
