/*
 * Handles one contact from start to end: it finds the monster through the body's parent and the
 * character through its own, turns and pushes the monster, deals the damage, then adds the pause,
 * sound and spark. The side computed at the start steers the turn, the push and the spark. The
 * pause length depends on the kind of hit, so it is chosen after the damage call.
 */
#include "player/Weapon_Collider.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "player/Player.h"
#include "player/Player_Move.h"
#include "ui/Sfx.h"
#include "world/GameAssets.h"
#include "world/Monster.h"
#include "world/Monster_Body.h"
#include "world/WorldLayers.h"

namespace player {

void Weapon_Collider::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& bodyObject = other.gameObject();
    if (bodyObject.layer() != world::kLayerMonsterBody) return;
    auto* body = bodyObject.GetComponent<world::Monster_Body>();
    engine::GameObject* monster = bodyObject.parent();
    engine::GameObject* character = gameObject().parent();
    if (!body || !monster || !character) return;

    const float s = character->transform().position().x < monster->transform().position().x ? 1.0f : -1.0f;
    engine::Transform& tr = monster->transform();
    const engine::Vec2 scale = tr.localScale();
    // The absolute width makes the facing depend on s alone; a plain product would flip the
    // monster on every second hit from the same side.
    tr.SetLocalScale({-s * std::fabs(scale.x), scale.y});
    const world::Monster* m = body->monster();
    if (!(m && m->IsBoss())) {
        if (auto* rb = monster->GetComponent<engine::Rigidbody2D>()) {
            // Clearing the velocity first keeps earlier motion out of the push. With the character
            // at x 2 and the monster at 5, s is 1 and the impulse is 2 to the right.
            rb->SetVelocity({0.0f, 0.0f});
            rb->AddForce({kPush * s, 0.0f}, engine::ForceMode2D::Impulse);
        }
    }
    body->skillDamage = 100;
    const Player* hitter = Player::Instance();
    body->Damage(hitter ? hitter->Hitter() : world::HitterStats{});
    if (Player_Move* mover = Player_Move::Instance()) ++mover->hits;
    const double pause = body->lastHit == world::PopupKind::Deadly ? kDeadlyPause
                         : body->lastHit == world::PopupKind::Crit ? kCritPause
                                                                   : kHitPause;
    engine::Engine::Current().timeStops().HoldFor(kPauseReason, pause);
    if (ui::Sfx* sfx = ui::Sfx::Instance()) sfx->PlayAttack();
    Spark(bodyObject.transform().position(), s);
}

void Weapon_Collider::Spark(engine::Vec2 at, float side) {
    const world::GameAssets* assets = world::GameAssets::Instance();
    if (engine::GameObject* emitter = assets ? assets->hitSpark.Get() : nullptr)
        world::GameAssets::Burst(*emitter, at, side);
}

}  // namespace player
