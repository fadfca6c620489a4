#pragma once
// The whole game on a real headless engine with a real store in a temporary folder, for the
// boss raid and the golden temple: the title scene (which brings the record and the stage
// panels that outlive every change of map), then "Map" on a village, with the clock driven
// frame by frame (1/60 s each). Journeys run through the real fade and loading scene.
#include <gtest/gtest.h>

#include <string>

#include "SaveOnDisk.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "run/EventMaps.h"
#include "run/GameManager.h"
#include "flow/GameSetup.h"
#include "persistence/Database.h"
#include "persistence/Prefs.h"
#include "player/Player.h"
#include "ui/PanelManager.h"
#include "ui/Timer.h"
#include "world/HuntGround.h"
#include "world/HuntManager.h"
#include "world/Monster.h"
#include "world/raid/BossRaid.h"
#include "world/raid/BossReward.h"
#include "world/raid/BossSpawn.h"
#include "world/raid/GoldenTemple.h"

class RaidTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineOptions{}};
    SaveOnDisk save{"quorvale-raid"};

    void SetUp() override {
        save.Open();
        flow::RegisterGame(engine);
    }

    /// Builds "Map" on map `map` for a character of level `lv` with plenty of HP.
    void EnterMap(int map, int lv) {
        ASSERT_TRUE(engine.scenes().LoadSceneNow("Title"));
        Frames(1);
        persistence::Database* db = persistence::Database::Instance();
        ASSERT_NE(db, nullptr);
        db->map = map;
        db->SetLv(lv);
        db->tutorial = 1;  // a character past its first-time dialogue
        db->review = 1;    // and past the store review prompt, which would stop game time
        ASSERT_TRUE(engine.scenes().LoadSceneNow("Map"));
        Frames(2);
        Heal();
        Run(0.6);  // the fade-in and the first refresh of the panels
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    /// Runs through the fade and the loading scene until map `number` is shown, then a
    /// little more for its fade-in (at most about 7 s of game time).
    bool TravelTo(int number) {
        bool loading = false;
        for (int i = 0; i < 400; ++i) {
            Frames(1);
            if (Scene() == "Loading") loading = true;
            const world::HuntManager* shown = world::HuntManager::Instance();
            if (loading && Scene() == "Map" && shown && shown->huntNum == number) {
                Run(0.6);
                return true;
            }
        }
        return false;
    }
    std::string Scene() { return engine.scenes().active().name(); }
    void Heal() {
        player::Player::Instance()->Recover();
        Record().SetHp(100000);
    }

    /// Presses the shown button named `name` as a player would.
    bool Press(const std::string& name) {
        engine::GameObject* o = engine::GameObject::Find(name);
        auto* button = o ? o->GetComponent<engine::ui::Button>() : nullptr;
        return button && button->Click();
    }
    void Open(const char* panel) {
        ui::PanelManager::Instance()->ClickPanel(panel);
        Run(0.2);
    }

    /// The boss fighting in the arena now, or null.
    world::Monster* Boss() {
        auto* arena = engine::GameObject::FindObjectOfType<world::BossSpawn>();
        return arena && arena->spawned ? arena->spawned->GetComponent<world::Monster>() : nullptr;
    }
    /// Brings the fight's boss down and lets it fade out (1.5 s).
    void Defeat() {
        world::Monster* boss = Boss();
        ASSERT_NE(boss, nullptr);
        boss->hp = 0;
        Run(2.0);
    }
    /// What the store holds under `key` once reopened: what was committed.
    std::int32_t Committed(const std::string& key) {
        save.Reopen();
        return persistence::Prefs::GetInt(key);
    }

    world::BossRaid& Raid() { return *world::BossRaid::Instance(); }
    world::GoldenTemple& Temple() { return *world::GoldenTemple::Instance(); }
    world::BossReward& Reward() { return *world::BossReward::Instance(); }
    ui::Timer& Timer() { return *ui::Timer::Instance(); }
    run::GameManager& Game() { return *run::GameManager::Instance(); }
    persistence::Database& Record() { return *persistence::Database::Instance(); }
    ui::PanelManager& Panels() { return *ui::PanelManager::Instance(); }
};
