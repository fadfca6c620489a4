#pragma once
// Internal to the physics layer: the 32×32 layer collision matrix, applied to Box2D pairs
// as its contact filter, and the pairs of layers whose contact holds only from above (one
// layer stands on the other and passes through it from below and from the side). Every
// pair of layers makes contact from every side unless told otherwise.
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

    /// Sets whether colliders on `surface` hold colliders on `layer` only from above.
    void SetOneWay(int layer, int surface, bool oneWay);
    bool OneWay(int layer, int surface) const { return (oneWay_[layer] & LayerBit(surface)) != 0; }
    /// True when layers `a` and `b` are a one-way pair, either way round.
    bool IsOneWay(int a, int b) const { return anyOneWay_ && (OneWay(a, b) || OneWay(b, a)); }
    /// For a contact that has just begun: true when it is between a one-way pair and the
    /// standing side met the surface from the side or from below (it then passes through
    /// while they touch); false when it came down on the surface or was put on it.
    bool PassesThrough(b2Contact& contact) const;

private:
    std::array<LayerMask, 32> masks_{};
    std::array<LayerMask, 32> oneWay_{};  // by standing layer: the layers it stands on from above only
    bool anyOneWay_ = false;
};

}  // namespace engine::detail
