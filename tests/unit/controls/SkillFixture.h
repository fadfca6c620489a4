/*
 * Builds a small running game for tests of skills and what they hit. SetUp stacks a map, a
 * character and a SkillManager on the store that SaveTest opens. A test then calls MakeSkill to
 * put templates under an inactive holder, and Spawn to place monsters. Casting makes copies under
 * "Skills", which Copies reads back, while Frames and Run move time on. The manager and its
 * holders must exist before MakeSkill, which looks two of them up by path.
 */
#pragma once
// The real engine loop, physics and store with a character, monsters of the combat test
// kinds and a SkillManager whose templates are made here: a box reach, a hit count, an
// animation of a chosen length and a hit effect. Time runs frame by frame (1/60 s).
#include "../persistence/SaveFixture.h"
#include "ContentPrefab.h"

#include <string>

#include "controls/Effect.h"
#include "controls/EffectSpawner.h"
#include "controls/Skill.h"
#include "controls/SkillManager.h"
#include "engine/Time.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/GameSetup.h"
#include "player/Player.h"
#include "world/Monster.h"
#include "world/MonsterKinds.h"
#include "world/MonsterTemplates.h"
#include "world/Monster_Body.h"
#include "world/Monster_Boss.h"
#include "world/Monster_Move.h"
#include "world/WorldLayers.h"

class SkillTest : public SaveTest {
protected:
    world::MonsterKinds kinds =
        world::MonsterKinds::Load(std::string(QUORVALE_SOURCE_DIR) + "/tests/unit/world_combat/kinds_fixture.json");
    // The engine owns these objects; the pointers are borrowed and nothing here frees them.
    engine::GameObject* map = nullptr;
    engine::GameObject* character = nullptr;
    engine::GameObject* templates = nullptr;
    controls::SkillManager* manager = nullptr;

    // RegisterGame comes before the first prefab and component are made, and the level, HP and MP
    // are in the record before Player is added. The closing Step gives the new components one
    // frame before a test touches them.
    void SetUp() override {
        SaveTest::SetUp();
        flow::RegisterGame(engine);
        persistence::Database& db = Record();
        db.SetLv(30);
        db.SetHp(1000);
        db.SetMp(1000);
        map = engine::GameObject::Create("Map");
        BuildContentPrefab("prefabs/combat.json", map);
        character = engine::GameObject::Create("Player");
        character->SetLayer(world::kLayerPlayer);
        auto* rb = character->AddComponent<engine::Rigidbody2D>();
        // There is no floor to stand on, so without this the character would fall while a test
        // measures its movement.
        rb->SetGravityScale(0.0f);
        character->AddComponent<player::Player>();
        engine::GameObject* holder = engine::GameObject::Create("SkillManager");
        manager = holder->AddComponent<controls::SkillManager>();
        engine::GameObject::Create("Skills", holder);
        engine::GameObject::Create("Effects", holder);
        templates = engine::GameObject::Create("Templates", holder);
        // Keeps the templates themselves from running: they are children of an inactive object,
        // and a copy comes to life once it sits under the active "Skills" or "Effects".
        templates->SetActive(false);
        engine.Step();
    }

    /// Skill `num`'s template: reach `size` (world units, centred on the copy), `hits` per
    /// monster, an animation of `seconds`, and a hit effect of 0.2 s.
    controls::Skill& MakeSkill(int num, engine::Vec2 size, int hits, float seconds) {
        const std::string set = "Test/Skill_" + std::to_string(num);
        engine.animation().Add(
            nlohmann::json{{"name", set}, {"states", {{{"name", "Skill"}, {"length", seconds}, {"loop", false}}}}},
            "test");
        // Added again on each call with the same content, so making several skills does not change
        // the effect's length of 0.2 s.
        engine.animation().Add(nlohmann::json{{"name", "Test/Effect"},
                                              {"states", {{{"name", "Effect"}, {"length", 0.2}, {"loop", false}}}}},
                               "test");
        engine::GameObject* effect = engine::GameObject::Create("Effect_" + std::to_string(num), templates);
        effect->AddComponent<engine::Animator>()->SetController("Test/Effect");
        effect->AddComponent<controls::Effect>();
        engine::GameObject* t = engine::GameObject::Create("Skill_" + std::to_string(num), templates);
        t->SetLayer(world::kLayerSkill);
        t->AddComponent<engine::SpriteRenderer>()->SetSprite("Skill/Test");
        t->AddComponent<engine::Animator>()->SetController(set);
        // A kinematic body with a trigger box reports what it overlaps without being moved by it
        // or pushing monsters away.
        t->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* box = t->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        auto* spawner = t->AddComponent<controls::EffectSpawner>();
        spawner->effect = effect;
        spawner->effectParent = engine::GameObject::Find("SkillManager/Effects");
        auto* skill = t->AddComponent<controls::Skill>();
        skill->getLv = 1;
        skill->skillCount_Insert = hits;
        // The _Insert values are inputs and not what a cast uses. In the panel test this 10 reads
        // as 2 MP at skill level 1 and 5 MP at level 11, so a test should compare with useMp.
        skill->useMp_Insert = 10;
        skill->damage_Insert = 150;
        skill->coolTime = 2.0f;
        // `num` counts from 1 and the array from 0. A `num` of 0 would wrap to a huge index.
        manager->skill[static_cast<std::size_t>(num - 1)] = skill;
        manager->skillParent = engine::GameObject::Find("SkillManager/Skills");
        return *skill;
    }

    /// A live copy of `kind` at `at`, floating, that does not wander (nor attack, for a boss).
    world::Monster& Spawn(const char* kind, engine::Vec2 at) {
        // `kind` has to be a name from the loaded fixture file, as the result is dereferenced to
        // build the template.
        const world::MonsterKind* k = kinds.Find(kind);
        EXPECT_NE(k, nullptr);
        engine::GameObject* templ = world::MonsterTemplates::Build(*k, map);
        engine::GameObject* copy = engine::GameObject::Instantiate(*templ, at, 0.0f, map);
        copy->SetActive(true);
        copy->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        copy->GetComponent<world::Monster_Move>()->SetEnabled(false);
        if (auto* boss = copy->GetComponent<world::Monster_Boss>()) boss->SetEnabled(false);
        return *copy->GetComponent<world::Monster>();
    }

    static world::Monster_Body& BodyOf(world::Monster& m) {
        return *m.gameObject().GetChild(0)->GetComponent<world::Monster_Body>();
    }

    /// The live copies of the skills.
    std::vector<controls::Skill*> Copies() const {
        // A destroyed object can still be listed under its parent until the engine removes it, so
        // those are left out; otherwise a finished skill would count as live.
        std::vector<controls::Skill*> out;
        for (const auto& c : manager->skillParent->children())
            if (!c->destroyPending())
                if (auto* s = c->GetComponent<controls::Skill>()) out.push_back(s);
        return out;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    // Stops on the first frame at or past the end, so it can run up to a frame long. The next call
    // counts from that later time, and the overshoots add up.
    void Run(float seconds) {
        const float end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) engine.Step();
    }
};
