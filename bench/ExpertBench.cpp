// SPDX-License-Identifier: GPL-3.0-or-later
// One move of the expert at its default budget, over the turns of whole self-play matches
// (every stage of a hand, both with and without captures). Each iteration is one move of the
// next position; the counters give the median and the worst move of the run in milliseconds.
// The master's move over the same turns, and the review of whole hands (each iteration one
// hand of self-play, the player's seat taken by the beginner), whose counters give the time
// of a hand's review and the spread of the points lost per weighed play.
// Run it on one core: taskset -c 2 build/trivo_expert_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/ExpertPlayer.h"
#include "engine/HandReview.h"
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

template <typename Choose>
void TimeMoves(benchmark::State& bench, Choose choose) {
    static const std::vector<SeatView> views = PlayerTurnViews();
    std::vector<double> milliseconds;
    std::size_t next = 0;
    for (auto _ : bench) {
        const auto start = std::chrono::steady_clock::now();
        const Play play = choose(views[next], next);
        benchmark::DoNotOptimize(play);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        next = (next + 1) % views.size();
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    bench.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    bench.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    bench.counters["worst_ms"] = milliseconds.back();
    bench.counters["positions"] = static_cast<double>(std::min(milliseconds.size(), views.size()));
}

void BM_ExpertMove(benchmark::State& bench) {
    TimeMoves(bench, [](const SeatView& view, std::size_t n) { return ChooseExpertPlay(view, n); });
}
BENCHMARK(BM_ExpertMove)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_MasterMove(benchmark::State& bench) {
    TimeMoves(bench, [](const SeatView& view, std::size_t n) { return ChooseMasterPlay(view, n); });
}
BENCHMARK(BM_MasterMove)->Unit(benchmark::kMillisecond)->Iterations(600);

std::vector<HandReplay> ReviewedHands() {
    HandRecordingWatcher watcher;
    SelfPlayOptions options;
    options.Seed = 77;
    options.Matches = 6;
    options.Player = PlayerKind::Beginner;
    RunSelfPlay(options, nullptr, &watcher);
    return watcher.Hands;
}

void BM_ReviewHand(benchmark::State& bench) {
    static const std::vector<HandReplay> hands = ReviewedHands();
    std::vector<double> seconds, losses;
    std::size_t next = 0;
    for (auto _ : bench) {
        const auto start = std::chrono::steady_clock::now();
        const HandReview review = ReviewHand(hands[next], SidePlayer);
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        for (const ReviewedPlay& row : review.Plays) {
            if (row.Weighed) losses.push_back(row.Loss);
        }
        next = (next + 1) % hands.size();
    }
    std::sort(seconds.begin(), seconds.end());
    std::sort(losses.begin(), losses.end());
    bench.counters["median_s"] = seconds[seconds.size() / 2];
    bench.counters["worst_s"] = seconds.back();
    bench.counters["weighed_plays"] = static_cast<double>(losses.size());
    for (int q : {50, 75, 90, 95, 99}) {
        bench.counters["loss_p" + std::to_string(q)] = losses[losses.size() * q / 100];
    }
    const auto share = [&](double at) {
        return static_cast<double>(losses.end() -
                                   std::lower_bound(losses.begin(), losses.end(), at)) /
               static_cast<double>(losses.size());
    };
    bench.counters["share_inaccuracy"] = share(kInaccuracyLoss);
    bench.counters["share_mistake"] = share(kMistakeLoss);
    bench.counters["share_blunder"] = share(kBlunderLoss);
}
BENCHMARK(BM_ReviewHand)->Unit(benchmark::kSecond)->Iterations(30);

}  // namespace
}  // namespace trivo

BENCHMARK_MAIN();
