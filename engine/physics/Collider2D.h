#pragma once
// Base of the collider components: a shape on its object that touches other colliders,
// solid or as a trigger. It belongs to the nearest enabled Rigidbody2D on its object or
// up its parent chain and moves with that body; with none it is a static collider that
// follows its object's transform. Its layer is its object's layer. Scale of the object and
// its parents sizes the shape; a negative x scale mirrors its offset (facing left).
//
// Disabling the component or deactivating its object removes the shape at once: pairs
// that were touching get their Exit immediately (the deactivated side gets none).
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Rigidbody2D;
namespace detail {
struct ColliderRecord;
class PhysicsWorld;
}  // namespace detail

/// Geometry of a collider in its own space, before scale.
struct ColliderShape {
    enum class Kind { Box, Circle, Capsule };
    Kind kind = Kind::Box;
    /// Box and capsule: full width and height, in world units.
    Vec2 size{1.0f, 1.0f};
    /// Circle: radius in world units.
    float radius = 0.5f;
    /// Capsule: rounded ends at the top and bottom (true) or left and right (false).
    bool vertical = true;
};

class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    /// Reads "isTrigger", "offset" [x, y], "friction" and "bounciness"; the derived
    /// colliders read their shape.
    void Load(const ContentReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;

    /// A trigger reports overlaps (OnTrigger...) and pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Centre of the shape in the object's space, in world units before scale.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    /// Sliding friction (0 = ice); 0.4 by default.
    float friction() const { return friction_; }
    void SetFriction(float friction);
    /// Restitution (0 = no bounce, 1 = full bounce).
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    /// The object's physics layer, 0 to 31.
    int layer() const;
    /// The body this collider moves with, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    /// World-space bounding box of the shape while it is in the world (else empty).
    Rect bounds() const;
    /// Whether `point` (world units) lies inside the shape.
    bool OverlapPoint(Vec2 point) const;
    /// Whether this collider touches `other` right now (as of the last step).
    bool IsTouching(const Collider2D& other) const;

    /// The shape in the collider's own space.
    virtual ColliderShape shape() const = 0;

protected:
    /// Derived setters call this when the shape changed; the world picks it up before the
    /// next step or query.
    void ShapeChanged();

private:
    friend class detail::PhysicsWorld;

    bool isTrigger_ = false;
    Vec2 offset_{};
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    detail::ColliderRecord* record_ = nullptr;
};

}  // namespace engine
