/*
 * Holds a circle's radius, checked on load, and hands it out unscaled through shape().
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/content/ContentReader.h"

namespace engine {

void CircleCollider2D::Load(const ContentReader& reader) {
    Collider2D::Load(reader);
    float radius = reader.GetFloat("radius", radius_);
    // Zero is refused as well as negatives, and radius_ then keeps its earlier value.
    if (radius <= 0.0f) reader.Error("radius must be positive");
    else radius_ = radius;
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

ColliderShape CircleCollider2D::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.radius = radius_;
    return s;
}

}  // namespace engine
