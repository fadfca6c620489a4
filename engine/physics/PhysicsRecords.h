#pragma once
// Internal to the physics layer (includes Box2D; never included by gameplay code): what
// the world keeps for each body and each collider while they are in it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/Collider2D.h"

namespace engine {
class Rigidbody2D;
class GameObject;
}

namespace engine::detail {

struct ColliderRecord;
class PhysicsWorld;

/// Shape of a collider as placed on its body: everything in the body's space, Box2D units.
struct FixtureGeometry {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    b2Vec2 center{0.0f, 0.0f};
    /// Radians relative to the body.
    float angle = 0.0f;
    /// Box, and the straight part of a capsule: half width and half height.
    b2Vec2 half{0.5f, 0.5f};
    /// Circle, and the rounded ends of a capsule.
    float radius = 0.5f;
    /// Capsule: centres of the two rounded ends.
    b2Vec2 end1{0.0f, 0.0f};
    b2Vec2 end2{0.0f, 0.0f};
};

struct BodyRecord {
    PhysicsWorld* world = nullptr;
    Rigidbody2D* owner = nullptr;
    b2Body* body = nullptr;
    /// Transform change stamp when the body was last put where its transform says, and
    /// the parent then (a change of parent can leave the stamp as it was).
    std::uint64_t stamp = 0;
    const GameObject* parent = nullptr;
    /// Number of ancestors of the body's object; parents write their pose back first.
    int depth = 0;
    std::size_t index = 0;
    std::vector<ColliderRecord*> colliders;

    // A MovePosition / MoveRotation waiting for the next step.
    bool moving = false;
    b2Vec2 moveTarget{0.0f, 0.0f};
    bool turning = false;
    float turnTarget = 0.0f;
    b2Vec2 savedVelocity{0.0f, 0.0f};
    float savedAngularVelocity = 0.0f;
};

struct ColliderRecord {
    PhysicsWorld* world = nullptr;
    Collider2D* owner = nullptr;
    /// Unique for the life of the world, so that pairs never mix up a collider that left
    /// with one that came later.
    std::uint32_t id = 0;
    std::size_t index = 0;
    /// The body it moves with, or null when it sits on a hidden static body of its own.
    BodyRecord* attached = nullptr;
    b2Body* ownBody = nullptr;
    std::array<b2Fixture*, 3> fixtures{};
    int fixtureCount = 0;
    /// Waiting to be put into the world (before the next step or query).
    bool pending = true;
    bool shapeDirty = false;
    /// Being removed together with its object: its own side gets no Exit.
    bool quiet = false;
    std::uint64_t stamp = 0;
    const GameObject* parent = nullptr;
    int layer = 0;
    FixtureGeometry geometry;
    /// On a body: the newest stamp of the transforms from the collider's object up to the
    /// body's object (not included) and the body's world scale, when the shape was last
    /// placed. The body's own pose does not change the shape on it.
    std::uint64_t onBodyStamp = 0;
    Vec2 onBodyScale{0.0f, 0.0f};
    /// The contact hooks any component of the collider's object overrides, as counted at
    /// scene change number `receiverHooksAt` (a pair with no receiver is passed over).
    std::uint32_t receiverHooks = 0;
    std::uint64_t receiverHooksAt = ~std::uint64_t{0};

    b2Body* body() const { return attached ? attached->body : ownBody; }
    bool inWorld() const { return fixtureCount > 0; }
};

/// The record a fixture belongs to.
inline ColliderRecord* RecordOf(b2Fixture* fixture) {
    return reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer);
}

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
constexpr float kDegreesPerRadian = 180.0f / 3.14159265358979f;

}  // namespace engine::detail
