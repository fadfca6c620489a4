// Every scene of the game loads by name and runs 300 frames without a warning, on a real
// store in a fresh data directory; and two runs with the same seed end in the same state.
#include <gtest/gtest.h>

#include "SaveOnDisk.h"
#include "core/Random.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/automation/StateDump.h"
#include "flow/GameSetup.h"

namespace {

// One game on its own engine and store.
struct Game {
    engine::Engine engine{engine::EngineOptions{}};
    SaveOnDisk save{"quorvale-smoke"};

    explicit Game(std::uint64_t seed) {
        save.Open();
        core::Random::Seed(seed);
        flow::RegisterGame(engine);
    }
};

}  // namespace

TEST(Smoke, EverySceneRunsThreeHundredFramesWithoutWarnings) {
    Game game(7);
    std::vector<std::string> warnings;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Info) warnings.emplace_back(line);
    });
    for (const std::string& name : game.engine.scenes().Names()) {
        warnings.clear();
        ASSERT_TRUE(game.engine.scenes().LoadSceneNow(name)) << name;
        for (int i = 0; i < 300; ++i) game.engine.Step();
        EXPECT_TRUE(warnings.empty()) << name << ": " << warnings.front();
    }
    engine::Log::SetSink(nullptr);
}

TEST(Smoke, SameSeedSameRun) {
    auto run = [](std::uint64_t seed) {
        Game game(seed);
        game.engine.scenes().LoadSceneNow(flow::kFirstScene);
        for (int i = 0; i < 300; ++i) game.engine.Step();
        nlohmann::json state = game.engine.Service<engine::StateDump>().Build();
        return state.dump();
    };
    EXPECT_EQ(run(11), run(11));
}
