// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Ladder.h"

#include "engine/ComputerPlayer.h"
#include "engine/ExpertPlayer.h"
#include "engine/RandomSource.h"

namespace trivo {

namespace {

// Out of 100 moves, how many the beginner plays at random; and its search's budget.
constexpr std::uint64_t kSlipsPerHundred = 50;
// Play-outs first, then the fewest worlds, the order ReviewBudget uses.
constexpr ExpertBudget kBeginnerBudget{120, 2};

}  // namespace

const char* LevelName(Level level) {
    switch (level) {
        case Level::Beginner:
            return "beginner";
        case Level::Standard:
            return "standard";
        case Level::Expert:
            return "expert";
        case Level::Master:
            return "master";
    }
    return "";
}

// Compares with LevelName for each entry of kLevels, so both directions share one spelling. The
// match is exact, and level keeps its value when nothing fits.
bool LevelFromName(std::string_view name, Level& level) {
    for (Level candidate : kLevels) {
        if (name == LevelName(candidate)) {
            level = candidate;
            return true;
        }
    }
    return false;
}

// The standard seat takes no seed. A value outside the enum gives a null pointer.
std::unique_ptr<Seat> MakeLevelSeat(Level level, std::uint64_t seed) {
    switch (level) {
        case Level::Beginner:
            return std::make_unique<BeginnerSeat>(seed);
        case Level::Standard:
            return std::make_unique<StandardSeat>();
        case Level::Expert:
            return std::make_unique<ExpertSeat>(seed);
        case Level::Master:
            return std::make_unique<MasterSeat>(seed);
    }
    return nullptr;
}

SeatPlay BeginnerSeat::ChoosePlay(MatchState& state, int side) {
    SplitMix64 sequence = NextMove();
    const SeatView view = SeeFrom(state, side);
    // Remainders 0 to 49 are slips, so about half the moves skip the search. The first draw
    // decides this; the second picks the slip or seeds the search.
    if (sequence.Next() % 100 < kSlipsPerHundred) {
        PlayList plays;
        view.Seen.LegalPlays(plays);
        // Needs at least one legal play, since a Count of 0 would make the remainder undefined.
        const Play& slip = plays[static_cast<int>(sequence.Next() % plays.Count)];
        return ToSeatPlay(state, slip);
    }
    return ToSeatPlay(state, ChooseExpertPlay(view, sequence.Next(), kBeginnerBudget));
}

}  // namespace trivo
