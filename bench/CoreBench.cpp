// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the rules' hot paths: the capture search, the computer's move and whole hands.
#include <benchmark/benchmark.h>

#include <array>
#include <utility>
#include <vector>

#include "engine/CaptureSearch.h"
#include "engine/ComputerPlayer.h"
#include "engine/HandScore.h"
#include "engine/NullGameHost.h"
#include "engine/NullTableView.h"
#include "tools/selfplay/SelfPlay.h"

namespace trivo {
namespace {

// A full table of ten low cards against three hand cards that have only sums.
void LayFullTable(MatchState& state, int side) {
    const int table[10] = {1, 11, 21, 31, 2, 12, 22, 32, 3, 13};
    for (int i = 0; i < 10; ++i) state.TableCards[i + 1] = table[i];
    state.Hands[side] = {0, 6, 16, 26};
    state.CardsInHand = 3;
}

void BM_FindCapturesFullTable(benchmark::State& bench) {
    MatchState state;
    LayFullTable(state, SidePlayer);
    for (auto _ : bench) {
        FindCaptures(state, SidePlayer);
        benchmark::DoNotOptimize(state.OptionCount);
    }
    bench.counters["options"] = state.OptionCount;
}
BENCHMARK(BM_FindCapturesFullTable);

// Positions of a hand in progress, each a whole MatchState: a shuffled deck gives 0..6 table
// cards, 1..3 cards in the computer's hand and up to 20 cards already played into the piles,
// at any deal and turn. Many positions rather than one, so the branches see varied cards as
// in a real game.
std::vector<MatchState> MidHandPositions(std::size_t count) {
    SplitMix64 random(2026);
    std::vector<MatchState> positions(count);
    for (MatchState& state : positions) {
        std::array<int, kCardCount> deck{};
        for (int k = 0; k < kCardCount; ++k) deck[k] = k + 1;
        for (int k = kCardCount - 1; k > 0; --k) {
            std::swap(deck[k], deck[random.Below(static_cast<std::uint32_t>(k + 1))]);
        }
        ResetWeights(state);
        int next = 0;
        const int played = static_cast<int>(random.Below(21));
        for (int k = 0; k < played; ++k) {
            const int card = deck[next++];
            state.SeeCard(card);
            AddToPile(state, 1 + static_cast<int>(random.Below(2)), card);
            UpdateWeights(state);
        }
        const int onTable = static_cast<int>(random.Below(7));
        for (int slot = 1; slot <= onTable; ++slot) {
            state.TableCards[slot] = deck[next++];
            state.SeeCard(state.TableCards[slot]);
        }
        state.CardsInHand = 1 + static_cast<int>(random.Below(3));
        for (int slot = 1; slot <= state.CardsInHand; ++slot) {
            state.Hands[SideComputer][slot] = deck[next++];
        }
        const bool computerLeads = random.Below(2) == 0;
        state.TurnOrder = computerLeads ? Slots<2>{0, SideComputer, SidePlayer}
                                        : Slots<2>{0, SidePlayer, SideComputer};
        state.TurnIndex = computerLeads ? 1 : 2;
        state.DealNumber = static_cast<int>(random.Below(6));
    }
    return positions;
}

// Each position is searched (and moved on) once per pass; between passes, with the clock
// stopped, the positions are put back. One stop per pass of many calls keeps the clock's own
// cost out of a call that takes a tenth of a microsecond.
constexpr std::size_t kPositions = 512;

// The time of one call, where the benchmark's own time is that of a pass.
benchmark::Counter PerCall() {
    return benchmark::Counter(
        static_cast<double>(kPositions),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FindCapturesMidHand(benchmark::State& bench) {
    const std::vector<MatchState> positions = MidHandPositions(kPositions);
    std::vector<MatchState> states = positions;
    long options = 0;
    for (auto _ : bench) {
        for (MatchState& state : states) {
            FindCaptures(state, SideComputer);
            options += state.OptionCount;
        }
        benchmark::DoNotOptimize(options);
    }
    bench.counters["per_call"] = PerCall();
    bench.counters["options/search"] =
        static_cast<double>(options) / static_cast<double>(bench.iterations() * kPositions);
}
BENCHMARK(BM_FindCapturesMidHand);

void BM_ComputerMoveMidHand(benchmark::State& bench) {
    NullTableView view;
    NullGameHost host;
    SplitMix64 random(1);
    const std::vector<MatchState> positions = MidHandPositions(kPositions);
    std::vector<MatchState> states = positions;
    for (auto _ : bench) {
        for (MatchState& state : states) {
            GameContext ctx{state, view, host, random, nullptr};
            FindCaptures(state, SideComputer);
            ComputerMove(ctx, SideComputer);
            benchmark::DoNotOptimize(state.TableCards);
        }
        bench.PauseTiming();
        // Assignment into the states reuses their storage, so this allocates nothing.
        for (std::size_t k = 0; k < kPositions; ++k) states[k] = positions[k];
        bench.ResumeTiming();
    }
    bench.counters["per_call"] = PerCall();
}
BENCHMARK(BM_ComputerMoveMidHand);

// A hand's 40 card draws from a fresh deck, as the dealing makes them: uniform numbers below
// 40, drawn again while they name a card already dealt, through the game's RandomSource as
// the dealing holds it (so the bound is not a constant the compiler sees).
void BM_DrawHandOfCards(benchmark::State& bench) {
    SplitMix64 splitMix(7);
    RandomSource* random = &splitMix;
    benchmark::DoNotOptimize(random);
    std::uint32_t bound = kCardCount;
    benchmark::DoNotOptimize(bound);
    std::array<bool, kCardCount> dealt{};
    for (auto _ : bench) {
        dealt.fill(false);
        for (int k = 0; k < kCardCount; ++k) dealt[random->BelowUnless(bound, dealt.data())] = true;
        benchmark::DoNotOptimize(dealt);
    }
}
BENCHMARK(BM_DrawHandOfCards);

// The end of a hand: the 40 cards split at random between the piles, then tallied (cards,
// coins, the seven of coins, sweeps and the best prime card of each suit).
void BM_TallyHand(benchmark::State& bench) {
    SplitMix64 random(11);
    std::vector<Position> hands(kPositions);
    for (Position& p : hands) {
        for (int card = 1; card <= kCardCount; ++card) {
            AddToPile(p, 1 + static_cast<int>(random.Below(2)), card);
        }
    }
    long points = 0;
    for (auto _ : bench) {
        for (const Position& p : hands) points += TallyHand(p).HandPoints[SidePlayer];
        benchmark::DoNotOptimize(points);
    }
    bench.counters["per_call"] = PerCall();
}
BENCHMARK(BM_TallyHand);

// Whole hands on the position alone, as the expert's play-forwards run them: four table cards,
// six deals, each turn the first legal play (piles, closing up the hand and the table).
void BM_PositionHands(benchmark::State& bench) {
    SplitMix64 random(13);
    PlayList plays;
    long sweeps = 0;
    for (auto _ : bench) {
        std::array<std::int32_t, kCardCount> deck{};
        for (int k = 0; k < kCardCount; ++k) deck[k] = k + 1;
        for (int k = kCardCount - 1; k > 0; --k) {
            std::swap(deck[k], deck[random.Below(static_cast<std::uint32_t>(k + 1))]);
        }
        Position p;
        p.TurnOrder = {0, SideComputer, SidePlayer};
        p.ClearHand();
        int next = 0;
        for (int slot = 1; slot <= 4; ++slot) p.TableCards[slot] = deck[next++];
        TurnStep step = TurnStep::NewDeal;
        while (step != TurnStep::HandOver) {
            if (step == TurnStep::NewDeal) {
                std::array<std::int32_t, kDealSize> cards{};
                for (auto& card : cards) card = deck[next++];
                p.ReceiveDeal(cards);
            }
            p.LegalPlays(plays);
            step = p.Apply(plays[0]);
        }
        p.GiveTableToLastCapturer();
        sweeps += p.SweepCount[SideComputer] + p.SweepCount[SidePlayer];
        benchmark::DoNotOptimize(p);
    }
    benchmark::DoNotOptimize(sweeps);
}
BENCHMARK(BM_PositionHands);

void BM_SelfPlayHands(benchmark::State& bench) {
    long hands = 0;
    std::uint64_t seed = 1;
    for (auto _ : bench) {
        SelfPlayOptions options;
        options.Seed = seed++;
        options.Matches = 20;  // enough hands that setting up the run does not count
        hands += RunSelfPlay(options, nullptr).Hands;
    }
    bench.counters["hands/s"] =
        benchmark::Counter(static_cast<double>(hands), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SelfPlayHands);

}  // namespace
}  // namespace trivo

BENCHMARK_MAIN();
