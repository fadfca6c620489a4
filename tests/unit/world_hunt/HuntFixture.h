#pragma once
// The whole game on a real headless engine with a real store in a temporary folder; the
// "Map" scene is built from content/ for a character standing on a chosen map, and the
// clock is driven frame by frame (1/60 s each).
#include <gtest/gtest.h>

#include <string>

#include "SaveOnDisk.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "flow/GameSetup.h"
#include "persistence/Database.h"
#include "player/Player.h"
#include "player/Player_Move.h"
#include "run/GameManager.h"
#include "world/HuntGround.h"
#include "world/HuntManager.h"

class HuntTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineOptions{}};
    SaveOnDisk save{"quorvale-hunt"};

    void SetUp() override {
        save.Open();
        flow::RegisterGame(engine);
    }

    /// Builds "Map" for a character of level `lv` whose record names map `map`.
    void EnterMap(int map, int lv = 1) {
        // The record and the music player come with the title scene and survive it.
        ASSERT_TRUE(engine.scenes().LoadSceneNow("Title"));
        Frames(1);
        persistence::Database* db = persistence::Database::Instance();
        ASSERT_NE(db, nullptr);
        db->map = map;
        db->SetLv(lv);
        db->tutorial = 1;  // a character past its first-time dialogue
        db->review = 1;    // and past the store review prompt, which would stop game time
        Reload();
    }
    void Reload() {
        ASSERT_TRUE(engine.scenes().LoadSceneNow("Map"));
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    std::string Scene() { return engine.scenes().active().name(); }

    world::HuntManager& Manager() { return *world::HuntManager::Instance(); }
    world::HuntGround& Shown() { return *Manager().Ground(Manager().huntNum); }
    player::Player_Move& Mover() { return *player::Player_Move::Instance(); }
    run::GameManager& Game() { return *run::GameManager::Instance(); }
    persistence::Database& Record() { return *persistence::Database::Instance(); }
    /// Puts the character at `at`, standing.
    void PlaceCharacter(engine::Vec2 at) {
        Mover().gameObject().transform().SetPosition(at);
        Frames(1);
    }
};
