#include "world/GameAssets.h"

#include <cmath>
#include <functional>

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/render/ParticleSystem.h"

namespace world {

void GameAssets::Load(const engine::ContentReader& r) {
    normalName_ = r.GetString("pfDamagePopup", normalName_);
    critName_ = r.GetString("pfDamagePopupCrit", critName_);
    deadlyName_ = r.GetString("pfDamagePopupDeadly", deadlyName_);
    blockName_ = r.GetString("pfDamagePopupBlock", blockName_);
    hitEffectName_ = r.GetString("hitEffect", hitEffectName_);
    levelUpEffectName_ = r.GetString("levelUpEffect", levelUpEffectName_);
    hitSparkName_ = r.GetString("hitSpark", hitSparkName_);
    teleportPuffName_ = r.GetString("teleportPuff", teleportPuffName_);
}

engine::GameObject* GameAssets::Child(const std::string& path) const {
    if (engine::GameObject* direct = gameObject().FindChild(path)) return direct;
    // The prefab may sit one level down (an include makes it a child); search the subtree.
    engine::GameObject* found = nullptr;
    std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& o) {
        for (const auto& c : o.children()) {
            if (found) return;
            if (c->name() == path) {
                found = c.get();
                return;
            }
            visit(*c);
        }
    };
    visit(gameObject());
    return found;
}

void GameAssets::Awake() {
    if (!pfDamagePopup) pfDamagePopup = Child(normalName_);
    if (!pfDamagePopupCrit) pfDamagePopupCrit = Child(critName_);
    if (!pfDamagePopupDeadly) pfDamagePopupDeadly = Child(deadlyName_);
    if (!pfDamagePopupBlock) pfDamagePopupBlock = Child(blockName_);
    if (!hitEffect) hitEffect = Child(hitEffectName_);
    if (!levelUpEffect) levelUpEffect = Child(levelUpEffectName_);
    if (!hitSpark) hitSpark = Child(hitSparkName_);
    if (!teleportPuff) teleportPuff = Child(teleportPuffName_);
}

void GameAssets::Burst(engine::GameObject& emitter, engine::Vec2 at, float side) {
    emitter.transform().SetPosition(at);
    for (const auto& part : emitter.children()) {
        auto* particles = part->GetComponent<engine::ParticleSystem>();
        if (!particles) continue;
        // Particle systems turn on their own x scale only (not their parents').
        engine::Transform& t = part->transform();
        t.SetLocalScale({side * std::fabs(t.localScale().x), t.localScale().y});
        particles->Emit(particles->burst);
    }
}

}  // namespace world
