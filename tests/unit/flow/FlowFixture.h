#pragma once
// The whole game on a real headless engine and a real store in a fresh temporary folder,
// its scenes built from content/; the clock is driven frame by frame (1/60 s each).
#include <gtest/gtest.h>

#include <string>

#include "SaveOnDisk.h"

#include "core/SceneLookup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "flow/GameSetup.h"

class FlowTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineOptions{}};
    SaveOnDisk save{"quorvale-flow"};

    void SetUp() override {
        save.Open();
        flow::RegisterGame(engine);
    }

    /// Closes and reopens the store: what remains is exactly what was committed.
    void ReopenStore() { save.Reopen(); }

    void Load(const std::string& scene) { ASSERT_TRUE(engine.scenes().LoadSceneNow(scene)) << scene; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    /// Runs frames until `seconds` of game time have passed.
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    std::string Scene() { return engine.scenes().active().name(); }

    /// Clicks the button on the object named `name` as a player would.
    bool Click(const std::string& name) {
        engine::GameObject* object = core::FindSceneObject(name);
        auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
        return button && button->Click();
    }
};
