/*
 * Answers ray, point and shape queries over the Box2D world, and hands stepping, gravity and the
 * layer matrix on to the world behind it. A query first syncs transforms, so that it sees moves
 * made by code, then Box2D offers candidate fixtures to a collector. The collector filters them by
 * layer and trigger and folds the fixtures of one collider into a single record, whose owner
 * becomes the result. Layer numbers are checked here because LayerFilter indexes its arrays with
 * them directly.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::ColliderRecord;
using detail::FromB2;
using detail::RecordOf;
using detail::ToB2;

namespace {
// Longest ray cast, in world units: an "unlimited" ray stops here.
constexpr float kLongestRay = 1.0e6f;
// Half size of the box searched around a point query.
constexpr float kPointSlop = 1.0e-4f;

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

// A fixture a query may report: a collider's, on a layer of the mask, a trigger only if asked.
bool Accept(b2Fixture* fixture, LayerMask mask, bool triggers) {
    const ColliderRecord* r = RecordOf(fixture);
    // Without a record there is no layer to test and no owner to report, so such a fixture is
    // passed over.
    if (!r || (!triggers && fixture->IsSensor())) return false;
    return (mask & LayerBit(r->layer)) != 0;
}

// A ray hit in Box2D units. The fraction runs from 0 at the ray's origin to 1 at its end, so it
// must be multiplied by the ray's length to give a distance.
struct Hit {
    ColliderRecord* record = nullptr;
    b2Vec2 point{0.0f, 0.0f};
    b2Vec2 normal{0.0f, 0.0f};
    float fraction = 0.0f;
};

// Gathers ray hits, either the nearest one alone or one for each collider. Box2D reports fixtures
// in no useful order, so the hits stay unsorted until the caller sorts them.
class RayCollector final : public b2RayCastCallback {
public:
    RayCollector(LayerMask mask, bool triggers, bool all) : mask_(mask), triggers_(triggers), all_(all) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        // The return value steers Box2D: -1 ignores this fixture and leaves the ray as it is.
        if (!Accept(fixture, mask_, triggers_)) return -1.0f;
        Hit hit{RecordOf(fixture), point, normal, fraction};
        if (!all_) {
            if (hits.empty()) hits.push_back(hit);
            else if (fraction < hits[0].fraction) hits[0] = hit;
            // Clips the ray at this hit, so that fixtures farther away need no more testing.
            return fraction;
        }
        // A capsule is three fixtures: keep the nearest hit of each collider.
        for (Hit& h : hits) {
            if (h.record != hit.record) continue;
            if (fraction < h.fraction) h = hit;
            // Returning 1 keeps the ray at full length; clipping it here would lose the colliders
            // behind this one.
            return 1.0f;
        }
        hits.push_back(hit);
        return 1.0f;
    }

    std::vector<Hit> hits;

private:
    LayerMask mask_;
    bool triggers_;
    bool all_;
};

// Colliders that contain a point, or overlap a shape, once each.
class OverlapCollector final : public b2QueryCallback {
public:
    OverlapCollector(LayerMask mask, bool triggers, bool all) : mask_(mask), triggers_(triggers), all_(all) {}

    void SetPoint(b2Vec2 point) { point_ = point; }
    void SetShape(const b2Shape* shape, b2Transform xf) {
        shape_ = shape;
        xf_ = xf;
    }

    // Returning true asks Box2D for the next candidate, false ends the query.
    bool ReportFixture(b2Fixture* fixture) override {
        if (!Accept(fixture, mask_, triggers_)) return true;
        ColliderRecord* r = RecordOf(fixture);
        // Another fixture of the same collider already matched, so the exact test can be skipped.
        if (std::find(found.begin(), found.end(), r) != found.end()) return true;
        // QueryAABB compares bounding boxes only, so a candidate may still miss the point or
        // shape. Child index 0 is the whole shape, as circles and polygons have a single child.
        bool overlaps = shape_
                            ? b2TestOverlap(shape_, 0, fixture->GetShape(), 0, xf_, fixture->GetBody()->GetTransform())
                            : fixture->TestPoint(point_);
        if (!overlaps) return true;
        found.push_back(r);
        // When one result is enough the search stops here, at the first match Box2D happens to
        // offer, not the nearest.
        return all_;
    }

    std::vector<ColliderRecord*> found;

private:
    LayerMask mask_;
    bool triggers_;
    bool all_;
    b2Vec2 point_{0.0f, 0.0f};
    // Borrowed: the shape must outlive the query. Null selects the point test, and then xf_ is not
    // read.
    const b2Shape* shape_ = nullptr;
    b2Transform xf_;
};

b2AABB BoxAround(b2Vec2 p, float half) {
    b2AABB box;
    box.lowerBound = p - b2Vec2(half, half);
    box.upperBound = p + b2Vec2(half, half);
    return box;
}

std::vector<Collider2D*> Owners(const std::vector<ColliderRecord*>& records) {
    std::vector<Collider2D*> out;
    out.reserve(records.size());
    for (ColliderRecord* r : records) out.push_back(r->owner);
    return out;
}
}  // namespace

Physics2D::Physics2D() : world_(std::make_unique<detail::PhysicsWorld>()) {}

// Defined here because destroying the unique_ptr needs the complete PhysicsWorld, which the public
// header only declares.
Physics2D::~Physics2D() = default;

void Physics2D::Step(float dt) { world_->Step(dt); }

void Physics2D::SyncTransforms() { world_->SyncTransforms(); }

std::uint64_t Physics2D::stepCount() const { return world_->stepCount(); }

Vec2 Physics2D::gravity() const { return FromB2(world_->world().GetGravity()); }

void Physics2D::SetGravity(Vec2 gravity) { world_->world().SetGravity(ToB2(gravity)); }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Warning("IgnoreLayerCollision: layers must be 0 to 31, got " + std::to_string(a) + " and " +
                     std::to_string(b));
        return;
    }
    // Nothing to do when the matrix already says so: with ignore true and the layers not
    // colliding, both sides are false. This saves refiltering the whole world.
    if (world_->filter().Collides(a, b) == !ignore) return;
    world_->filter().Set(a, b, !ignore);
    // Box2D does not ask the filter again about existing contacts by itself, so they have to be
    // marked for it.
    world_->RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) const {
    return ValidLayer(a) && ValidLayer(b) && !world_->filter().Collides(a, b);
}

void Physics2D::SetOneWayCollision(int layer, int surface, bool oneWay) {
    if (!ValidLayer(layer) || !ValidLayer(surface)) {
        Log::Warning("SetOneWayCollision: layers must be 0 to 31, got " + std::to_string(layer) + " and " +
                     std::to_string(surface));
        return;
    }
    // No refiltering is needed: ShouldCollide does not look at one-way pairs.
    world_->filter().SetOneWay(layer, surface, oneWay);
}

bool Physics2D::GetOneWayCollision(int layer, int surface) const {
    return ValidLayer(layer) && ValidLayer(surface) && world_->filter().OneWay(layer, surface);
}

LayerMask Physics2D::GetLayerCollisionMask(int layer) const {
    return ValidLayer(layer) ? world_->filter().MaskOf(layer) : 0;
}

bool Physics2D::HitsTriggers(QueryTriggerInteraction triggers) const {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        case QueryTriggerInteraction::UseGlobal: break;
    }
    return queriesHitTriggers_;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask,
                                                QueryTriggerInteraction triggers) {
    world_->SyncTransforms();
    bool hitTriggers = HitsTriggers(triggers);
    Vec2 dir = direction.Normalized();
    // The default infinite distance becomes 1,000,000, which keeps the ray's end point finite; a
    // negative distance gives 0.
    float length = distance >= 0.0f ? std::min(distance, kLongestRay) : 0.0f;  // NaN gives 0 too
    std::vector<RaycastHit2D> out;
    std::vector<ColliderRecord*> inside;
    // A Box2D ray does not hit a circle or polygon that contains its origin, so those colliders
    // are found by a point query and put first, at fraction 0.
    if (queriesStartInColliders_) {
        OverlapCollector at(layerMask, hitTriggers, true);
        at.SetPoint(ToB2(origin));
        world_->world().QueryAABB(&at, BoxAround(ToB2(origin), kPointSlop));
        inside = at.found;
        for (ColliderRecord* r : inside) out.push_back({r->owner, origin, -dir, 0.0f, 0.0f});
    }
    // Comes after the point query, so a ray without length still reports the colliders at its
    // origin. Box2D must not be given a ray of zero length.
    if (length <= 0.0f || dir == Vec2{}) return out;
    RayCollector rays(layerMask, hitTriggers, true);
    world_->world().RayCast(&rays, ToB2(origin), ToB2(origin + dir * length));
    std::sort(rays.hits.begin(), rays.hits.end(), [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
    for (const Hit& h : rays.hits) {
        // A ray starting in one part of a capsule can still hit another part; that collider is
        // already listed.
        if (std::find(inside.begin(), inside.end(), h.record) != inside.end()) continue;
        // With a length of 20 and a fraction of 0.25 the distance is 5.
        out.push_back({h.record->owner, FromB2(h.point), FromB2(h.normal), h.fraction * length, h.fraction});
    }
    return out;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask,
                                QueryTriggerInteraction triggers) {
    world_->SyncTransforms();
    bool hitTriggers = HitsTriggers(triggers);
    Vec2 dir = direction.Normalized();
    float length = distance >= 0.0f ? std::min(distance, kLongestRay) : 0.0f;
    if (queriesStartInColliders_) {
        // One collider is enough here, since nothing can be nearer than fraction 0.
        OverlapCollector at(layerMask, hitTriggers, false);
        at.SetPoint(ToB2(origin));
        world_->world().QueryAABB(&at, BoxAround(ToB2(origin), kPointSlop));
        if (!at.found.empty()) return {at.found[0]->owner, origin, -dir, 0.0f, 0.0f};
    }
    if (length <= 0.0f || dir == Vec2{}) return {};
    RayCollector rays(layerMask, hitTriggers, false);
    world_->world().RayCast(&rays, ToB2(origin), ToB2(origin + dir * length));
    if (rays.hits.empty()) return {};
    const Hit& h = rays.hits[0];
    return {h.record->owner, FromB2(h.point), FromB2(h.normal), h.fraction * length, h.fraction};
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask layerMask, QueryTriggerInteraction triggers) {
    world_->SyncTransforms();
    OverlapCollector query(layerMask, HitsTriggers(triggers), true);
    query.SetPoint(ToB2(point));
    world_->world().QueryAABB(&query, BoxAround(ToB2(point), kPointSlop));
    return Owners(query.found);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask layerMask, QueryTriggerInteraction triggers) {
    world_->SyncTransforms();
    OverlapCollector query(layerMask, HitsTriggers(triggers), false);
    query.SetPoint(ToB2(point));
    world_->world().QueryAABB(&query, BoxAround(ToB2(point), kPointSlop));
    return query.found.empty() ? nullptr : query.found[0]->owner;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask layerMask,
                                                     QueryTriggerInteraction triggers) {
    world_->SyncTransforms();
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform xf(ToB2(center), b2Rot(0.0f));
    OverlapCollector query(layerMask, HitsTriggers(triggers), true);
    query.SetShape(&circle, xf);
    world_->world().QueryAABB(&query, BoxAround(ToB2(center), circle.m_radius + kPointSlop));
    return Owners(query.found);
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask layerMask, QueryTriggerInteraction triggers) {
    // Gathers all matches and returns the first one found, which need not be the nearest to the
    // centre.
    std::vector<Collider2D*> all = OverlapCircleAll(center, radius, layerMask, triggers);
    return all.empty() ? nullptr : all[0];
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask layerMask,
                                                  QueryTriggerInteraction triggers) {
    world_->SyncTransforms();
    b2PolygonShape box;
    // SetAsBox takes half sizes, so a size of 4 by 2 gives 2 and 1. The lower limit keeps a zero
    // or negative size from making a degenerate polygon.
    float hx = std::max(size.x * 0.5f, kPointSlop), hy = std::max(size.y * 0.5f, kPointSlop);
    box.SetAsBox(hx, hy);
    b2Transform xf(ToB2(center), b2Rot(angle * detail::kRadiansPerDegree));
    b2AABB bounds;
    // The search box must enclose the turned shape: a 4 by 2 box at 90 degrees needs bounds about
    // 2 wide and 4 high.
    box.ComputeAABB(&bounds, xf, 0);
    OverlapCollector query(layerMask, HitsTriggers(triggers), true);
    query.SetShape(&box, xf);
    world_->world().QueryAABB(&query, bounds);
    return Owners(query.found);
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask layerMask,
                                  QueryTriggerInteraction triggers) {
    std::vector<Collider2D*> all = OverlapBoxAll(center, size, angle, layerMask, triggers);
    return all.empty() ? nullptr : all[0];
}

}  // namespace engine
