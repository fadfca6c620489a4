// Recording and replaying a play: about two minutes of hunting on map 108 (a new character
// walking to and fro and swinging at the slimes and sprouts, the game's real scenes over a
// real save), played headless with frames of 1/60 s and again with frames that last what a
// window's do (1/60 s give or take a millisecond, in whole ticks). Measured: a frame without
// and with the recorder (its cost is the difference), the bytes the record takes per minute
// of play, one checkpoint of the state on that map, and replaying the record (how many times
// faster than it was played), and what starting a record adds to the start of the game with a
// save of 300 items (its starting save in clear, the file, the crash report prepared). The
// replay must be faithful; a bench that found otherwise stops.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/automation/Script.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StateDump.h"
#include "engine/automation/StateHash.h"
#include "engine/replay/Recorder.h"
#include "engine/replay/Recording.h"
#include "engine/replay/Replayer.h"
#include "flow/GameSetup.h"
#include "flow/PlayRecording.h"
#include "flow/ReplayRun.h"
#include "persistence/Prefs.h"
#include "platform/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

const char* kScript = R"(wait 1
tap StartButton
frames 2
tap Toggle_0
frames 2
tap Toggle_1
frames 2
tap AgreeButton
frames 2
tap Boy
frames 2
tap ConfirmButton
frames 2
set record.tutorial 1
wait 2
repeat 40
stick 0 90
wait 0.6
stick off
tap AttackButton
wait 0.6
tap AttackButton
wait 0.6
stick 180 90
wait 0.6
stick off
key Z
wait 0.6
end
)";

class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "quorvale-bench-replay-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct Played {
    double seconds = 0.0;  // of play
    double wall = 0.0;     // taken, in frames only
    std::uint64_t frames = 0;
    std::uint64_t bytes = 0;  // of the record
    fs::path record;
};

// The game on `e` over the save in `dir`, seed 1, in development mode (the script skips the
// first-time dialogue).
void Install(engine::Engine& e, const fs::path& dir, bool record) {
    flow::GameSettings settings;
    settings.dataDir = dir;
    settings.seed = 1;
    settings.development = true;
    settings.record = record;
    if (flow::InstallGame(e, settings) != 0) std::exit(1);
}

std::unique_ptr<engine::ScriptRunner> Script(engine::Engine& e, std::ostream& out) {
    engine::ScriptParse parsed = engine::ParseScript(kScript, "bench", true);
    auto runner = std::make_unique<engine::ScriptRunner>(e, std::move(*parsed.script), out);
    runner->Attach();
    return runner;
}

// Plays the script on a fresh save in `dir`; `window` gives frames a window's lengths.
Played Play(const fs::path& dir, bool record, bool window) {
    Played out;
    engine::Engine e{engine::EngineOptions{}};
    Install(e, dir, record);
    std::ostringstream quiet;
    const auto runner = Script(e, quiet);
    std::mt19937 jitter(7);
    std::uniform_int_distribution<int> ticks(-60, 60);  // about a millisecond
    const auto start = std::chrono::steady_clock::now();
    while (!e.quitRequested()) {
        if (window) e.StepFor(static_cast<double>(1000 + ticks(jitter)) / engine::Clock::kTicksPerSecond);
        else e.Step();
    }
    out.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.seconds = e.clock().unscaledTime;
    out.frames = e.clock().frameCount;
    if (record) {
        out.record = e.Service<engine::Recorder>().file();
        flow::PlayRecording::End(e, "the script ended");
        out.bytes = fs::file_size(out.record);
    }
    persistence::Prefs::Install(nullptr);
    return out;
}

