/*
 * Holds a box's full width and height, checked on load, and hands them out unscaled through
 * shape().
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/content/ContentReader.h"

namespace engine {

void BoxCollider2D::Load(const ContentReader& reader) {
    Collider2D::Load(reader);
    Vec2 size = reader.GetVec2("size", size_);
    // If either side is zero or negative, size_ keeps its earlier value.
    if (size.x <= 0.0f || size.y <= 0.0f) reader.Error("size must be positive");
    else size_ = size;
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider2D::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size_;
    return s;
}

}  // namespace engine
