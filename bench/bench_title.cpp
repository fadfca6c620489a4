// Start to an interactive title screen (budget 300 ms, the 0.8 s delay of the start control
// aside): a fresh engine drawing offscreen, the game registered, the save opened, the title
// scene built and its first frame drawn (which paints the title background). Also the
// painting of the title background and of one region background alone, the bulk of it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "art/world/RegionArt.h"
#include "art/world/TitleArt.h"
#include "engine/Engine.h"
#include "flow/GameSetup.h"
#include "persistence/Prefs.h"
#include "platform/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

void BM_TitleBackgroundPaint(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(art::TitleArt::Background());
    state.SetLabel("1280 x 720");
}
BENCHMARK(BM_TitleBackgroundPaint)->Unit(benchmark::kMillisecond);

void BM_RegionBackgroundPaint(benchmark::State& state) {
    const int region = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(art::RegionArt::Paint(region));
}
BENCHMARK(BM_RegionBackgroundPaint)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

void BM_StartToTitleScreen(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "quorvale-bench-title-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    for (auto _ : state) {
        engine::EngineOptions options;
        options.mode = engine::EngineMode::Offscreen;
        engine::Engine e(options);
        flow::GameSettings settings;
        settings.dataDir = pattern;
        if (flow::InstallGame(e, settings) != 0) {
            state.SkipWithError("the game did not install");
            break;
        }
        e.Step();
        state.PauseTiming();
        persistence::Prefs::Install(nullptr);
        state.ResumeTiming();
    }
    fs::remove_all(pattern);
}
BENCHMARK(BM_StartToTitleScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
