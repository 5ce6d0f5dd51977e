// SPDX-License-Identifier: GPL-3.0-or-later
// The expert: fair (its play does not change when the cards it cannot see lie otherwise),
// deterministic for a seed, always a legal play of the flow, and stronger than chance. The
// same fairness for the master, the hint and the review's weighing of a turn.
#include <gtest/gtest.h>
#include <link.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "engine/ExpertPlayer.h"
#include "engine/HandReview.h"
#include "engine/Ladder.h"
#include "engine/PlayerInput.h"
#include "tools/selfplay/SelfPlay.h"

using namespace trivo;

namespace {

// States at the player's turn, the capture search done, from a few self-play matches.
std::vector<MatchState> PlayerTurns(std::uint64_t seed, std::size_t wanted) {
    struct Collector final : SelfPlayWatcher {
        void AfterAction(const MatchState& state) override {
            if (IsPlayerTurn(state) && states.size() < wanted) states.push_back(state);
        }
        std::vector<MatchState> states;
        std::size_t wanted = 0;
    } collector;
    collector.wanted = wanted;
    SelfPlayOptions options;
    options.Seed = seed;
    options.Matches = 3;
    RunSelfPlay(options, nullptr, &collector);
    return collector.states;
}

// The cards the player cannot see, dealt otherwise: the computer's hand swapped with as many
// cards not yet dealt, in a rotated order.
MatchState Redistributed(const MatchState& state) {
    MatchState other = state;
    std::vector<int> undealt;
    for (int code = 1; code <= kCardCount; ++code) {
        if (!state.DealtFlags[code]) undealt.push_back(code);
    }
    std::rotate(undealt.begin(), undealt.begin() + undealt.size() / 2, undealt.end());
    auto& hand = other.Hands[SideComputer];
    for (int k = 1; k <= kHandSlots && !undealt.empty(); ++k) {
        if (hand[k] == 0) continue;
        const int taken = undealt.back();
        undealt.pop_back();
        other.DealtFlags[hand[k]] = false;
        other.DealtFlags[taken] = true;
        hand[k] = taken;
    }
    return other;
}

bool SamePlay(const Play& a, const Play& b) {
    return a.HandSlot == b.HandSlot && a.TakeCount == b.TakeCount && a.TakeSlots == b.TakeSlots;
}

// Whether the other side has played this deal and holds one or two cards: the turns where
// the master's worlds are weighed by its plays.
bool MasterWeighs(const MatchState& state) {
    const SeatView view = SeeFrom(state, SidePlayer);
    bool otherPlayed = false;
    for (int k = 0; k < state.DealPlayCount; ++k)
        otherPlayed |= state.DealPlays[k].Side() == SideComputer;
    return otherPlayed && view.OtherHandCards >= 1 && view.OtherHandCards <= 2;
}

}  // namespace

