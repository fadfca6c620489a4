/*
 * Holds a capsule's full size and its long axis, and hands both out unscaled through shape(). The
 * setters mark the shape as changed so the world reads it again.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include "engine/content/ContentReader.h"

namespace engine {

void CapsuleCollider2D::Load(const ContentReader& reader) {
    Collider2D::Load(reader);
    Vec2 size = reader.GetVec2("size", size_);
    if (size.x <= 0.0f || size.y <= 0.0f) reader.Error("size must be positive");
    else size_ = size;
    // Without this key the current direction stays, and so it does for an unknown word.
    if (reader.Has("direction")) {
        std::string d = reader.GetString("direction");
        if (d == "vertical") direction_ = CapsuleDirection2D::Vertical;
        else if (d == "horizontal") direction_ = CapsuleDirection2D::Horizontal;
        else reader.Error("direction must be \"vertical\" or \"horizontal\"");
    }
}

void CapsuleCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    ShapeChanged();
}

ColliderShape CapsuleCollider2D::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.size = size_;
    // The size is not swapped here: x stays the width even for a lying capsule.
    s.vertical = direction_ == CapsuleDirection2D::Vertical;
    return s;
}

}  // namespace engine
