// Start to an interactive title screen (budget 300 ms, the 0.8 s delay of the start control
// aside): a fresh engine drawing offscreen, the game registered, the save opened, the title
// scene built and its first frame drawn (which paints the title background). Also the
// painting of the title background and of one region background alone, the bulk of it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <filesystem>
#include <string>

#include "art/world/RegionArt.h"
#include "art/world/TitleArt.h"
#include "engine/Engine.h"
#include "flow/GameSetup.h"
#include "online/FireDatabase.h"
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
        auto e = std::make_unique<engine::Engine>(options);
        flow::GameSettings settings;
        settings.dataDir = pattern;
        if (flow::InstallGame(*e, settings) != 0) {
            state.SkipWithError("the game did not install");
            break;
        }
        e->Step();
        // Closing the game (the save, the services host) is not part of the start.
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    fs::remove_all(pattern);
}
BENCHMARK(BM_StartToTitleScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

// Start to "TOUCH TO START": the game installed on a data folder, its own services host
// started, and frames run back to back until the sign-in chain opens the start control (the
// time measured ends there; closing the game is not part of it). The chain runs while the
// 0.8 s delay of the control runs, so in a window the title is interactive at whichever ends
// last. A first start makes the machine's account (two Argon2id hashes: creating it and
// signing in); a later start takes up its remembered session.
std::optional<double> SecondsToTouchToStart(const fs::path& dir, int& frames) {
    const auto start = std::chrono::steady_clock::now();
    engine::EngineOptions options;
    options.mode = engine::EngineMode::Offscreen;
    engine::Engine e(options);
    flow::GameSettings settings;
    settings.dataDir = dir;
    if (flow::InstallGame(e, settings) != 0) return std::nullopt;
    for (frames = 0; frames < 600; ++frames) {
        const online::FireDatabase* gate = online::FireDatabase::Instance();
        if (gate && gate->gameStart)
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        e.Step();
    }
    return std::nullopt;
}

void BM_StartToTouchToStart(benchmark::State& state) {
    const bool later = state.range(0) == 1;
    std::string pattern = (fs::temp_directory_path() / "quorvale-bench-chain-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const fs::path dir = pattern;
    int frames = 0;
    if (later && !SecondsToTouchToStart(dir, frames)) state.SkipWithError("the chain did not open the start control");
    for (auto _ : state) {
        if (!later) {
            fs::remove_all(dir);
            fs::create_directories(dir);
        }
        const std::optional<double> seconds = SecondsToTouchToStart(dir, frames);
        if (!seconds) {
            state.SkipWithError("the chain did not open the start control");
            break;
        }
        state.SetIterationTime(*seconds);
    }
    state.counters["frames"] = frames;
    state.SetLabel(later ? "later start (remembered session)" : "first start (new account)");
    fs::remove_all(dir);
}
BENCHMARK(BM_StartToTouchToStart)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
