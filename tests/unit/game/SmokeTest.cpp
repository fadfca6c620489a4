// Every scene of the game loads by name and runs 300 frames without a warning, on a real
// store in a fresh data directory; and two runs with the same seed end in the same state.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/Random.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/automation/StateDump.h"
#include "flow/GameSetup.h"
#include "persistence/Prefs.h"
#include "platform/PreferenceStore.h"

namespace {

class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() / ("quorvale-smoke-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One game on its own engine and store.
struct Game {
    TempDir dir;
    engine::Engine engine{engine::EngineOptions{}};

    explicit Game(std::uint64_t seed) {
        auto opened = platform::PreferenceStore::Open(dir.path());
        EXPECT_EQ(opened.status, platform::StoreOpenStatus::Ok) << opened.message;
        persistence::Prefs::Install(std::move(opened.store));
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
