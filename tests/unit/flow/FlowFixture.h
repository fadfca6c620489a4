#pragma once
// The whole game on a real headless engine and a real store in a fresh temporary folder,
// its scenes built from content/; the clock is driven frame by frame (1/60 s each).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "flow/GameSetup.h"
#include "flow/SceneLookup.h"
#include "persistence/Prefs.h"
#include "platform/PreferenceStore.h"

class FlowTest : public ::testing::Test {
protected:
    std::filesystem::path dir = MakeDir();
    engine::Engine engine{engine::EngineOptions{}};

    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        OpenStore();
        flow::RegisterGame(engine);
    }
    void TearDown() override {
        persistence::Prefs::Install(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    void OpenStore() {
        auto opened = platform::PreferenceStore::Open(dir);
        ASSERT_EQ(opened.status, platform::StoreOpenStatus::Ok) << opened.message;
        persistence::Prefs::Install(std::move(opened.store));
    }
    /// Closes and reopens the store: what remains is exactly what was committed.
    void ReopenStore() {
        persistence::Prefs::Install(nullptr);
        OpenStore();
    }

    void Load(const std::string& scene) { ASSERT_TRUE(engine.scenes().LoadSceneNow(scene)) << scene; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    /// Runs frames until `seconds` of game time have passed.
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    std::string Scene() { return engine.scenes().active().name(); }

    /// Clicks the button on the object named `name` as a player would.
    bool Click(const std::string& name) {
        engine::GameObject* object = flow::FindSceneObject(name);
        auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
        return button && button->Click();
    }

private:
    static std::filesystem::path MakeDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvale-flow-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return {};
        return pattern;
    }
};
