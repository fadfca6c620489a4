#pragma once
// A round collider.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
public:
    /// Reads the common collider fields and "radius".
    void Load(const ContentReader& reader) override;

    /// Radius in world units (before scale; the larger of the x and y scales applies).
    float radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
