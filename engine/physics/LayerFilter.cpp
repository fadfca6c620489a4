#include "engine/physics/LayerFilter.h"

#include "engine/physics/PhysicsRecords.h"

namespace engine::detail {

LayerFilter::LayerFilter() { masks_.fill(kAllLayers); }

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const ColliderRecord* ra = RecordOf(a);
    const ColliderRecord* rb = RecordOf(b);
    if (!ra || !rb) return true;
    // The parts of one capsule never touch each other.
    if (ra == rb) return false;
    return Collides(ra->layer, rb->layer);
}

void LayerFilter::Set(int a, int b, bool collide) {
    if (collide) {
        masks_[a] |= LayerBit(b);
        masks_[b] |= LayerBit(a);
    } else {
        masks_[a] &= ~LayerBit(b);
        masks_[b] &= ~LayerBit(a);
    }
}

}  // namespace engine::detail
