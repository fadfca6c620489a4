#pragma once
// Internal to the physics layer: the 32×32 layer collision matrix, applied to Box2D pairs
// as its contact filter. Every pair of layers makes contact unless told otherwise.
#include <array>

#include <box2d/box2d.h>

#include "engine/physics/PhysicsTypes.h"

namespace engine::detail {

class LayerFilter final : public b2ContactFilter {
public:
    LayerFilter();

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    /// Sets whether layers `a` and `b` (0 to 31, checked by the caller) make contact.
    void Set(int a, int b, bool collide);
    bool Collides(int a, int b) const { return (masks_[a] & LayerBit(b)) != 0; }
    LayerMask MaskOf(int layer) const { return masks_[layer]; }

private:
    std::array<LayerMask, 32> masks_{};
};

}  // namespace engine::detail
