// One physics step of a busy hunting ground: 40 awake dynamic bodies (boxes and capsules
// walking on the ground, half pushed by velocity and half moved by code the way monsters
// walk), 20 static colliders and 20 triggers they pass through. Measured through the
// engine (Physics2D::Step: transform sync, the Box2D step, pose write-back and contact
// callbacks to a component on every body) and with bare Box2D doing the same work; the
// ratio of the two medians is printed at the end (budget: 2 or less).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <unistd.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

// Times one step of the same scene twice, through the engine and with bare Box2D, and prints the
// ratio of the medians. The counts and position functions here feed both benchmark functions, so a
// change to them alters both scenes alike. Each benchmark builds its scene, runs 100 untimed steps
// and then times one step per iteration, with a step counter that also decides which way the
// walkers face. A reporter passed to the benchmark run collects the medians while the table is
// printed, and main reads them afterwards.
constexpr int kDynamic = 40;
constexpr int kStatic = 20;
constexpr int kSensors = 20;
constexpr float kStep = 0.02f;
// At 0.02 s a step this is 0.03 units a step, so a walker aims to cover 1.5 units in the 50 steps
// before it turns.
constexpr float kWalk = 1.5f;

// Where things stand, shared by both versions so they simulate the same scene.
float BodyX(int i) { return -28.0f + 1.4f * static_cast<float>(i); }
// Index 0 is left out by both scenes, because the ground is the first static: 19 ledges from x =
// -27 to 27 and the ground make kStatic.
float StaticX(int i) { return -30.0f + 3.0f * static_cast<float>(i); }
// Zones are 1.5 wide and 2.8 apart, which leaves gaps of 1.3: walkers can leave one and enter it
// again, not merely stay inside.
float SensorX(int i) { return -27.0f + 2.8f * static_cast<float>(i); }
// Picks the way of moving as well as the shape: odd walkers are moved by code, even ones are
// pushed by velocity, 20 of each.
bool IsCapsule(int i) { return i % 2 == 1; }
// Walkers turn round every 50 steps, so they stay awake and keep meeting new triggers.
float Direction(long step, int i) { return ((step / 50 + i) % 2 == 0) ? 1.0f : -1.0f; }

// Counts the callbacks, so that delivering them is part of the measured work.
class Tally : public engine::ComponentOf<Tally> {
public:
    long calls = 0;
    void OnTriggerEnter2D(engine::Collider2D&) override { ++calls; }
    void OnTriggerStay2D(engine::Collider2D&) override { ++calls; }
    void OnTriggerExit2D(engine::Collider2D&) override { ++calls; }
    void OnCollisionEnter2D(const engine::Collision2D&) override { ++calls; }
    void OnCollisionStay2D(const engine::Collision2D&) override { ++calls; }
    void OnCollisionExit2D(const engine::Collision2D&) override { ++calls; }
};

void BM_EnginePhysicsStep(benchmark::State& state) {
    engine::Engine engine{engine::EngineOptions{}};
    using engine::GameObject;
    // Takes full sizes, where Box2D's SetAsBox takes half sizes: {70, 1} here is 35 and 0.5 in the
    // bare scene. Change both together.
    auto addBox = [](GameObject* o, engine::Vec2 size, bool trigger) {
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
    };
    GameObject* ground = GameObject::Create("Ground");
    // One unit high and centred at -0.5, so its top lies at y = 0, the level from which the
    // walkers' starting heights are reckoned.
    ground->transform().SetPosition({0, -0.5f});
    addBox(ground, {70, 1}, false);
    for (int i = 1; i < kStatic; ++i) {
        GameObject* o = GameObject::Create("Ledge");
        // The underside is at 3.75, well above the tallest walker (1.6), so ledges add static
        // colliders without blocking anyone.
        o->transform().SetPosition({StaticX(i), 4.0f});
        addBox(o, {2, 0.5f}, false);
    }
    for (int i = 0; i < kSensors; ++i) {
        GameObject* o = GameObject::Create("Zone");
        o->transform().SetPosition({SensorX(i), 1.0f});
        addBox(o, {1.5f, 2}, true);
    }
    std::vector<GameObject*> walkers;
    std::vector<engine::Rigidbody2D*> bodies;
    std::vector<Tally*> tallies;
    for (int i = 0; i < kDynamic; ++i) {
        GameObject* o = GameObject::Create("Walker");
        // Half of each shape's height (1.6 or 1), so walkers start just touching the ground.
        // Neighbours are 1.4 apart and first walk towards or away from each other, so some pairs
        // soon collide.
        o->transform().SetPosition({BodyX(i), IsCapsule(i) ? 0.8f : 0.5f});
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        rb->SetFreezeRotation(true);
        if (IsCapsule(i)) o->AddComponent<engine::CapsuleCollider2D>()->SetSize({0.6f, 1.6f});
        else addBox(o, {1, 1}, false);
        tallies.push_back(o->AddComponent<Tally>());
        walkers.push_back(o);
        bodies.push_back(rb);
    }
    engine::Physics2D& physics = engine.physics();
    long step = 0;
    auto oneStep = [&] {
        for (int i = 0; i < kDynamic; ++i) {
            float v = kWalk * Direction(step, i);
            if (IsCapsule(i)) {
                engine::Transform& t = walkers[i]->transform();
                // Writes the transform and not the body, so the physics step has to carry the new
                // position over to Box2D; that sync is part of the cost measured.
                t.SetPosition(t.position() + engine::Vec2{v * kStep, 0});
            } else {
                // Replaces only the sideways speed. The vertical one is kept, so gravity and the
                // ground still decide it.
                bodies[i]->SetVelocity({v, bodies[i]->velocity().y});
            }
        }
        physics.Step(kStep);
        ++step;
    };
    for (int i = 0; i < 100; ++i) oneStep();  // settle on the ground first
    for (auto _ : state) oneStep();
    long calls = 0;
    for (Tally* t : tallies) calls += t->calls;
    // Both numbers include the 100 settling steps, so the average is consistent but covers more
    // than the timed part.
    state.counters["callbacks/step"] = static_cast<double>(calls) / static_cast<double>(step);
}

