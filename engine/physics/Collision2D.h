#pragma once
// What a solid contact callback receives. Seen from the receiving side: `collider` is the
// other party's collider and `otherCollider` is the receiver's own, as in mainstream engines.
#include <array>

#include "engine/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

/// One point of a solid contact, in world units.
struct ContactPoint2D {
    Vec2 point;
    /// Unit normal pointing from the other collider towards the receiver's own collider
    /// (the direction the receiver is pushed).
    Vec2 normal;
    /// Negative when the shapes overlap, in world units.
    float separation = 0.0f;
};

struct Collision2D {
    /// The other party's collider (the one that touched the receiver).
    Collider2D* collider = nullptr;
    /// The receiver's own collider.
    Collider2D* otherCollider = nullptr;
    /// The other party's body, null for a collider without one (static).
    Rigidbody2D* rigidbody = nullptr;
    /// The receiver's own body, null for a collider without one.
    Rigidbody2D* otherRigidbody = nullptr;
    /// Velocity of the other party minus the receiver's, in world units per second. On enter
    /// it is measured just before the impact is resolved.
    Vec2 relativeVelocity;
    /// Contact points (none on exit).
    std::array<ContactPoint2D, 8> contacts{};
    int contactCount = 0;

    /// The other party's object.
    GameObject& gameObject() const;
    Transform& transform() const;
};

}  // namespace engine