void BM_PlayFrame(benchmark::State& state) {
    const bool record = state.range(0) == 1;
    const bool window = state.range(1) == 1;
    Played last;
    double wall = 0.0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        Scratch scratch;
        last = Play(scratch.path(), record, window);
        wall += last.wall;
        frames += last.frames;
        state.SetIterationTime(last.wall);
    }
    state.counters["us_per_frame"] = 1e6 * wall / static_cast<double>(frames);
    if (record)
        state.counters["record_KB_per_minute"] = static_cast<double>(last.bytes) / 1024.0 / (last.seconds / 60.0);
    state.SetLabel(std::string(record ? "recorded" : "not recorded") + (window ? ", window frames" : ", 1/60 s frames"));
}
BENCHMARK(BM_PlayFrame)->ArgsProduct({{0, 1}, {0, 1}})->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Checkpoint(benchmark::State& state) {
    Scratch scratch;
    engine::Engine e{engine::EngineOptions{}};
    Install(e, scratch.path(), false);
    std::ostringstream quiet;
    const auto runner = Script(e, quiet);
    for (int i = 0; i < 60 * 12; ++i) e.Step();  // on the map, among the monsters
    engine::StateDump& dump = e.Service<engine::StateDump>();
    for (auto _ : state) {
        // What the recorder does at a checkpoint: one build, the hashes, the crash dump's text.
        nlohmann::json built = dump.BuildWithout({engine::StateHash::kSection});
        const engine::StateCheckpoint cp = engine::StateHash::Checkpoint(built, dump.hashExcluded());
        benchmark::DoNotOptimize(cp.hash);
        benchmark::DoNotOptimize(built.dump(2));
    }
    persistence::Prefs::Install(nullptr);
}
BENCHMARK(BM_Checkpoint)->Unit(benchmark::kMicrosecond);

void BM_Replay(benchmark::State& state) {
    const bool window = state.range(0) == 1;
    Scratch made;
    const Played played = Play(made.path(), true, window);
    engine::RecordingRead read = engine::ReadRecording(played.record);
    if (!read.recording) {
        state.SkipWithError(read.error.c_str());
        return;
    }
    double wall = 0.0;
    for (auto _ : state) {
        Scratch scratch;
        std::string error;
        if (!flow::WriteStartingSave(read.recording->header, scratch.path(), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::Engine e{engine::EngineOptions{}};
        Install(e, scratch.path(), false);
        std::ostringstream lines;
        engine::Replayer replayer(e, *read.recording, lines);
        replayer.Attach();
        const auto start = std::chrono::steady_clock::now();
        const engine::Replayer::Outcome outcome = replayer.Run({});
        const double taken = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (outcome != engine::Replayer::Outcome::Faithful) {
            std::fprintf(stderr, "%s", lines.str().c_str());
            std::exit(1);
        }
        wall += taken;
        state.SetIterationTime(taken);
        persistence::Prefs::Install(nullptr);
    }
    state.counters["times_real_time"] = played.seconds * static_cast<double>(state.iterations()) / wall;
    state.counters["play_s"] = played.seconds;
    state.SetLabel(window ? "a window play" : "a headless play");
}
BENCHMARK(BM_Replay)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_StartRecording(benchmark::State& state) {
    Scratch scratch;
    {
        auto opened = platform::PreferenceStore::Open(scratch.path());
        if (!opened.store) {
            state.SkipWithError(opened.message.c_str());
            return;
        }
        opened.store->SetInt("characterslot_0", 1);
        for (int i = 1; i <= 300; ++i)
            opened.store->SetString("0_item_" + std::to_string(i), "0,0,0,0,0,0,1,300,0,0,0,0,0,0,0,");
        opened.store->Save();
    }
    engine::Engine e{engine::EngineOptions{}};
    flow::GameSettings settings;
    settings.dataDir = scratch.path();
    auto opened = platform::PreferenceStore::Open(scratch.path());
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        flow::PlayRecording::Begin(e, settings, scratch.path(), *opened.store);
        state.PauseTiming();
        bytes = e.Service<engine::Recorder>().bytes();
        flow::PlayRecording::End(e, "quit");
        state.ResumeTiming();
    }
    state.counters["header_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StartRecording)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
