// The generated sound: how long each clip takes to render on first use (the title is
// rendered while the title screen starts; a region's theme while its map loads), and how
// much memory all clips take once every one has been played. Reported as counters:
// "bytes" (16-bit samples held by the asset registry) and "rss_growth" (resident memory
// added by rendering everything, in bytes, from /proc/self/status).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "art/sound/CombatSounds.h"
#include "art/sound/EffectSounds.h"
#include "art/sound/SoundAssets.h"
#include "art/sound/ThemeMusic.h"
#include "engine/Engine.h"
#include "engine/assets/AssetRegistry.h"

namespace {

using namespace art;

double ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) * 1024.0;
    return 0.0;
}

void BM_TitleTheme(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(art::ThemeMusic::Title());
}
BENCHMARK(BM_TitleTheme)->Unit(benchmark::kMillisecond);

void BM_RegionTheme(benchmark::State& state) {
    const int region = static_cast<int>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        engine::Sound s = art::ThemeMusic::Region(region);
        bytes = s.samples.size() * sizeof(std::int16_t);
        benchmark::DoNotOptimize(s);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RegionTheme)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

void BM_AllEffects(benchmark::State& state) {
    for (auto _ : state) {
        for (std::string_view name : art::EffectSounds::kNames)
            benchmark::DoNotOptimize(art::EffectSounds::Render(name));
        for (int n = 1; n <= art::CombatSounds::kCount; ++n) {
            benchmark::DoNotOptimize(art::CombatSounds::SkillDamage(n));
            benchmark::DoNotOptimize(art::CombatSounds::MonsterDie(n));
        }
    }
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond);

// Every clip through the asset registry, as a long session that has played everything.
void BM_EveryClipRendered(benchmark::State& state) {
    double bytes = 0.0, growth = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine engine{engine::EngineOptions{}};
        art::RegisterSoundAssets(engine.assets());
        const double before = ResidentBytes();
        state.ResumeTiming();
        bytes = 0.0;
        for (const std::string& name : art::SoundAssets::AllNames())
            bytes += static_cast<double>(engine.assets().GetSound(name).samples.size() * sizeof(std::int16_t));
        state.PauseTiming();
        growth = ResidentBytes() - before;
        state.ResumeTiming();
    }
    state.counters["bytes"] = bytes;
    state.counters["rss_growth"] = growth;
}
BENCHMARK(BM_EveryClipRendered)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
