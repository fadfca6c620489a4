#pragma once
// Holds the templates of the floating damage numbers (and the character's hit and level-up
// effects).
// One live instance on the hunting grounds; copies of the popups are placed under it.
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace world {

class GameAssets : public engine::ComponentOf<GameAssets>, public core::Singleton<GameAssets> {
public:
    /// JSON: "pfDamagePopup", "pfDamagePopupCrit", "pfDamagePopupDeadly",
    /// "pfDamagePopupBlock", "hitEffect", "levelUpEffect", "hitSpark", "teleportPuff" (child paths of this object).
    void Load(const engine::ContentReader& reader) override;
    /// Finds the templates among its children.
    void Awake() override;

    engine::Ref<engine::GameObject> pfDamagePopup;
    engine::Ref<engine::GameObject> pfDamagePopupCrit;
    engine::Ref<engine::GameObject> pfDamagePopupDeadly;
    engine::Ref<engine::GameObject> pfDamagePopupBlock;
    /// Template of the effect shown where a "MonsterAttack 1" hits the character.
    engine::Ref<engine::GameObject> hitEffect;
    /// Template of the character's level-up burst (used when the scene names none).
    engine::Ref<engine::GameObject> levelUpEffect;
    /// The spark emitter the sword's hits burst from (moved to each blow).
    engine::Ref<engine::GameObject> hitSpark;
    /// The puff left where the character teleports from and to.
    engine::Ref<engine::GameObject> teleportPuff;

    /// Moves `emitter` to `at` and lets each particle system among its children throw its
    /// burst there, turned to `side` (1 right, -1 left). One emitter serves every burst:
    /// the particles stay where they were thrown, and no object is made.
    static void Burst(engine::GameObject& emitter, engine::Vec2 at, float side = 1.0f);

private:
    engine::GameObject* Child(const std::string& path) const;
    std::string normalName_ = "pfDamagePopup";
    std::string critName_ = "pfDamagePopupCrit";
    std::string deadlyName_ = "pfDamagePopupDeadly";
    std::string blockName_ = "pfDamagePopupBlock";
    std::string hitEffectName_ = "HitEffect";
    std::string levelUpEffectName_ = "LevelUpEffect";
    std::string hitSparkName_ = "HitSpark";
    std::string teleportPuffName_ = "TeleportPuff";
};

}  // namespace world
