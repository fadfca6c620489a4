#include "world/Portal.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "run/GameManager.h"
#include "world/HuntGround.h"

namespace world {

void Portal::OnTriggerStay2D(engine::Collider2D& other) {
    if (sw || other.gameObject().name() != kBodyName) return;
    auto* traveller = other.gameObject().GetComponentInParent<PortalTraveller>();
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
