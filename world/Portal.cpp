/*
 * Starts a journey when a body in the trigger area belongs to a traveller that asks to go. sw is
 * the latch: it is up while a journey or a quiet spell runs, and contacts then return at once.
 * Quiet lowers it after a refusal, while a granted journey leaves it up.
 */
#include "world/Portal.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "run/GameManager.h"
#include "world/HuntGround.h"

namespace world {

namespace {
// The latest change to `object` or a parent of it: a component come or gone, a move.
std::uint64_t ChainChanges(const engine::GameObject& object) {
    std::uint64_t latest = 0;
    for (const engine::GameObject* o = &object; o; o = o->parent()) latest = std::max(latest, o->selfChanges());
    return latest;
}
}  // namespace

PortalTraveller* Portal::TravellerOf(const engine::GameObject& body) {
    const std::uint64_t changes = ChainChanges(body);
    // A different body, or a change in its parent chain, makes the stored pointer stale, so both
    // are compared before it is reused. A null result is kept as well.
    if (body_.Get() != &body || bodyChanges_ != changes) {
        traveller_ = body.GetComponentInParent<PortalTraveller>();
        body_ = const_cast<engine::GameObject*>(&body);
        bodyChanges_ = changes;
    }
    return traveller_;
}

void Portal::OnTriggerStay2D(engine::Collider2D& other) {
    if (sw || other.gameObject().name() != kBodyName) return;
    PortalTraveller* traveller = TravellerOf(other.gameObject());
    if (!traveller || !traveller->WantsToTravel()) return;
    HuntGround* ground = gameObject().GetComponentInParent<HuntGround>();
    if (!ground) return;
    const run::GameManager* game = run::GameManager::Instance();
    if (game && game->eventMap != 0) {
        // Busy from here on: the transition is under way and must start once.
        sw = true;
        traveller->Travelling();
        ground->ReCall();
        return;
    }
    sw = ground->Portal(gameObject().name());
    if (sw) {
        traveller->Travelling();
    } else {
        // The refusal has just written false, so sw is raised again before the wait; otherwise the
        // next contact step would ask the ground again.
        sw = true;
        StartCoroutine(Quiet());
    }
}

void Portal::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().name() != kBodyName || !gameObject().activeInHierarchy()) return;
    if (auto* traveller = other.gameObject().GetComponentInParent<PortalTraveller>()) traveller->LeftPortal();
}

engine::Task Portal::Quiet() {
    co_await engine::WaitForSeconds{kRefusedWait};
    sw = false;
}

}  // namespace world