TEST(ExpertPlayerTest, NoLevelNorTheHintNorTheReviewChangesWhenTheUnseenCardsLieOtherwise) {
    int changedHands = 0, weighedTurns = 0;
    for (const MatchState& state : PlayerTurns(5, 60)) {
        const MatchState other = Redistributed(state);
        if (other.Hands[SideComputer] != state.Hands[SideComputer]) ++changedHands;
        weighedTurns +=
            MasterWeighs(state) && other.Hands[SideComputer] != state.Hands[SideComputer];
        const SeatView seen = SeeFrom(state, SidePlayer), otherSeen = SeeFrom(other, SidePlayer);
        for (std::uint64_t seed : {1u, 99u}) {
            EXPECT_TRUE(SamePlay(ChooseExpertPlay(seen, seed), ChooseExpertPlay(otherSeen, seed)))
                << "expert, seed " << seed;
            EXPECT_TRUE(SamePlay(ChooseMasterPlay(seen, seed), ChooseMasterPlay(otherSeen, seed)))
                << "master, seed " << seed;
            OpponentModel searched;
            searched.Searched = true;
            EXPECT_TRUE(SamePlay(ChooseMasterPlay(seen, seed, {}, searched),
                                 ChooseMasterPlay(otherSeen, seed, {}, searched)))
                << "master with the searched model, seed " << seed;
        }
        // The seats, as the flow asks them.
        for (Level level : kLevels) {
            MatchState first = state, second = other;
            const SeatPlay p = MakeLevelSeat(level, 7)->ChoosePlay(first, SidePlayer);
            const SeatPlay q = MakeLevelSeat(level, 7)->ChoosePlay(second, SidePlayer);
            EXPECT_EQ(p.Slot, q.Slot) << LevelName(level);
            EXPECT_EQ(p.Option, q.Option) << LevelName(level);
        }
        const SeatPlay hint = ExpertHint(state), otherHint = ExpertHint(other);
        EXPECT_EQ(hint.Slot, otherHint.Slot);
        EXPECT_EQ(hint.Option, otherHint.Option);
        const ExpertBudget small{400, 8};
        EXPECT_EQ(WeighTurn(seen, small).Worth, WeighTurn(otherSeen, small).Worth);
    }
    EXPECT_GT(changedHands, 30);  // the test redealt real hidden cards
    EXPECT_GT(weighedTurns, 10);  // among them turns the master reads the other side's plays
}

TEST(ExpertPlayerTest, PlaysALegalPlayOfTheFlowTheSameForTheSameSeed) {
    int differs = 0;
    for (const MatchState& state : PlayerTurns(11, 80)) {
        const SeatView view = SeeFrom(state, SidePlayer);
        const Play play = ChooseExpertPlay(view, 3);
        EXPECT_TRUE(SamePlay(play, ChooseExpertPlay(view, 3)));
        const SeatPlay seat = ToSeatPlay(state, play);
        if (play.TakeCount > 0) {
            ASSERT_GE(seat.Option, 1);
            EXPECT_EQ(state.Option(seat.Option).HandSlot, play.HandSlot);
        } else {
            EXPECT_EQ(state.OptionsPerCard[play.HandSlot], 0);  // a lay only without captures
        }
        // Another seed samples other worlds; in a close choice that may change the play.
        differs += !SamePlay(play, ChooseExpertPlay(view, 4));
    }
    EXPECT_LT(differs, 40);
}

TEST(ExpertPlayerTest, SelfPlayWithTheExpertIsReproducibleAndBeatsRandomPlay) {
    SelfPlayOptions options;
    options.Seed = 3;
    options.Matches = 4;
    options.Computer = PlayerKind::Expert;
    options.Duplicate = true;
    std::vector<std::string> logs;
    SelfPlaySummary summary;
    for (int run = 0; run < 2; ++run) {
        std::FILE* file = std::tmpfile();
        options.Log = true;
        summary = RunSelfPlay(options, file);
        std::rewind(file);
        std::string text;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            text.append(buffer, n);
        std::fclose(file);
        logs.push_back(text);
    }
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_EQ(summary.Matches, 8);
    EXPECT_GE(summary.KindWins[0], 7);  // of 8 against the random player
    EXPECT_EQ(ResultLine(options, summary).rfind("expert won ", 0), 0u);
}

// The search's scratch (some hundred KiB) belongs to the threads that search. Kept in the
// program's static TLS, it would be zeroed and carried by every thread the program starts.
TEST(ExpertPlayerTest, EveryThreadCarriesNoSearchScratch) {
    std::size_t programTls = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type == PT_TLS)
                    *static_cast<std::size_t*>(data) = info->dlpi_phdr[i].p_memsz;
            }
            return 1;  // the program itself comes first
        },
        &programTls);
    EXPECT_LT(programTls, 4096u);
    // The search still works on a thread that never searched before.
    const MatchState state = PlayerTurns(5, 1).front();
    Play play{};
    std::thread([&] { play = ChooseExpertPlay(SeeFrom(state, SidePlayer), 1); }).join();
    EXPECT_TRUE(SamePlay(play, ChooseExpertPlay(SeeFrom(state, SidePlayer), 1)));
}
