// SPDX-License-Identifier: GPL-3.0-or-later
// One move of the expert at its default budget, over the turns of whole self-play matches
// (every stage of a hand, both with and without captures). Each iteration is one move of the
// next position; the counters give the median and the worst move of the run in milliseconds.
// Run it on one core: taskset -c 2 build/trivo_expert_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/ExpertPlayer.h"
#include "engine/PlayerInput.h"
#include "tools/selfplay/SelfPlay.h"

namespace trivo {
namespace {

std::vector<SeatView> PlayerTurnViews() {
    struct Collector final : SelfPlayWatcher {
        void AfterAction(const MatchState& state) override {
            if (IsPlayerTurn(state)) views.push_back(SeeFrom(state, SidePlayer));
        }
        std::vector<SeatView> views;
    } collector;
    SelfPlayOptions options;
    options.Seed = 2026;
    options.Matches = 4;
    RunSelfPlay(options, nullptr, &collector);
    return collector.views;
}

void BM_ExpertMove(benchmark::State& bench) {
    static const std::vector<SeatView> views = PlayerTurnViews();
    std::vector<double> milliseconds;
    std::size_t next = 0;
    for (auto _ : bench) {
        const auto start = std::chrono::steady_clock::now();
        const Play play = ChooseExpertPlay(views[next], next);
        benchmark::DoNotOptimize(play);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        next = (next + 1) % views.size();
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    bench.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    bench.counters["worst_ms"] = milliseconds.back();
    bench.counters["positions"] = static_cast<double>(std::min(milliseconds.size(), views.size()));
}
BENCHMARK(BM_ExpertMove)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace trivo

BENCHMARK_MAIN();
