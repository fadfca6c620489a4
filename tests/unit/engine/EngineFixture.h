#pragma once
// A real headless engine for tests: frames of 1/60 s on the engine's own clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

class EngineTest : public ::testing::Test {
protected:
    // Declared before the engine, so that components still logging while the engine shuts
    // down write into live vectors.
    std::vector<std::string> log;
    std::vector<std::string> otherLog;
    engine::Engine engine{engine::EngineOptions{}};

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
};

/// Records lifecycle calls into a shared log, with its own name in front.
class Recorder : public engine::ComponentOf<Recorder> {
public:
    std::vector<std::string>* log = nullptr;
    std::string id = "r";

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (log) log->push_back(id + "." + what);
    }
};
