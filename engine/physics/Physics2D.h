#pragma once
// 2D physics of the running engine: bodies, colliders, layers and their collision matrix,
// contact callbacks, ray casts and point and area queries, over Box2D (hidden behind this
// interface; gameplay never sees a Box2D type). Reached through
// `engine::Engine::Current().physics()`.
//
// Each fixed step (`Step`): bodies whose transform was moved by code are teleported there,
// colliders follow their objects, the world advances, the bodies' poses are written back
// to their transforms, and the contact callbacks go out to every enabled component on each
// collider's object: Enter on the first step two colliders touch, Stay on every later step
// while they touch, Exit once when they part.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
namespace detail {
class PhysicsWorld;
}

class Physics2D {
public:
    Physics2D();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    /// Advances the simulation by `dt` seconds and delivers contact callbacks.
    void Step(float dt);
    /// Applies transform changes made by code to bodies and colliders now, instead of at the
    /// next step. Queries call it themselves.
    void SyncTransforms();
    /// Number of steps run so far.
    std::uint64_t stepCount() const;

    /// World gravity in world units per second squared; (0, -9.81) by default.
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    // --- the collision matrix ------------------------------------------------------

    /// Stops (or, with `ignore` false, restores) contacts between colliders on layers `a`
    /// and `b` (0 to 31). Pairs already touching part at the next step. Queries are not
    /// affected: they use their own layer masks.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// The layers that `layer` makes contact with.
    LayerMask GetLayerCollisionMask(int layer) const;
    /// Makes colliders on layer `surface` hold those on layer `layer` from above only, like
    /// a floor that can be walked under and stood on. How the two met decides, once for as
    /// long as they touch: a `layer` collider that comes down on the surface (or is put a
    /// little into it from above) stands on it; one that meets it from the side or from
    /// below (walking into the floor's end, standing under it) passes through. Switched on,
    /// it holds for pairs that begin to touch afterwards; switched off (`oneWay` false),
    /// every pair of the two layers is solid from every side again at once. Layers that
    /// ignore each other make no contact either way.
    void SetOneWayCollision(int layer, int surface, bool oneWay = true);
    bool GetOneWayCollision(int layer, int surface) const;

    // --- queries ---------------------------------------------------------------------
    //
    // Queries see trigger colliders only when asked to (`queriesHitTriggers`, off by
    // default, or a per-call QueryTriggerInteraction). They see transform changes made by
    // code before the call.

    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    /// When on (the default), a ray that starts inside a collider hits it at its origin
    /// with fraction 0 and a normal facing back along the ray.
    bool queriesStartInColliders() const { return queriesStartInColliders_; }
    void SetQueriesStartInColliders(bool on) { queriesStartInColliders_ = on; }

    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// The nearest collider on a layer of `layerMask` along the ray from `origin` in
    /// `direction` (any length), within `distance` world units (lengths beyond a million
    /// units count as a million). An empty hit when there is none.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, LayerMask layerMask = kAllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider along the ray, one hit each, nearest first.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                         LayerMask layerMask = kAllLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// A collider that contains `point`, or null.
    Collider2D* OverlapPoint(Vec2 point, LayerMask layerMask = kAllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask layerMask = kAllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// A collider that overlaps the circle (centre and radius in world units), or null.
    Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask layerMask = kAllLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// A collider that overlaps the box (centre, full size, rotation in degrees), or null.
    Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle = 0.0f, LayerMask layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle = 0.0f, LayerMask layerMask = kAllLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// The Box2D side, for the physics components only.
    detail::PhysicsWorld& world() { return *world_; }

private:
    bool HitsTriggers(QueryTriggerInteraction triggers) const;

    std::unique_ptr<detail::PhysicsWorld> world_;
    bool queriesHitTriggers_ = false;
    bool queriesStartInColliders_ = true;
};

}  // namespace engine
