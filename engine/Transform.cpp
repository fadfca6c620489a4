/*
 * Turns local position, rotation and scale into world values and back by recursing up the owner's
 * parents, with nothing cached. Setters that take world values convert them into the parent's
 * space, store the local result and call Touch, which draws a new stamp.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vec2 Rotate(Vec2 v, float degrees) {
    // Unrotated points come back exactly, without the rounding of sine and cosine.
    if (degrees == 0.0f) return v;
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Stamps grow across all transforms, so a re-parented object never repeats an old stamp.
std::uint64_t NextStamp() {
    // Counting starts at 1, the stamp of a fresh transform, so the first value handed out is 2 and
    // differs from the untouched state.
    static std::atomic<std::uint64_t> counter{1};
    return ++counter;
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
    // Scale, then rotate, then move; the inverse undoes them in the opposite order. Local (1, 0)
    // with scale 2, rotation 90 and position (5, 0) becomes about (5, 2) in the parent.
    Vec2 p = Rotate(scaled, localRotation_) + localPosition_;
    const Transform* up = parent();
    return up ? up->TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    const Transform* up = parent();
    Vec2 inParent = up ? up->InverseTransformPoint(world) : world;
    Vec2 v = Rotate(inParent - localPosition_, -localRotation_);
    // A zero scale cannot be undone, so that axis gives 0 instead of a division by zero.
    return {localScale_.x != 0 ? v.x / localScale_.x : 0.0f, localScale_.y != 0 ? v.y / localScale_.y : 0.0f};
}

Vec2 Transform::position() const {
    const Transform* up = parent();
    // The local position is already in the parent's space, so this transform's own rotation and
    // scale must not be applied to it.
    return up ? up->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec2 world) {
    const Transform* up = parent();
    localPosition_ = up ? up->InverseTransformPoint(world) : world;
    Touch();
}

float Transform::rotation() const {
    const Transform* up = parent();
    return up ? up->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float degrees) {
    const Transform* up = parent();
    localRotation_ = up ? degrees - up->rotation() : degrees;
    Touch();
}

Vec2 Transform::lossyScale() const {
    const Transform* up = parent();
    if (!up) return localScale_;
    Vec2 s = up->lossyScale();
    return {s.x * localScale_.x, s.y * localScale_.y};
}

std::uint64_t Transform::ChangeStamp() const {
    // Stamps are unique and only grow, so the newest stamp along the chain changes whenever
    // any transform of the chain is touched (a sum could repeat an earlier total).
    std::uint64_t newest = stamp_;
    for (const GameObject* o = owner_->parent(); o; o = o->parent()) newest = std::max(newest, o->transform().stamp_);
    return newest;
}

void Transform::SetWorldPoseFromPhysics(Vec2 world, float degrees) {
    const Transform* up = parent();
    localPosition_ = up ? up->InverseTransformPoint(world) : world;
    localRotation_ = up ? degrees - up->rotation() : degrees;
}

void Transform::Touch() { stamp_ = NextStamp(); }

}  // namespace engine
