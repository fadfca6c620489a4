#pragma once
// The result of a ray cast: empty (`collider` null) when nothing was hit.
#include "engine/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    /// The collider hit, null when the ray hit nothing.
    Collider2D* collider = nullptr;
    /// World point where the ray entered the collider.
    Vec2 point;
    /// Surface normal at `point` (facing the ray's origin).
    Vec2 normal;
    /// Distance from the origin to `point`, in world units.
    float distance = 0.0f;
    /// `distance` as a fraction of the cast length.
    float fraction = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
    /// Body the hit collider is attached to, or null.
    Rigidbody2D* rigidbody() const;
};

}  // namespace engine