// Counts begin and end events only, for pairs of fixtures. A bare capsule has three fixtures and
// can raise several events where it meets one zone, so this counter is not directly comparable
// with the engine's callbacks per step.
class CountingListener final : public b2ContactListener {
public:
    long events = 0;
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
};

void BM_BareBox2DStep(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, -9.81f));
    CountingListener listener;
    world.SetContactListener(&listener);
    auto staticBox = [&](b2Vec2 at, float hx, float hy, bool sensor) {
        b2BodyDef def;
        def.position = at;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(hx, hy);
        b2FixtureDef f;
        f.shape = &shape;
        f.isSensor = sensor;
        f.friction = 0.4f;
        // Box2D clones the shape, so the local one may go out of scope. The body stays static
        // because that is the definition's default type.
        body->CreateFixture(&f);
    };
    staticBox({0, -0.5f}, 35, 0.5f, false);
    for (int i = 1; i < kStatic; ++i) staticBox({StaticX(i), 4.0f}, 1, 0.25f, false);
    for (int i = 0; i < kSensors; ++i) staticBox({SensorX(i), 1.0f}, 0.75f, 1, true);
    std::vector<b2Body*> bodies;
    for (int i = 0; i < kDynamic; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {BodyX(i), IsCapsule(i) ? 0.8f : 0.5f};
        def.fixedRotation = true;
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef f;
        f.density = 1.0f;
        f.friction = 0.4f;
        if (IsCapsule(i)) {
            // The capsule is put together from a 0.6 x 1 box and two circles of radius 0.3 at y =
            // 0.5 and -0.5, which gives the engine capsule's 0.6 x 1.6 outline.
            b2PolygonShape box;
            box.SetAsBox(0.3f, 0.5f);
            f.shape = &box;
            body->CreateFixture(&f);
            for (float y : {0.5f, -0.5f}) {
                b2CircleShape end;
                end.m_p = {0, y};
                end.m_radius = 0.3f;
                f.shape = &end;
                body->CreateFixture(&f);
            }
        } else {
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            f.shape = &box;
            body->CreateFixture(&f);
        }
        b2MassData mass;
        body->GetMassData(&mass);
        // Must come before the mass is overwritten, since it divides by the old one. A capsule's
        // fixtures add up to about 1.17 at density 1; every walker ends with mass 1.
        mass.I *= 1.0f / mass.mass;
        mass.mass = 1.0f;
        body->SetMassData(&mass);
        bodies.push_back(body);
    }
    long step = 0;
    auto oneStep = [&] {
        for (int i = 0; i < kDynamic; ++i) {
            b2Body* b = bodies[static_cast<std::size_t>(i)];
            float v = kWalk * Direction(step, i);
            if (IsCapsule(i)) {
                b->SetTransform(b->GetPosition() + b2Vec2(v * kStep, 0), b->GetAngle());
                // SetTransform does not wake a body, and a sleeping walker would make the step
                // cheaper than the engine's.
                b->SetAwake(true);
            } else {
                b->SetLinearVelocity({v, b->GetLinearVelocity().y});
            }
        }
        world.Step(kStep, 8, 3);
        ++step;
    };
    // 100 steps are two full turning periods, so timing starts with the walkers facing as they did
    // at step 0.
    for (int i = 0; i < 100; ++i) oneStep();
    for (auto _ : state) oneStep();
    state.counters["contact events/step"] = static_cast<double>(listener.events) / static_cast<double>(step);
    benchmark::DoNotOptimize(listener.events);
}

BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EnginePhysicsStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Remembers each benchmark's median so that the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that logs and files stay plain text.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    // Keeps one time per benchmark function: a median replaces whatever is stored, while a plain
    // run is stored only if the name is still new. The base class then prints the table as usual.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration && !medians.count(r.run_name.function_name))
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ours = reporter.medians.find("BM_EnginePhysicsStep");
    auto bare = reporter.medians.find("BM_BareBox2DStep");
    // A filter on the command line can leave either benchmark out, and then no ratio is printed.
    // Both times are in microseconds, so 30 against 20 prints 1.50.
    if (ours != reporter.medians.end() && bare != reporter.medians.end() && bare->second > 0.0)
        std::printf("engine step / bare Box2D step = %.2f (budget 2.00)\n", ours->second / bare->second);
    benchmark::Shutdown();
    return 0;
}
