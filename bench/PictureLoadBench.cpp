// How long the start-up load of all 123 card pictures takes, and one JPEG decode of it.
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
BENCHMARK(BM_LoadPictureSets)->Unit(benchmark::kMillisecond);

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
