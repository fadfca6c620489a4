#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerFilter.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::detail {
namespace {
Rigidbody2D* BodyOf(const ColliderRecord& r) { return r.attached ? r.attached->owner : nullptr; }

// What `record`'s object could receive; asked again only after the scenes change.
std::uint32_t ReceiverHooks(ColliderRecord& record) {
    GameObject& object = record.owner->gameObject();
    const Scene* scene = object.scene();
    const std::uint64_t changes = scene ? scene->changes() : ~std::uint64_t{0};
    if (scene && record.receiverHooksAt == changes) return record.receiverHooks;
    std::uint32_t hooks = 0;
    for (const auto& c : object.components()) hooks |= c->hooks();
    record.receiverHooks = hooks;
    record.receiverHooksAt = changes;
    return hooks;
}

b2Vec2 VelocityOf(const ColliderRecord& r) {
    b2Body* body = r.body();
    return body ? body->GetLinearVelocity() : b2Vec2{0.0f, 0.0f};
}

// Calls `call` on every enabled component of `object`, stopping early if the object goes
// away or `stillValid` says the pair was ended by a callback.
// Components whose class leaves the `hook` callback empty are passed over (the call would
// do nothing).
template <class Call, class Valid>
void ForEachReceiver(GameObject& object, std::uint32_t hook, Call&& call, Valid&& stillValid) {
    // Only a callback can make the object go away, so it is watched from the first call on.
    std::optional<Ref<GameObject>> alive;
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (!(c->hooks() & hook)) continue;
        if (!stillValid()) return;
        if (!c->isActiveAndEnabled()) continue;
        if (!alive) alive.emplace(&object);
        call(*c);
        if (!*alive) return;
    }
}
}  // namespace

std::uint64_t ContactTracker::KeyOf(const ColliderRecord& a, const ColliderRecord& b) {
    return (static_cast<std::uint64_t>(a.id) << 32) | b.id;
}

ContactTracker::Pair* ContactTracker::Find(const OrderEntry& entry) {
    auto it = pairs_.find(entry.key);
    return it == pairs_.end() || it->second.serial != entry.serial ? nullptr : &it->second;
}

b2Vec2 ContactTracker::RelativeVelocity(const Pair& pair) { return VelocityOf(*pair.b) - VelocityOf(*pair.a); }

void ContactTracker::BeginContact(b2Contact* contact) {
    ColliderRecord* ra = RecordOf(contact->GetFixtureA());
    ColliderRecord* rb = RecordOf(contact->GetFixtureB());
    if (!ra || !rb || ra == rb) return;
    if (ra->id > rb->id) std::swap(ra, rb);
    auto [it, inserted] = pairs_.try_emplace(KeyOf(*ra, *rb));
    Pair& p = it->second;
    if (inserted) {
        p.a = ra;
        p.b = rb;
        p.serial = nextSerial_++;
        p.trigger = ra->owner->isTrigger() || rb->owner->isTrigger();
        order_.push_back({it->first, p.serial});
    }
    p.contacts.push_back(contact);
    // A one-way pair decides how it met once, when it begins to touch, and keeps to that
    // until it parts: a body walking through a floor is not caught by it halfway.
    if (p.contacts.size() == 1) p.passing = filter_.PassesThrough(*contact);
    if (p.contacts.size() == 1 && !p.touching) {
        p.touching = true;
        if (!p.entered) {
            p.begunThisStep = true;
            p.impactVelocity = RelativeVelocity(p);
        }
    }
}

void ContactTracker::PreSolve(b2Contact* contact, const b2Manifold*) {
    ColliderRecord* ra = RecordOf(contact->GetFixtureA());
    ColliderRecord* rb = RecordOf(contact->GetFixtureB());
    if (!ra || !rb || !filter_.IsOneWay(ra->layer, rb->layer)) return;
    if (ra->id > rb->id) std::swap(ra, rb);
    auto it = pairs_.find(KeyOf(*ra, *rb));
    if (it != pairs_.end() && it->second.passing) contact->SetEnabled(false);
}

