#pragma once
// A real headless engine for animation tests, stepped one fixed step (0.02 s) at a time,
// with animation sets added from JSON text.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentReader.h"
#include "engine/render/SpriteRenderer.h"

class AnimTest : public ::testing::Test {
protected:
    explicit AnimTest(engine::EngineOptions options = {}) : engine(std::move(options)) {}

    engine::Engine engine;

    /// Runs `n` frames of exactly one fixed step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.StepFor(0.02);
    }

    /// Adds the set written in `text`; fails the test on any problem in it.
    const engine::AnimationSet* AddSet(const std::string& text) {
        nlohmann::json doc = nlohmann::json::parse(text);
        engine::ContentErrors errors;
        engine::ContentReader reader(doc, "test.json", "", errors);
        auto set = engine::AnimationSet::Read(reader);
        EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors.lines());
        return engine.animation().Add(std::move(set));
    }

    /// An object with an animator playing `controller`, after a sprite renderer when asked.
    engine::Animator* Animated(const std::string& controller, const std::string& name = "Anim", bool withSprite = false) {
        engine::GameObject* o = engine::GameObject::Create(name);
        if (withSprite) o->AddComponent<engine::SpriteRenderer>();
        auto* a = o->AddComponent<engine::Animator>();
        a->SetController(controller);
        return a;
    }

    static engine::SpriteRenderer& Sprite(engine::Animator* a) {
        return *a->gameObject().GetComponent<engine::SpriteRenderer>();
    }
};

/// A set with the states most tests use: "Idle" (1 s, looping, 4 frames), "Attack"
/// (0.5 s, once, 5 frames, back to Idle when played through) and "Run" (0.5 s, looping).
inline const char* kHeroSet = R"({
  "name": "hero",
  "parameters": [ { "name": "run", "type": "bool" },
                  { "name": "speed", "type": "float", "default": 0 },
                  { "name": "jump", "type": "trigger" },
                  { "name": "hurt", "type": "bool" } ],
  "states": [
    { "name": "Idle", "length": 1.0, "loop": true, "frames": ["idle_0", "idle_1", "idle_2", "idle_3"] },
    { "name": "Attack", "length": 0.5, "loop": false, "frames": ["atk_0", "atk_1", "atk_2", "atk_3", "atk_4"] },
    { "name": "Run", "length": 0.5, "loop": true, "frames": ["run_0", "run_1"] },
    { "name": "Fast", "length": 0.5, "loop": true, "frames": ["fast_0"] },
    { "name": "Jump", "length": 0.4, "loop": false, "frames": ["jump_0"] },
    { "name": "Hurt", "length": 0.4, "loop": true, "frames": ["hurt_0"] } ],
  "transitions": [
    { "from": "Any", "to": "Hurt", "conditions": [ { "parameter": "hurt", "is": true } ] },
    { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "run", "is": true } ] },
    { "from": "Run", "to": "Idle", "conditions": [ { "parameter": "run", "is": false } ] },
    { "from": "Run", "to": "Fast", "conditions": [ { "parameter": "speed", "greater": 2 } ] },
    { "from": "Fast", "to": "Run", "conditions": [ { "parameter": "speed", "less": 1 } ] },
    { "from": "Idle", "to": "Jump", "conditions": [ { "parameter": "jump" } ] },
    { "from": "Attack", "to": "Idle", "exitTime": 1.0 },
    { "from": "Jump", "to": "Idle", "exitTime": 1.0, "offset": 0.5 },
    { "from": "Hurt", "to": "Idle", "conditions": [ { "parameter": "hurt", "is": false } ] } ],
  "default": "Idle"
})";
