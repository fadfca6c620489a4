#pragma once
// Internal to the physics layer: the Box2D world and the records of the bodies and
// colliders in it. It keeps bodies where their transforms say (teleporting those moved by
// code), puts colliders on the body they belong to (or on a hidden static body of their
// own), reshapes them when their objects turn or scale, steps, writes poses back and hands
// contacts to the tracker.
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerFilter.h"
#include "engine/physics/PhysicsRecords.h"

namespace engine {
class Rigidbody2D;
class Collider2D;
}  // namespace engine

namespace engine::detail {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    b2World& world() { return world_; }
    LayerFilter& filter() { return filter_; }
    ContactTracker& contacts() { return tracker_; }
    std::uint64_t stepCount() const { return steps_; }

    // --- bodies ----------------------------------------------------------------------

    /// Puts `body` into the world where its transform is, with its settings and whatever
    /// velocities or pushes it was given before.
    void AddBody(Rigidbody2D& body);
    /// Takes `body` out. With `quiet`, its colliders' side gets no Exit (its object is
    /// being deactivated). Its colliders look for another body before the next step.
    /// With `silent`, nobody is told (the component is being destroyed).
    void RemoveBody(Rigidbody2D& body, bool quiet, bool silent = false);
    /// Re-applies type, gravity scale, damping, rotation lock and mass.
    void ApplySettings(BodyRecord& record);
    void SetSimulated(BodyRecord& record, bool simulated);
    /// A MovePosition or MoveRotation waits for the next step.
    void RequestMove() { anyMoves_ = true; }

    // --- colliders -------------------------------------------------------------------

    /// Registers `collider`; its shape goes into the world before the next step or query.
    void AddCollider(Collider2D& collider);
    /// Takes `collider` out at once (see RemoveBody for `quiet`).
    void RemoveCollider(Collider2D& collider, bool quiet, bool silent = false);
    /// Takes the collider's shape out (ending its pairs at once, on both sides) and puts it
    /// back before the next step: used when it turns into a trigger or back.
    void Reinsert(ColliderRecord& record);
    /// The nearest body that `collider` belongs to: the first Rigidbody2D in the world on
    /// its object or up its parent chain.
    static Rigidbody2D* NearestBody(const Collider2D& collider);

    // --- stepping --------------------------------------------------------------------

    /// Applies transform changes made by code and places waiting colliders.
    void SyncTransforms();
    void Step(float dt);
    /// Makes every fixture pass the layer filter again (the matrix changed).
    void RefilterAll();

    const std::vector<std::unique_ptr<ColliderRecord>>& colliders() const { return colliders_; }

private:
    void Attach(ColliderRecord& record);
    void Detach(ColliderRecord& record);
    void FollowTransform(ColliderRecord& record);
    /// For a collider on a body: whether its place on the body may have changed since it
    /// was last placed (or it is no longer below the body); `remember` stores the present.
    static bool MovedOnBody(ColliderRecord& record, bool remember = false);
    static bool BelongsElsewhere(const ColliderRecord& record);
    void ApplyMass(BodyRecord& record);
    void AdoptColliders(BodyRecord& record);
    void WakeOverlapping(b2Body& body);
    void SearchNewPairsNextStep();
    static void WakeTouching(b2Body& body);
    void BeginMoves(float dt);
    void EndMoves();
    void WriteBack();

    LayerFilter filter_;
    ContactTracker tracker_{filter_};
    b2World world_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::uint32_t nextColliderId_ = 1;
    std::uint64_t steps_ = 0;
    bool anyPending_ = false;
    bool bodiesSorted_ = true;
    bool anyMoves_ = false;
};

}  // namespace engine::detail
