/*
 * Keeps a Box2D world and the transforms of game objects in agreement, in both directions. Added
 * bodies enter the world at once, while colliders are marked pending and get their shapes in
 * SyncTransforms, when the bodies they may belong to are there. A step syncs transforms, turns
 * requested moves into velocities, simulates, writes poses back and then lets the tracker
 * dispatch. The two vectors own the records and the components point at them, so adding and
 * removing must keep record_, index and the depth order flag in agreement.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::detail {
namespace {
// The solver iterations of mainstream 2D engines.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D clamps a step's travel to 2 units; longer moves jump.
constexpr float kLongestMove = 1.9f;

b2BodyType ToB2Type(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

int DepthOf(const GameObject& object) {
    int depth = 0;
    for (const GameObject* p = object.parent(); p; p = p->parent()) ++depth;
    return depth;
}

// Wakes the dynamic bodies whose shapes' boxes overlap the queried box.
class Waker final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        b2Body* body = fixture->GetBody();
        if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
        return true;
    }
};

// Removes one element by moving the last into its place, so the order of the list is lost. With
// four records, removing index 1 puts record 3 there and sets its index to 1. The removed record
// is destroyed on return.
template <class T>
void SwapPop(std::vector<std::unique_ptr<T>>& list, std::size_t index) {
    std::unique_ptr<T> gone = std::move(list[index]);
    if (index + 1 != list.size()) {
        list[index] = std::move(list.back());
        list[index]->index = index;
    }
    list.pop_back();
}
}  // namespace

// Box2D keeps these as plain pointers. filter_ and tracker_ are declared before world_, so they
// are built before it and destroyed after it.
PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0.0f, -9.81f)) {
    world_.SetContactListener(&tracker_);
    world_.SetContactFilter(&filter_);
}

PhysicsWorld::~PhysicsWorld() {
    world_.SetContactListener(nullptr);
    // Components that outlive the world (none should) must not reach into it.
    for (auto& b : bodies_) b->owner->record_ = nullptr;
    for (auto& c : colliders_) c->owner->record_ = nullptr;
}

// --- bodies --------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    if (rb.record_) return;
    auto owned = std::make_unique<BodyRecord>();
    BodyRecord& r = *owned;
    r.world = this;
    r.owner = &rb;
    const Transform& t = rb.transform();
    const Rigidbody2D::Settings& s = rb.settings_;
    b2BodyDef def;
    def.type = ToB2Type(s.type);
    def.position = ToB2(t.position());
    def.angle = t.rotation() * kRadiansPerDegree;
    def.gravityScale = s.gravityScale;
    def.linearDamping = s.drag;
    def.angularDamping = s.angularDrag;
    def.fixedRotation = s.freezeRotation;
    def.enabled = s.simulated;
    r.body = world_.CreateBody(&def);
    // Remembers the pose just used, so the next SyncTransforms does not take the new body for one
    // moved by code.
    r.stamp = t.ChangeStamp();
    r.parent = rb.gameObject().parent();
    r.depth = DepthOf(rb.gameObject());
    r.index = bodies_.size();
    rb.record_ = &r;
    bodies_.push_back(std::move(owned));
    bodiesSorted_ = false;
    // The mass must be set before the impulse below, since Box2D divides an impulse by it. For a
    // dynamic body of mass 2, a stored velocity of (1, 0) and an impulse of (4, 0) give (3, 0).
    ApplyMass(r);

    Rigidbody2D::Pending& pending = rb.pending_;
    if (pending.velocity) r.body->SetLinearVelocity(ToB2(*pending.velocity));
    if (pending.angularVelocity) r.body->SetAngularVelocity(*pending.angularVelocity * kRadiansPerDegree);
    if (pending.impulse != Vec2{}) r.body->ApplyLinearImpulseToCenter(ToB2(pending.impulse), true);
    if (pending.force != Vec2{}) r.body->ApplyForceToCenter(ToB2(pending.force), true);
    pending = {};
    // Runs last, as NearestBody finds this body only once record_ is set.
    AdoptColliders(r);
}

void PhysicsWorld::AdoptColliders(BodyRecord& r) {
    // Colliders already placed below this body's object (on a farther body, or static)
    // now belong to it. At start-up they are still waiting, so this rarely does anything.
    bool opened = false;
    for (Collider2D* collider : r.owner->gameObject().GetComponentsInChildren<Collider2D>(true)) {
        ColliderRecord* c = collider->record_;
        if (!c || c->pending || c->attached == &r || NearestBody(*collider) != r.owner) continue;
        if (!opened) tracker_.BeginRemoval();
        opened = true;
        Detach(*c);
        anyPending_ = true;
    }
    if (opened) tracker_.EndRemoval();
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb, bool quiet, bool silent) {
    BodyRecord* r = rb.record_;
    if (!r) return;
    // Marks how many exits were queued before, so a silent removal drops just those added since.
    std::size_t mark = tracker_.QueuedExits();
    tracker_.BeginRemoval();
    for (ColliderRecord* c : r->colliders) c->quiet = quiet;
    // Must come before the body goes, because its contact list goes with it. Otherwise a sleeping
    // box that rested on it could stay asleep in mid-air.
    WakeTouching(*r->body);
    world_.DestroyBody(r->body);
    for (ColliderRecord* c : r->colliders) {
        c->fixtures = {};
        c->fixtureCount = 0;
        c->attached = nullptr;
        c->pending = true;
        c->quiet = false;
        anyPending_ = true;
    }
    rb.record_ = nullptr;
    // This destroys the record, so r must not be used from here on. The last body takes its slot,
    // which can break the depth order.
    SwapPop(bodies_, r->index);
    bodiesSorted_ = false;
    if (silent) tracker_.DropExitsFrom(mark);
    tracker_.EndRemoval();
}

void PhysicsWorld::ApplySettings(BodyRecord& r) {
    const Rigidbody2D::Settings& s = r.owner->settings_;
    b2Body* b = r.body;
    b2BodyType type = ToB2Type(s.type);
    if (b->GetType() != type) {
        // Box2D ends the body's contacts when its type changes.
        tracker_.BeginRemoval();
        WakeTouching(*b);
        b->SetType(type);
        tracker_.EndRemoval();
        // Box2D does not update contacts between a static body and a sleeping one, so the dynamic
        // bodies overlapping it are woken.
        if (type == b2_staticBody) WakeOverlapping(*b);
    }
    b->SetGravityScale(s.gravityScale);
    b->SetLinearDamping(s.drag);
    b->SetAngularDamping(s.angularDrag);
    b->SetFixedRotation(s.freezeRotation);
    // Has to follow SetType and SetFixedRotation, because both can make Box2D recompute the mass
    // from the shapes and lose the one that was set.
    ApplyMass(r);
    b->SetAwake(true);
}

void PhysicsWorld::SetSimulated(BodyRecord& r, bool simulated) {
    if (r.body->IsEnabled() == simulated) return;
    tracker_.BeginRemoval();
    if (!simulated) WakeTouching(*r.body);
    r.body->SetEnabled(simulated);
    if (simulated) r.body->SetAwake(true);
    tracker_.EndRemoval();
}

void PhysicsWorld::ApplyMass(BodyRecord& r) {
    b2Body* b = r.body;
    if (b->GetType() != b2_dynamicBody) return;
    // Box2D weighs the shapes (density 1); keep their centre and the shape of their inertia,
    // scaled to the mass the body was given.
    b->ResetMassData();
    b2MassData data;
    b->GetMassData(&data);
    // The floor keeps the value positive, as Box2D would turn a mass of zero into 1.
    float mass = std::max(r.owner->settings_.mass, 1e-4f);
    // Inertia is proportional to mass: shapes weighing 4 with inertia 2, on a body given mass 1,
    // end up with 2 * (1 / 4) = 0.5.
    data.I = data.mass > 0.0f ? data.I * (mass / data.mass) : 0.0f;
    data.mass = mass;
    b->SetMassData(&data);
}

// --- colliders -----------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider2D& collider) {
    if (collider.record_) return;
    auto owned = std::make_unique<ColliderRecord>();
    owned->world = this;
    owned->owner = &collider;
    owned->id = nextColliderId_++;
    owned->index = colliders_.size();
    collider.record_ = owned.get();
    colliders_.push_back(std::move(owned));
    // No shape is made yet, so it does not matter whether the collider or its body is added first.
    anyPending_ = true;
}

void PhysicsWorld::RemoveCollider(Collider2D& collider, bool quiet, bool silent) {
    ColliderRecord* c = collider.record_;
    if (!c) return;
    std::size_t mark = tracker_.QueuedExits();
    tracker_.BeginRemoval();
    c->quiet = quiet;
    if (c->inWorld()) Detach(*c);
    tracker_.Forget(*c);
    collider.record_ = nullptr;
    SwapPop(colliders_, c->index);
    if (silent) tracker_.DropExitsFrom(mark);
    tracker_.EndRemoval();
}

void PhysicsWorld::Reinsert(ColliderRecord& c) {
    if (!c.inWorld()) return;
    tracker_.BeginRemoval();
    Detach(c);
    tracker_.Forget(c);
    anyPending_ = true;
    tracker_.EndRemoval();
}

// A Rigidbody2D without a record is passed over, so while a nearer body is disabled the collider
// goes to the next one up the chain, or to none.
Rigidbody2D* PhysicsWorld::NearestBody(const Collider2D& collider) {
    for (const GameObject* o = &collider.gameObject(); o; o = o->parent())
        for (const auto& component : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(component.get()); rb && rb->record_) return rb;
    return nullptr;
}

void PhysicsWorld::Attach(ColliderRecord& c) {
    c.pending = false;
    c.shapeDirty = false;
    const Transform& t = c.owner->transform();
    c.layer = c.owner->gameObject().layer();
    c.stamp = t.ChangeStamp();
    c.parent = c.owner->gameObject().parent();
    if (Rigidbody2D* rb = NearestBody(*c.owner)) {
        BodyRecord& r = *rb->record_;
        const Transform& bt = rb->transform();
        ColliderShapes::Create(c, *r.body, ColliderShapes::Compute(*c.owner, bt.position(), bt.rotation()));
        c.attached = &r;
        // Called for what it stores, not for its result. It reads c.attached, so that has to be
        // set first.
        MovedOnBody(c, true);
        r.colliders.push_back(&c);
        ApplyMass(r);
        r.body->SetAwake(true);
        return;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(t.position());
    def.angle = t.rotation() * kRadiansPerDegree;
    c.ownBody = world_.CreateBody(&def);
    ColliderShapes::Create(c, *c.ownBody, ColliderShapes::Compute(*c.owner, t.position(), t.rotation()));
    WakeOverlapping(*c.ownBody);
}

// Takes the shape out but keeps the record. It marks the record pending without setting
// anyPending_, so a caller that wants the collider placed again must set that flag, or
// SyncTransforms will not attach it.
void PhysicsWorld::Detach(ColliderRecord& c) {
    if (c.ownBody) {
        WakeTouching(*c.ownBody);
        world_.DestroyBody(c.ownBody);
        c.ownBody = nullptr;
    } else if (c.attached) {
        BodyRecord& r = *c.attached;
        WakeTouching(*r.body);
        for (int i = 0; i < c.fixtureCount; ++i) r.body->DestroyFixture(c.fixtures[i]);
        r.colliders.erase(std::remove(r.colliders.begin(), r.colliders.end(), &c), r.colliders.end());
        c.attached = nullptr;
        ApplyMass(r);
    }
    c.fixtures = {};
    c.fixtureCount = 0;
    c.pending = true;
}

bool PhysicsWorld::BelongsElsewhere(const ColliderRecord& c) {
    // Only worth asking when the collider's transform changed: a re-parented object may now
    // sit under another body (or under none).
    if (!c.attached) return NearestBody(*c.owner) != nullptr;
    const GameObject* bodyObject = &c.attached->owner->gameObject();
    for (const GameObject* o = &c.owner->gameObject(); o; o = o->parent())
        if (o == bodyObject) return false;
    return true;
}

void PhysicsWorld::FollowTransform(ColliderRecord& c) {
    const Transform& t = c.owner->transform();
    c.stamp = t.ChangeStamp();
    c.parent = c.owner->gameObject().parent();
    bool dirty = c.shapeDirty;
    c.shapeDirty = false;
    if (BelongsElsewhere(c)) {
        Detach(c);
        anyPending_ = true;
        return;
    }
    if (c.ownBody) {
        Vec2 position = t.position();
        float degrees = t.rotation();
        FixtureGeometry g = ColliderShapes::Compute(*c.owner, position, degrees);
        bool reshaped = dirty || !ColliderShapes::Same(g, c.geometry);
        if (reshaped) ColliderShapes::Reshape(c, g);
        b2Vec2 p = ToB2(position);
        float angle = degrees * kRadiansPerDegree;
        // A new stamp or parent can leave the pose as it was; then sleeping neighbours stay
        // asleep. A new shape needs SetTransform even in place, to refresh its broad-phase boxes.
        if (reshaped || p != c.ownBody->GetPosition() || angle != c.ownBody->GetAngle()) {
            c.ownBody->SetTransform(p, angle);
            WakeOverlapping(*c.ownBody);
        }
        return;
    }
    BodyRecord& r = *c.attached;
    MovedOnBody(c, true);
    const Transform& bt = r.owner->transform();
    FixtureGeometry g = ColliderShapes::Compute(*c.owner, bt.position(), bt.rotation());
    if (!dirty && ColliderShapes::Same(g, c.geometry)) return;
    ColliderShapes::Reshape(c, g);
    ApplyMass(r);
    // Setting the pose it already has refreshes the broad-phase boxes of the new shape.
    r.body->SetTransform(r.body->GetPosition(), r.body->GetAngle());
    r.body->SetAwake(true);
}

// Takes the newest stamp among the objects from the collider up to, but not including, the body's
// object, so a move of the body itself does not count. With stamps 12 and 9 it remembers 12; if
// the second becomes 15, the result differs and the collider has moved. A collider on the body's
// own object gives 0, which leaves just the scale to compare.
bool PhysicsWorld::MovedOnBody(ColliderRecord& c, bool remember) {
    const GameObject* bodyObject = &c.attached->owner->gameObject();
    std::uint64_t newest = 0;
    const GameObject* o = &c.owner->gameObject();
    for (; o && o != bodyObject; o = o->parent()) newest = std::max(newest, o->transform().OwnStamp());
    if (!o) return true;  // no longer below its body
    const Vec2 scale = bodyObject->transform().lossyScale();
    const bool moved = newest != c.onBodyStamp || scale != c.onBodyScale;
    if (remember) {
        c.onBodyStamp = newest;
        c.onBodyScale = scale;
    }
    return moved;
}

void PhysicsWorld::WakeOverlapping(b2Body& body) {
    // A disabled body has no broad-phase proxies, so its fixtures have no boxes to read.
    if (!body.IsEnabled()) return;
    Waker waker;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) world_.QueryAABB(&waker, f->GetAABB(0));
}

void PhysicsWorld::WakeTouching(b2Body& body) {
    body.SetAwake(true);
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
}

void PhysicsWorld::RefilterAll() {
    for (auto& c : colliders_)
        for (int i = 0; i < c->fixtureCount; ++i) c->fixtures[i]->Refilter();
    SearchNewPairsNextStep();
}

void PhysicsWorld::SearchNewPairsNextStep() {
    // Refiltered fixtures only look for new partners when Box2D's world is told to, which
    // moving any body does; without this, pairs allowed again would meet a step late.
    for (auto& c : colliders_) {
        if (!c->inWorld()) continue;
        // Setting an unchanged pose is enough to raise the world's flag, and one body does it for
        // all, hence the return.
        b2Body* b = c->body();
        b->SetTransform(b->GetPosition(), b->GetAngle());
        return;
    }
}

// --- stepping ------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    // Exits of colliders that change bodies go out after the loops, not in the middle.
    tracker_.BeginRemoval();
    // Bodies whose transforms were moved by code jump there (velocity kept).
    for (auto& r : bodies_) {
        const Transform& t = r->owner->transform();
        std::uint64_t stamp = t.ChangeStamp();
        const GameObject* parent = r->owner->gameObject().parent();
        if (stamp == r->stamp && parent == r->parent) continue;
        r->stamp = stamp;
        r->parent = parent;
        r->body->SetTransform(ToB2(t.position()), t.rotation() * kRadiansPerDegree);
        if (r->body->GetType() == b2_staticBody) WakeOverlapping(*r->body);
        else r->body->SetAwake(true);
        int depth = DepthOf(r->owner->gameObject());
        if (depth != r->depth) {
            r->depth = depth;
            bodiesSorted_ = false;
        }
    }
    for (auto& c : colliders_) {
        if (c->pending) continue;
        // A collider on a body only needs placing again when its place on the body changed;
        // one on its own hidden body follows every change of its transform.
        const bool moved = c->attached ? MovedOnBody(*c) : c->owner->transform().ChangeStamp() != c->stamp;
        if (c->shapeDirty || moved || c->owner->gameObject().parent() != c->parent) FollowTransform(*c);
        int layer = c->owner->gameObject().layer();
        // FollowTransform may just have detached the collider; then it has no fixtures, and Attach
        // picks up the new layer.
        if (layer != c->layer && !c->pending) {
            c->layer = layer;
            for (int i = 0; i < c->fixtureCount; ++i) c->fixtures[i]->Refilter();
            SearchNewPairsNextStep();
        }
    }
    if (anyPending_) {
        anyPending_ = false;
        for (std::size_t i = 0; i < colliders_.size(); ++i)
            if (colliders_[i]->pending) Attach(*colliders_[i]);
    }
    tracker_.EndRemoval();
}

// Both velocities below are divided by dt, so it must be above zero.
void PhysicsWorld::BeginMoves(float dt) {
    for (auto& r : bodies_) {
        if (!r->moving && !r->turning) continue;
        b2Body* b = r->body;
        if (b->GetType() == b2_staticBody) {
            b2Vec2 p = r->moving ? r->moveTarget : b->GetPosition();
            float angle = r->turning ? r->turnTarget : b->GetAngle();
            b->SetTransform(p, angle);
            WakeOverlapping(*b);
            // WriteBack skips static bodies, so the new pose reaches the transform here. The flags
            // are cleared so that EndMoves does not restore velocities that were not saved.
            r->owner->transform().SetWorldPoseFromPhysics(FromB2(p), angle * kDegreesPerRadian);
            r->moving = r->turning = false;
            continue;
        }
        r->savedVelocity = b->GetLinearVelocity();
        r->savedAngularVelocity = b->GetAngularVelocity();
        // Squares are compared: 1.9 squared is 3.61, so a target 3 units away (9) is a jump and
        // one 1.5 units away (2.25) is swept.
        if (r->moving && (r->moveTarget - b->GetPosition()).LengthSquared() > kLongestMove * kLongestMove) {
            // Farther than Box2D lets a body travel in one step: jump there, and hold still
            // for the step.
            b->SetTransform(r->moveTarget, b->GetAngle());
        }
        if (r->moving) {
            // A target 0.1 units away with a dt of 0.02 asks for 5 units per second. After a jump
            // the distance is zero, so no travel is asked for.
            b2Vec2 v = (1.0f / dt) * (r->moveTarget - b->GetPosition());
            // A dynamic body gains a step of gravity before it moves; take it out beforehand.
            if (b->GetType() == b2_dynamicBody) v -= (dt * b->GetGravityScale()) * world_.GetGravity();
            b->SetLinearVelocity(v);
        }
        if (r->turning) b->SetAngularVelocity((r->turnTarget - b->GetAngle()) / dt);
        b->SetAwake(true);
    }
}

// Puts back the velocities from before the move, so that a move leaves no speed behind. What was
// not requested keeps the step's result: a body that was just turned keeps its new linear
// velocity.
void PhysicsWorld::EndMoves() {
    for (auto& r : bodies_) {
        if (r->moving) r->body->SetLinearVelocity(r->savedVelocity);
        if (r->turning) r->body->SetAngularVelocity(r->savedAngularVelocity);
        r->moving = r->turning = false;
    }
    anyMoves_ = false;
}

void PhysicsWorld::WriteBack() {
    if (!bodiesSorted_) {
        // Parents first, so that a child body's world pose is written under its parent's new one.
        std::stable_sort(bodies_.begin(), bodies_.end(),
                         [](const auto& a, const auto& b) { return a->depth < b->depth; });
        // SwapPop finds records by index, so the sort has to renumber them. Sorting moves the
        // owning pointers; the records stay where the components point.
        for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->index = i;
        bodiesSorted_ = true;
    }
    for (auto& r : bodies_) {
        const b2Body* b = r->body;
        // For static and disabled bodies the transform leads, so it is not overwritten.
        if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        r->owner->transform().SetWorldPoseFromPhysics(FromB2(b->GetPosition()), b->GetAngle() * kDegreesPerRadian);
    }
}

void PhysicsWorld::Step(float dt) {
    SyncTransforms();
    if (anyMoves_) BeginMoves(dt);
    tracker_.SetStepping(true);
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    tracker_.SetStepping(false);
    if (anyMoves_) EndMoves();
    WriteBack();
    // Counted before the dispatch, so the first step goes out as number 1. Poses are already
    // written back by then, and whatever the dispatch calls finds the transforms as they are after
    // the step.
    ++steps_;
    tracker_.Dispatch(steps_);
}

}  // namespace engine::detail
