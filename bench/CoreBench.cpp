// Speed of the rules' hot paths: the capture search, the computer's move and whole hands.
#include <benchmark/benchmark.h>

#include "engine/CaptureSearch.h"
#include "engine/ComputerPlayer.h"
#include "engine/NullTableView.h"
#include "tools/selfplay/SelfPlay.h"

namespace trivo {
namespace {

class QuietHost final : public GameHost {
  public:
    void ShowMessage(std::string_view) override {}
    Answer AskQuestion(std::string_view) override { return Answer::Yes; }
    void RunDealerDraw() override {}
    void ShowHandScore(const HandTally&) override {}
    void HideHandScore() override {}
    void SetMatchMenus(bool) override {}
    void PlaySoundFile(std::string_view) override {}
    void CloseTableWindow() override {}
};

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

void BM_ComputerMoveMidHand(benchmark::State& bench) {
    NullTableView view;
    QuietHost host;
    SplitMix64 random(1);
    MatchState start;
    ResetWeights(start);
    const int table[5] = {13, 25, 4, 18, 31};
    for (int i = 0; i < 5; ++i) start.TableCards[i + 1] = table[i];
    start.Hands[SideComputer] = {0, 17, 38, 9};
    start.CardsInHand = 3;
    start.TurnOrder = {0, SideComputer, SidePlayer};
    start.TurnIndex = 1;
    start.DealNumber = 2;
    start.SeenTotal = 14;
    start.SeenByRank = {0, 2, 1, 2, 1, 2, 1, 1, 2, 1, 1};
    MatchState state = start;
    for (auto _ : bench) {
        bench.PauseTiming();
        state.TableCards = start.TableCards;
        state.Hands = start.Hands;
        bench.ResumeTiming();
        GameContext ctx{state, view, host, random, nullptr};
        FindCaptures(state, SideComputer);
        ComputerMove(ctx, SideComputer);
        benchmark::DoNotOptimize(state.TableCards);
    }
}
BENCHMARK(BM_ComputerMoveMidHand);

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
