// One headless frame of the engine with N moving objects (a sprite, a dynamic body with a
// box collider and a walking component each, on one ground), each frame lasting exactly one
// fixed step; against bare Box2D stepping the same bodies once. The gap between the two is
// the engine's own cost per frame: lifecycle calls, transform sync, timed sequences, contact
// delivery and destruction bookkeeping.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr float kStep = 0.02f;

// Walks left and right like a monster and blinks through a timed sequence.
class Walker : public engine::ComponentOf<Walker> {
public:
    int index = 0;
    long steps = 0;
    void Start() override { StartCoroutine(Blink()); }
    void FixedUpdate() override {
        auto* body = GetComponent<engine::Rigidbody2D>();
        float dir = ((++steps / 50 + index) % 2 == 0) ? 1.0f : -1.0f;
        body->SetVelocity({dir * 1.5f, body->velocity().y});
    }
    void Update() override {
        auto* sprite = GetComponent<engine::SpriteRenderer>();
        sprite->flipX = GetComponent<engine::Rigidbody2D>()->velocity().x < 0;
    }
    engine::Task Blink() {
        for (;;) {
            co_await engine::WaitForSeconds{0.5f};
            GetComponent<engine::SpriteRenderer>()->color.a = 0.8f;
            co_await engine::WaitForSeconds{0.1f};
            GetComponent<engine::SpriteRenderer>()->color.a = 1.0f;
        }
    }
};

float X(int i) { return -30.0f + 60.0f * static_cast<float>(i) / 200.0f; }

void BM_EngineFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Engine engine{engine::EngineOptions{}};
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5f});
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({70, 1});
    for (int i = 0; i < n; ++i) {
        engine::GameObject* o = engine::GameObject::Create("Monster");
        o->transform().SetPosition({X(i), 0.5f});
        o->AddComponent<engine::SpriteRenderer>()->SetSprite("Bench/Monster");
        o->AddComponent<engine::Rigidbody2D>()->SetFreezeRotation(true);
        o->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
        o->AddComponent<Walker>()->index = i;
    }
    for (int i = 0; i < 100; ++i) engine.StepFor(kStep);  // settle on the ground
    for (auto _ : state) engine.StepFor(kStep);
    state.SetLabel(std::to_string(n) + " objects, one fixed step a frame");
}

void BM_BareBox2DStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    b2World world({0, -9.81f});
    b2BodyDef groundDef;
    groundDef.position.Set(0, -0.5f);
    b2PolygonShape groundShape;
    groundShape.SetAsBox(35, 0.5f);
    world.CreateBody(&groundDef)->CreateFixture(&groundShape, 0);
    std::vector<b2Body*> bodies;
    for (int i = 0; i < n; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.position.Set(X(i), 0.5f);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.3f, 0.3f);
        body->CreateFixture(&box, 1.0f / 0.36f);
        bodies.push_back(body);
    }
    long step = 0;
    auto tick = [&] {
        ++step;
        for (int i = 0; i < n; ++i) {
            float dir = ((step / 50 + i) % 2 == 0) ? 1.0f : -1.0f;
            bodies[i]->SetLinearVelocity({dir * 1.5f, bodies[i]->GetLinearVelocity().y});
        }
        world.Step(kStep, 8, 3);
    };
    for (int i = 0; i < 100; ++i) tick();
    for (auto _ : state) tick();
    state.SetLabel(std::to_string(n) + " bodies");
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Arg(10)->Arg(40)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DStep)->Arg(10)->Arg(40)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