void ContactTracker::EndContact(b2Contact* contact) {
    ColliderRecord* ra = RecordOf(contact->GetFixtureA());
    ColliderRecord* rb = RecordOf(contact->GetFixtureB());
    if (!ra || !rb || ra == rb) return;
    if (ra->id > rb->id) std::swap(ra, rb);
    auto it = pairs_.find(KeyOf(*ra, *rb));
    if (it == pairs_.end()) return;
    Pair& p = it->second;
    auto c = std::find(p.contacts.begin(), p.contacts.end(), contact);
    if (c != p.contacts.end()) {
        *c = p.contacts.back();
        p.contacts.pop_back();
    }
    if (!p.contacts.empty()) return;
    if (stepping_) {
        // Parted during the step: Dispatch delivers the Exit.
        p.touching = false;
        return;
    }
    // Parted outside the step (removal): the Exit goes out when Box2D is done.
    if (p.entered && (p.announcedA || p.announcedB))
        removalExits_.push_back(MakeExit(p, p.announcedA && !p.a->quiet, p.announcedB && !p.b->quiet));
    pairs_.erase(it);
    ++erasures_;
}

void ContactTracker::Forget(const ColliderRecord& record) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (p.a != &record && p.b != &record) {
            ++it;
            continue;
        }
        if (p.entered && (p.announcedA || p.announcedB))
            removalExits_.push_back(MakeExit(p, p.announcedA && !p.a->quiet, p.announcedB && !p.b->quiet));
        it = pairs_.erase(it);
        ++erasures_;
    }
}

bool ContactTracker::IsTouching(const ColliderRecord& a, const ColliderRecord& b) const {
    const ColliderRecord* ra = &a;
    const ColliderRecord* rb = &b;
    if (ra->id > rb->id) std::swap(ra, rb);
    auto it = pairs_.find(KeyOf(*ra, *rb));
    return it != pairs_.end() && it->second.touching;
}

ContactTracker::RemovalExit ContactTracker::MakeExit(const Pair& p, bool toA, bool toB) {
    RemovalExit x;
    x.a = p.a->owner;
    x.b = p.b->owner;
    x.bodyA = BodyOf(*p.a);
    x.bodyB = BodyOf(*p.b);
    x.toA = toA;
    x.toB = toB;
    x.trigger = p.trigger;
    x.velocity = FromB2(RelativeVelocity(p));
    return x;
}

Collision2D ContactTracker::MakeCollision(const Pair& p, bool sideA, Kind kind) {
    const ColliderRecord* self = sideA ? p.a : p.b;
    const ColliderRecord* other = sideA ? p.b : p.a;
    Collision2D c;
    c.collider = other->owner;
    c.otherCollider = self->owner;
    c.rigidbody = BodyOf(*other);
    c.otherRigidbody = BodyOf(*self);
    b2Vec2 v = kind == Kind::Enter ? p.impactVelocity : RelativeVelocity(p);
    c.relativeVelocity = sideA ? FromB2(v) : FromB2(-v);
    for (b2Contact* contact : p.contacts) {
        if (!contact->IsTouching()) continue;
        b2WorldManifold world;
        contact->GetWorldManifold(&world);
        // Box2D's normal points from its fixture A to B; ours points at the receiver.
        bool selfIsA = RecordOf(contact->GetFixtureA()) == self;
        Vec2 normal = FromB2(selfIsA ? -world.normal : world.normal);
        int n = contact->GetManifold()->pointCount;
        for (int i = 0; i < n && c.contactCount < static_cast<int>(c.contacts.size()); ++i)
            c.contacts[c.contactCount++] = {FromB2(world.points[i]), normal, world.separations[i]};
    }
    return c;
}

void ContactTracker::DeliverSide(const OrderEntry& entry, Pair& pair, bool sideA, Kind kind) {
    Pair* p = &pair;
    const bool trigger = p->trigger;
    const std::uint32_t hook = trigger ? (kind == Kind::Enter ? kHookTriggerEnter : kHookTriggerStay)
                                       : (kind == Kind::Enter ? kHookCollisionEnter : kHookCollisionStay);
    if (!(ReceiverHooks(sideA ? *p->a : *p->b) & hook)) return;
    Collider2D* self = sideA ? p->a->owner : p->b->owner;
    Collider2D* other = sideA ? p->b->owner : p->a->owner;
    // Made at the first receiver: no callback has run yet, so `p` and the contacts are as
    // they are here.
    Collision2D collision;
    bool made = false;
    std::uint64_t erasures = erasures_;
    auto stillValid = [&] { return erasures == erasures_ || Find(entry) != nullptr; };
    ForEachReceiver(
        self->gameObject(), hook,
        [&](Component& c) {
            if (trigger) {
                if (kind == Kind::Enter) c.OnTriggerEnter2D(*other);
                else c.OnTriggerStay2D(*other);
            } else {
                if (!made) {
                    collision = MakeCollision(*p, sideA, kind);
                    made = true;
                }
                if (kind == Kind::Enter) c.OnCollisionEnter2D(collision);
                else c.OnCollisionStay2D(collision);
            }
        },
        stillValid);
}

