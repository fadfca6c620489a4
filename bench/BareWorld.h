#pragma once
// For the benchmarks that compare a frame of the engine with bare Box2D doing the same
// physics: a plain copy of the engine's Box2D world at one moment (every body with its
// fixtures, shapes, sensors, mass and collision layer, and the engine's layer matrix), and
// a bare Box2D world rebuilt from it, filtering pairs by the same matrix the way a game
// written straight on Box2D would. Bodies of one layer can be walked to and fro.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"

namespace bench {

/// One fixture of the engine's world, as plain values.
struct FixtureCopy {
    b2PolygonShape polygon;
    b2CircleShape circle;
    bool isCircle = false;
    float density = 0.0f, friction = 0.0f, restitution = 0.0f;
    bool sensor = false;
    int layer = 0;
    /// The collider it belongs to (a capsule has three fixtures that never touch).
    std::uint32_t collider = 0;
};

/// One body of the engine's world, as plain values.
struct BodyCopy {
    b2BodyType type = b2_staticBody;
    b2Vec2 position{};
    float angle = 0.0f;
    b2Vec2 velocity{};
    bool fixedRotation = false, awake = true;
    float gravityScale = 1.0f, linearDamping = 0.0f;
    b2MassData mass{};
    bool walks = false;  ///< a solid fixture on the walking layer: walked in the bare world
    std::vector<FixtureCopy> fixtures;
};

/// The engine's Box2D world at one moment, and its layer matrix.
struct WorldCopy {
    std::vector<BodyCopy> bodies;
    std::array<std::uint32_t, 32> masks{};
    int dynamicBodies = 0, staticBodies = 0, sensors = 0, fixtures = 0;
};

/// Copies every enabled body of `physics` that has fixtures. Bodies with a solid fixture
/// on layer `walkLayer` are marked to walk.
inline WorldCopy CopyWorld(engine::Physics2D& physics, int walkLayer) {
    WorldCopy out;
    for (int layer = 0; layer < 32; ++layer)
        out.masks[static_cast<std::size_t>(layer)] = physics.GetLayerCollisionMask(layer);
    b2World& world = physics.world().world();
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (!b->IsEnabled() || !b->GetFixtureList()) continue;
        BodyCopy body;
        body.type = b->GetType();
        body.position = b->GetPosition();
        body.angle = b->GetAngle();
        body.velocity = b->GetLinearVelocity();
        body.fixedRotation = b->IsFixedRotation();
        body.awake = b->IsAwake();
        body.gravityScale = b->GetGravityScale();
        body.linearDamping = b->GetLinearDamping();
        b->GetMassData(&body.mass);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            FixtureCopy fx;
            if (f->GetType() == b2Shape::e_circle) {
                fx.isCircle = true;
                fx.circle = *static_cast<b2CircleShape*>(f->GetShape());
            } else {
                fx.polygon = *static_cast<b2PolygonShape*>(f->GetShape());
            }
            fx.density = f->GetDensity();
            fx.friction = f->GetFriction();
            fx.restitution = f->GetRestitution();
            fx.sensor = f->IsSensor();
            const engine::detail::ColliderRecord* record = engine::detail::RecordOf(f);
            fx.layer = record ? record->layer : 0;
            fx.collider = record ? record->id : 0;
            if (fx.layer == walkLayer && !fx.sensor) body.walks = true;
            out.sensors += fx.sensor ? 1 : 0;
            ++out.fixtures;
            body.fixtures.push_back(fx);
        }
        (body.type == b2_staticBody ? out.staticBodies : out.dynamicBodies) += 1;
        out.bodies.push_back(std::move(body));
    }
    return out;
}

/// A bare Box2D world holding the bodies of a copy, stepped with the usual 8 velocity and
/// 3 position iterations; contact begins and ends are counted by a listener.
class BareWorld {
public:
    /// `copy` must outlive the world (its fixtures are the pair filter's data).
    explicit BareWorld(const WorldCopy& copy) : filter_(copy) {
        world_.SetContactFilter(&filter_);
        world_.SetContactListener(&listener_);
        for (const BodyCopy& c : copy.bodies) {
            b2BodyDef def;
            def.type = c.type;
            def.position = c.position;
            def.angle = c.angle;
            def.linearVelocity = c.velocity;
            def.fixedRotation = c.fixedRotation;
            def.awake = c.awake;
            def.gravityScale = c.gravityScale;
            def.linearDamping = c.linearDamping;
            b2Body* body = world_.CreateBody(&def);
            for (const FixtureCopy& f : c.fixtures) {
                b2FixtureDef fd;
                fd.shape = f.isCircle ? static_cast<const b2Shape*>(&f.circle) : static_cast<const b2Shape*>(&f.polygon);
                fd.density = f.density;
                fd.friction = f.friction;
                fd.restitution = f.restitution;
                fd.isSensor = f.sensor;
                fd.userData.pointer = reinterpret_cast<uintptr_t>(&f);
                body->CreateFixture(&fd);
            }
            if (c.type == b2_dynamicBody) body->SetMassData(&c.mass);
            if (c.walks) walkers_.push_back(body);
        }
    }

    /// One step of `dt` seconds; the walkers turn round every 50 steps, each in its turn.
    void Step(float dt) {
        ++steps_;
        for (std::size_t i = 0; i < walkers_.size(); ++i) {
            const float dir = ((steps_ / 50 + static_cast<long>(i)) % 2 == 0) ? 1.0f : -1.0f;
            walkers_[i]->SetLinearVelocity({dir * 1.5f, walkers_[i]->GetLinearVelocity().y});
        }
        world_.Step(dt, 8, 3);
    }

    long steps() const { return steps_; }
    long contactEvents() const { return listener_.events; }

private:
    // The engine's layer matrix, and no contact between the parts of one collider.
    class MatrixFilter final : public b2ContactFilter {
    public:
        explicit MatrixFilter(const WorldCopy& copy) : copy_(copy) {}
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
            const auto* fa = reinterpret_cast<const FixtureCopy*>(a->GetUserData().pointer);
            const auto* fb = reinterpret_cast<const FixtureCopy*>(b->GetUserData().pointer);
            if (fa->collider != 0 && fa->collider == fb->collider) return false;
            return (copy_.masks[static_cast<std::size_t>(fa->layer)] & (1u << fb->layer)) != 0;
        }

    private:
        const WorldCopy& copy_;
    };
    class CountingListener final : public b2ContactListener {
    public:
        long events = 0;
        void BeginContact(b2Contact*) override { ++events; }
        void EndContact(b2Contact*) override { ++events; }
    };

    MatrixFilter filter_;
    CountingListener listener_;
    b2World world_{b2Vec2(0.0f, -9.81f)};
    std::vector<b2Body*> walkers_;
    long steps_ = 0;
};

}  // namespace bench
