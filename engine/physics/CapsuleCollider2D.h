#pragma once
// A pill-shaped collider: a rectangle with rounded ends, upright (vertical) or lying
// (horizontal). It is one collider for callbacks and queries, however it is built.
#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public ComponentOf<CapsuleCollider2D, Collider2D> {
public:
    /// Reads the common collider fields, "size" [w, h] and "direction" ("vertical" or
    /// "horizontal").
    void Load(const ContentReader& reader) override;

    /// Full width and height in world units (before scale), rounded ends included. When
    /// the length along the direction is not more than the thickness it is a circle.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

    ColliderShape shape() const override;

private:
    Vec2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
