#pragma once
// A real headless engine in a chosen language with the notices, information line and
// status display registered, and the game screen's prefabs built from content/ as the map
// scene builds them. The clock is driven frame by frame (1/60 s each).
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "controls/ControlsSetup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"
#include "player/PlayerSetup.h"
#include "ui/UiSetup.h"

namespace notice_test {

inline engine::EngineOptions Options(engine::SystemLanguage language) {
    engine::EngineOptions o;
    o.language = language;
    return o;
}

/// Registers what the game screen's prefabs use.
inline void RegisterScreen(engine::Engine& e) {
    player::RegisterPlayer(e);
    controls::RegisterControls(e);
    ui::RegisterNotices(e);
}

/// Builds a prefab ("prefabs/panels.json") at the root of the running scene; every problem
/// in the file fails the test.
inline engine::GameObject* BuildPrefab(const std::string& file) {
    engine::ContentErrors errors;
    nlohmann::json doc = engine::ReadJsonFile(engine::SceneLoader::ContentPath(file), errors);
    engine::GameObject* root = nullptr;
    if (!doc.is_null()) {
        engine::ContentReader reader(doc, file, "", errors);
        root = engine::SceneLoader::BuildObject(reader, nullptr, errors);
        reader.ReportUnused();
    }
    for (const std::string& line : errors.lines()) ADD_FAILURE() << line;
    return root;
}

/// Finds an object by name anywhere in the running scenes, hidden ones included.
inline engine::GameObject* FindAny(const std::string& name) {
    engine::GameObject* found = nullptr;
    engine::GameObject::ForEachObject([&](engine::GameObject& o) {
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

}  // namespace notice_test

/// The engine in English (or another language) with the game screen's panels built.
class ScreenTest : public ::testing::Test {
protected:
    explicit ScreenTest(engine::SystemLanguage language = engine::SystemLanguage::English)
        : engine(notice_test::Options(language)) {}

    engine::Engine engine;

    void SetUp() override { notice_test::RegisterScreen(engine); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    /// Runs frames until `seconds` more of game time have passed.
    void Run(double seconds) {
        const double until = engine.clock().time + seconds - 1e-6;
        while (engine.clock().time < until) engine.Step();
    }
    nlohmann::json Dump() { return engine.Service<engine::StateDump>().Build(); }
};
