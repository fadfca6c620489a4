#pragma once
// Internal to the physics layer: turns a collider's shape and its object's transform into
// Box2D fixtures on the body it moves with. When the object turns, scales (a facing flip)
// or moves relative to its body, the fixtures are reshaped in place, so pairs that touch
// stay touching instead of parting and meeting again. A capsule is a box and two circles
// on one record, so it stays one collider for callbacks and queries.
#include "engine/physics/PhysicsRecords.h"

namespace engine::detail {

class ColliderShapes {
public:
    /// Where `collider` lies in the space of a body at `bodyPosition`, turned `bodyDegrees`.
    static FixtureGeometry Compute(const Collider2D& collider, Vec2 bodyPosition, float bodyDegrees);
    static bool Same(const FixtureGeometry& a, const FixtureGeometry& b);
    /// Creates the fixtures of `record` on `body`.
    static void Create(ColliderRecord& record, b2Body& body, const FixtureGeometry& geometry);
    /// Moves the existing fixtures to `geometry` (same kind). The caller refreshes the
    /// body's broad-phase boxes.
    static void Reshape(ColliderRecord& record, const FixtureGeometry& geometry);
};

}  // namespace engine::detail
