// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the statistics window over a record of 10,000 matches: reading them all, working out
// the figures, building the window and painting it (wall time).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "dialogs/StatisticsF.h"
#include "platform/MatchRecords.h"

namespace {

// The record is filled once, outside the timed loop, from arithmetic on the match index alone, so
// that runs can be compared; each pass then builds, paints and destroys a fresh window over that
// same record.
constexpr int kMatches = 10000;

trivo::MatchRecord Sample(int n) {
    trivo::MatchRecord m;
    // Ten minutes apart in seconds, and within int: the last match, n = 9999, gives 1,705,999,400.
    m.EndedAt = 1700000000 + n * 600;
    m.Level = n % 3 ? "standard" : "expert";
    m.Target = n % 2 ? 11 : 21;
    m.Result = n % 5 < 2 ? trivo::MatchResult::PlayerWon : trivo::MatchResult::ComputerWon;
    m.Replayed = n % 17 == 0;
    m.Hinted = n % 13 == 0;
    m.Score = {0, 11, 8};
    for (int h = 0; h < 5; ++h) {
        trivo::HandRecord hand;
        hand.Side[trivo::SidePlayer] = {2 + (n + h) % 3, 20,    5,    h % 2 == 0,
                                        h % 3 == 0,      h % 2, true, 2};
        hand.Side[trivo::SideComputer] = {2, 20, 5, h % 2 == 1, h % 3 != 0, 0, false, 2};
        m.Hands.push_back(hand);
    }
    return m;
}

void BM_OpenStatisticsWindow(benchmark::State& state) {
    // Declared before the records, so the folder is removed only after they are closed.
    QTemporaryDir dir;
    trivo::MatchRecords records(dir.filePath("records.sqlite"));
    for (int n = 0; n < kMatches; ++n) records.AddMatch(Sample(n));
    for (auto _ : state) {
        trivo::TStatistics window(records, 2);
        window.show();
        // No event loop runs here to deliver a queued paint, so the painting is asked for at once.
        window.repaint();
        benchmark::DoNotOptimize(window.SummaryText());
    }
    state.counters["matches"] = kMatches;
}
BENCHMARK(BM_OpenStatisticsWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform as it is built; a value already
    // set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