void ContactTracker::DeliverExit(const RemovalExit& x, bool sideA) {
    Collider2D* self = sideA ? x.a.Get() : x.b.Get();
    Collider2D* other = sideA ? x.b.Get() : x.a.Get();
    if (!self || !other) return;
    Collision2D collision;
    if (!x.trigger) {
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = sideA ? x.bodyB.Get() : x.bodyA.Get();
        collision.otherRigidbody = sideA ? x.bodyA.Get() : x.bodyB.Get();
        collision.relativeVelocity = sideA ? x.velocity : -x.velocity;
    }
    ForEachReceiver(
        self->gameObject(), x.trigger ? kHookTriggerExit : kHookCollisionExit,
        [&](Component& c) {
            if (x.trigger) c.OnTriggerExit2D(*other);
            else c.OnCollisionExit2D(collision);
        },
        [] { return true; });
}

void ContactTracker::EndRemoval() {
    if (--removalDepth_ > 0) return;
    DeliverRemovalExits();
}

void ContactTracker::DeliverRemovalExits() {
    // Callbacks may remove more colliders; their exits join the queue and go out in order.
    if (deliveringRemovals_ || removalDepth_ > 0) return;
    deliveringRemovals_ = true;
    for (std::size_t i = 0; i < removalExits_.size(); ++i) {
        RemovalExit x = removalExits_[i];
        if (x.toA) DeliverExit(x, true);
        if (x.toB) DeliverExit(x, false);
    }
    removalExits_.clear();
    deliveringRemovals_ = false;
}

void ContactTracker::Dispatch(std::uint64_t step) {
    DeliverRemovalExits();
    scratch_.assign(order_.begin(), order_.end());
    for (const OrderEntry& e : scratch_) {
        Pair* p = Find(e);
        if (!p) continue;
        // Map nodes stay put until erased, so a pair needs looking up again only when a
        // callback forgot some pair.
        std::uint64_t seen = erasures_;
        auto still = [&]() -> Pair* {
            if (seen == erasures_) return p;
            seen = erasures_;
            return p = Find(e);
        };
        if (!p->entered) {
            if (!p->touching && !p->begunThisStep) {
                pairs_.erase(e.key);
                ++erasures_;
                continue;
            }
            p->entered = true;
            p->enterStep = step;
            p->announcedA = true;
            DeliverSide(e, *p, true, Kind::Enter);
            if (!still()) continue;
            p->announcedB = true;
            DeliverSide(e, *p, false, Kind::Enter);
            if (!still()) continue;
        } else if (p->touching && p->enterStep != step) {
            DeliverSide(e, *p, true, Kind::Stay);
            if (!still()) continue;
            DeliverSide(e, *p, false, Kind::Stay);
            if (!still()) continue;
        }
        p->begunThisStep = false;
        if (!p->touching) {
            // Forget the pair before its Exit goes out, so no callback can end it twice.
            RemovalExit x = MakeExit(*p, p->announcedA, p->announcedB);
            pairs_.erase(e.key);
            ++erasures_;
            if (x.toA) DeliverExit(x, true);
            if (x.toB) DeliverExit(x, false);
        }
    }
    // Entries of forgotten pairs go; with nothing forgotten since the last sweep there are none.
    if (sweptAt_ != erasures_) {
        order_.erase(std::remove_if(order_.begin(), order_.end(), [&](const OrderEntry& e) { return !Find(e); }),
                     order_.end());
        sweptAt_ = erasures_;
    }
}

}  // namespace engine::detail
