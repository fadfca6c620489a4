/*
 * Links the effect templates from scene content and plays particle bursts. Burst moves the given
 * emitter itself instead of copying it, then triggers the particle systems among its direct
 * children.
 */
#include "world/GameAssets.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/render/ParticleSystem.h"

namespace world {

void GameAssets::Load(const engine::ContentReader& r) {
    r.GetLink("pfDamagePopup", pfDamagePopup);
    r.GetLink("pfDamagePopupCrit", pfDamagePopupCrit);
    r.GetLink("pfDamagePopupDeadly", pfDamagePopupDeadly);
    r.GetLink("pfDamagePopupBlock", pfDamagePopupBlock);
    r.GetLink("hitEffect", hitEffect);
    r.GetLink("levelUpEffect", levelUpEffect);
    r.GetLink("hitSpark", hitSpark);
    r.GetLink("teleportPuff", teleportPuff);
}

void GameAssets::Burst(engine::GameObject& emitter, engine::Vec2 at, float side) {
    emitter.transform().SetPosition(at);
    for (const auto& part : emitter.children()) {
        auto* particles = part->GetComponent<engine::ParticleSystem>();
        if (!particles) continue;
        // Particle systems turn on their own x scale only (not their parents').
        engine::Transform& t = part->transform();
        // Taking the absolute value first keeps repeated bursts from flipping back: with side -1,
        // an x scale of 2 becomes -2 and stays -2 the next time. A side other than 1 or -1 would
        // change the size again on every burst.
        t.SetLocalScale({side * std::fabs(t.localScale().x), t.localScale().y});
        particles->Emit(particles->burst);
    }
}

}  // namespace world
