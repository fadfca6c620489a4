/*
 * Links a collider component to the physics world. Enabling adds it there, and disabling or
 * destroying it takes it out. In between, record_ leads to its fixtures, body and world; this code
 * only reads that pointer, and null means not registered. Friction and bounciness go straight to
 * the fixtures, while shape and offset changes only set a flag. Geometry queries first sync
 * transforms, so they see moves made since the last step.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// record_ is left out on purpose and stays null: a copy sharing it would act on the original's
// fixtures and remove them when destroyed.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      offset_(other.offset_),
      friction_(other.friction_),
      bounciness_(other.bounciness_) {}

Collider2D::~Collider2D() {
    if (record_) record_->world->RemoveCollider(*this, true, true);
}

void Collider2D::Load(const ContentReader& reader) {
    isTrigger_ = reader.GetBool("isTrigger", isTrigger_);
    offset_ = reader.GetVec2("offset", offset_);
    float friction = reader.GetFloat("friction", friction_);
    float bounciness = reader.GetFloat("bounciness", bounciness_);
    // The two values stand or fall together: friction 0.2 with bounciness -1 changes neither.
    if (friction < 0.0f || bounciness < 0.0f) reader.Error("friction and bounciness must not be negative");
    else {
        friction_ = friction;
        bounciness_ = bounciness;
    }
}

void Collider2D::OnEnable() { Engine::Current().physics().world().AddCollider(*this); }

void Collider2D::OnDisable() {
    // Still enabled here means the object is being deactivated: its own side hears nothing.
    if (record_) record_->world->RemoveCollider(*this, enabled());
}

void Collider2D::SetIsTrigger(bool trigger) {
    // Setting the same value must not reinsert, since that would end the touching pairs.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // Touching pairs end now and meet again, as the other kind, at the next step.
    if (record_) record_->world->Reinsert(*record_);
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = std::max(friction, 0.0f);
    // A capsule has several fixtures, and each needs the value.
    if (record_)
        for (int i = 0; i < record_->fixtureCount; ++i) record_->fixtures[i]->SetFriction(friction_);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = std::max(bounciness, 0.0f);
    if (record_)
        for (int i = 0; i < record_->fixtureCount; ++i) record_->fixtures[i]->SetRestitution(bounciness_);
}

void Collider2D::ShapeChanged() {
    if (record_) record_->shapeDirty = true;
}

int Collider2D::layer() const { return gameObject().layer(); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The record knows the body in use; without one, the parent chain is searched.
    if (record_ && record_->attached) return record_->attached->owner;
    return detail::PhysicsWorld::NearestBody(*this);
}

Rect Collider2D::bounds() const {
    if (!record_) return {};
    record_->world->SyncTransforms();
    // Asked after the sync, because fixtures[0] below needs a collider that is in the world.
    if (!record_->inWorld()) return {};
    const b2Transform& xf = record_->body()->GetTransform();
    b2AABB box;
    record_->fixtures[0]->GetShape()->ComputeAABB(&box, xf, 0);
    for (int i = 1; i < record_->fixtureCount; ++i) {
        b2AABB part;
        record_->fixtures[i]->GetShape()->ComputeAABB(&part, xf, 0);
        box.Combine(part);
    }
    // Corners (1, 2) and (4, 3) give {1, 2, 3, 1}: lower corner, then width and height.
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!record_) return false;
    record_->world->SyncTransforms();
    for (int i = 0; i < record_->fixtureCount; ++i)
        if (record_->fixtures[i]->TestPoint(detail::ToB2(point))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    if (!record_ || !other.record_ || record_->world != other.record_->world) return false;
    return record_->world->contacts().IsTouching(*record_, *other.record_);
}

}  // namespace engine
