#pragma once
// A rectangular collider.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
public:
    /// Reads the common collider fields and "size" [w, h].
    void Load(const ContentReader& reader) override;

    /// Full width and height in world units (before scale).
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

    ColliderShape shape() const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
