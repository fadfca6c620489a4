#include "engine/physics/LayerFilter.h"

#include "engine/physics/PhysicsRecords.h"

namespace engine::detail {

namespace {
// How far up the way out of a one-way contact must point for the surface to count as
// under the standing side (the cosine of 45 degrees from straight up).
constexpr float kFromAbove = 0.7071f;
}  // namespace

LayerFilter::LayerFilter() { masks_.fill(kAllLayers); }

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const ColliderRecord* ra = RecordOf(a);
    const ColliderRecord* rb = RecordOf(b);
    if (!ra || !rb) return true;
    // The parts of one capsule never touch each other.
    if (ra == rb) return false;
    return Collides(ra->layer, rb->layer);
}

void LayerFilter::SetOneWay(int layer, int surface, bool oneWay) {
    if (oneWay) oneWay_[layer] |= LayerBit(surface);
    else oneWay_[layer] &= ~LayerBit(surface);
    anyOneWay_ = false;
    for (LayerMask m : oneWay_) anyOneWay_ = anyOneWay_ || m != 0;
}

bool LayerFilter::PassesThrough(b2Contact& contact) const {
    if (!anyOneWay_) return false;
    const ColliderRecord* ra = RecordOf(contact.GetFixtureA());
    const ColliderRecord* rb = RecordOf(contact.GetFixtureB());
    if (!ra || !rb) return false;
    const bool aStands = OneWay(ra->layer, rb->layer);
    if (!aStands && !OneWay(rb->layer, ra->layer)) return false;
    // The contact's normal points from A to B: the surface is under the standing side when
    // the normal from the surface to it points up. Landing on a floor, or being put a little
    // into it, meets it from above; walking into its end or standing under it meets it from
    // the side or from below, however deep the overlap becomes afterwards.
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    const float up = aStands ? -manifold.normal.y : manifold.normal.y;
    return up < kFromAbove;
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
