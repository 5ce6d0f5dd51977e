// SPDX-License-Identifier: GPL-3.0-or-later
// What the card pictures cost: the start-up check of all 123, decoding one set as its first
// card is drawn (on worker threads beside this one, so the figures are wall time), and one
// JPEG decode.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "platform/JpegDecoder.h"
#include "platform/PictureSets.h"
#include "platform/ResourceLookup.h"

namespace {

void BM_LoadPictureSets(benchmark::State& state) {
    for (auto _ : state) {
        trivo::PictureStore store;
        if (!store.LoadPictureSets()) state.SkipWithError("the card pictures did not load");
        benchmark::DoNotOptimize(store.CardPicture(40));
    }
}
BENCHMARK(BM_LoadPictureSets)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DecodeOneSet(benchmark::State& state) {
    const int style = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        trivo::PictureStore store;
        if (!store.LoadPictureSets()) state.SkipWithError("the card pictures did not load");
        store.SelectPictureSet(style);
        state.ResumeTiming();
        benchmark::DoNotOptimize(store.CardPicture(40).cacheKey());
    }
}
BENCHMARK(BM_DecodeOneSet)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodeOneCard(benchmark::State& state) {
    const auto data = trivo::FindResourceData(trivo::kJpegType, u"PiacCard7");
    if (!data) {
        state.SkipWithError("no card picture");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(trivo::DecodeJpeg(*data));
}
BENCHMARK(BM_DecodeOneCard)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // pixmaps need one
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
