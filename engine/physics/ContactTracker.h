#pragma once
// Internal to the physics layer: turns Box2D's fixture contacts into collider pairs and
// delivers the callbacks.
//
// Box2D reports each touching pair of fixtures; a capsule has three and a body may carry
// several colliders, so contacts are counted per collider pair and a pair begins when its
// first fixture contact does and ends with its last. During the world step the tracker only
// records; after it, `Dispatch` delivers Enter (the first step of touching), Stay (every
// later step) and Exit (the step they part) to every enabled component on each side's
// object. Pairs ended outside the step (a collider disabled, an object deactivated, a body
// switched off) get their Exit at once through a removal scope; the side being removed
// with its object gets none. Callbacks may deactivate or destroy anything: every pair is
// looked up again after each callback.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/Object.h"
#include "engine/physics/PhysicsRecords.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class GameObject;
struct Collision2D;
}  // namespace engine

namespace engine::detail {

class LayerFilter;

class ContactTracker final : public b2ContactListener {
public:
    explicit ContactTracker(const LayerFilter& filter) : filter_(filter) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    /// Lets a one-way pair (LayerFilter::SetOneWay) that began touching from the side or
    /// from below pass through while it touches. Such a pair still counts as touching for
    /// the contact callbacks.
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    /// True while the world steps: pairs that end are then reported by Dispatch.
    void SetStepping(bool stepping) { stepping_ = stepping; }
    /// Delivers the callbacks of step number `step`.
    void Dispatch(std::uint64_t step);

    /// Brackets Box2D calls that may end contacts outside the step. Exits are delivered when
    /// the outermost scope closes, after Box2D is done.
    void BeginRemoval() { ++removalDepth_; }
    void EndRemoval();

    /// Ends every pair of `record` before it leaves the world for good (pairs that parted
    /// during the step and still wait for their Exit included).
    void Forget(const ColliderRecord& record);

    bool IsTouching(const ColliderRecord& a, const ColliderRecord& b) const;

    /// Exits waiting for delivery; `DropExitsFrom(mark)` discards those queued since `mark`
    /// (a component going away in its destructor tells nobody).
    std::size_t QueuedExits() const { return removalExits_.size(); }
    void DropExitsFrom(std::size_t mark) {
        if (mark < removalExits_.size()) removalExits_.resize(mark);
    }

private:
    enum class Kind { Enter, Stay, Exit };

    struct Pair {
        ColliderRecord* a = nullptr;  // the one with the lower id
        ColliderRecord* b = nullptr;
        std::uint64_t serial = 0;
        std::vector<b2Contact*> contacts;  // touching fixture contacts
        bool trigger = false;
        bool touching = false;
        bool begunThisStep = false;
        bool entered = false;
        bool announcedA = false;
        bool announcedB = false;
        std::uint64_t enterStep = 0;
        b2Vec2 impactVelocity{0.0f, 0.0f};  // velocity of b minus a when they met
        bool passing = false;               // a one-way pair that met from the side or below
    };
    struct OrderEntry {
        std::uint64_t key;
        std::uint64_t serial;
    };
    // An Exit decided outside the step, waiting for Box2D to finish.
    struct RemovalExit {
        Ref<Collider2D> a, b;
        Ref<Rigidbody2D> bodyA, bodyB;
        bool toA = false, toB = false, trigger = false;
        Vec2 velocity;  // b minus a
    };

    static std::uint64_t KeyOf(const ColliderRecord& a, const ColliderRecord& b);
    Pair* Find(const OrderEntry& entry);
    /// Delivers one side's callbacks of `pair` (found for `entry` just before).
    void DeliverSide(const OrderEntry& entry, Pair& pair, bool sideA, Kind kind);
    static Collision2D MakeCollision(const Pair& pair, bool sideA, Kind kind);
    static RemovalExit MakeExit(const Pair& pair, bool toA, bool toB);
    static void DeliverExit(const RemovalExit& exit, bool sideA);
    void DeliverRemovalExits();
    static b2Vec2 RelativeVelocity(const Pair& pair);

    const LayerFilter& filter_;
    std::unordered_map<std::uint64_t, Pair> pairs_;
    std::vector<OrderEntry> order_;
    std::vector<OrderEntry> scratch_;
    std::vector<RemovalExit> removalExits_;
    std::uint64_t nextSerial_ = 1;
    // Rises whenever a pair is forgotten, so delivery loops know to look their pair up again.
    std::uint64_t erasures_ = 0;
    std::uint64_t sweptAt_ = 0;  // erasures_ when order_ was last cleared of forgotten pairs
    int removalDepth_ = 0;
    bool stepping_ = false;
    bool deliveringRemovals_ = false;
};

}  // namespace engine::detail
