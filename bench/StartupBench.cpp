// SPDX-License-Identifier: GPL-3.0-or-later
// Building the table window as the program starts it, without a screen (offscreen platform):
// the session with its picture sets, controls, menu and dialogs, and its first paint. The
// costs paid once per process (fonts, plugins) fall in the first iteration only; the cold
// start beside a bare window is tools/startup-timing.sh. Wall time: work on other threads
// counts as the player waits for it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <memory>

#include "platform/SoundOutput.h"
#include "platform/SoundPlayer.h"
#include "table/TForm1.h"
#include "table/TrivoSession.h"

namespace {

class SilentOutput final : public trivo::SoundOutput {
  public:
    Result PlayFile(std::uint32_t, const QByteArray&) override { return Result::Started; }
    Result PlayEvent(std::uint32_t, const char*) override { return Result::Started; }
    void Cancel(std::uint32_t) override {}
};

// No options file: the path names one that does not exist, and "save on exit" is off.
QString NoOptionsFile() {
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("Trivo.ini"));
}

std::unique_ptr<trivo::TrivoSession> NewSession() {
    return std::make_unique<trivo::TrivoSession>(
        1, std::make_unique<trivo::SoundPlayer>(std::make_unique<SilentOutput>()), NoOptionsFile());
}

void BM_BuildTableWindow(benchmark::State& state) {
    for (auto _ : state) {
        auto session = NewSession();
        benchmark::DoNotOptimize(session.get());
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildTableWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildAndPaintTableWindow(benchmark::State& state) {
    for (auto _ : state) {
        auto session = NewSession();
        session->Show();
        const QPixmap painted = session->Form().grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildAndPaintTableWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    trivo::PrepareApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
