#pragma once
// Holds the templates of the floating damage numbers (and the character's hit and level-up
// effects).
// One live instance on the hunting grounds; copies of the popups are placed under it.
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace world {

class GameAssets : public engine::ComponentOf<GameAssets>, public core::Singleton<GameAssets> {
public:
    /// JSON: "pfDamagePopup", "pfDamagePopupCrit", "pfDamagePopupDeadly",
    /// "pfDamagePopupBlock", "hitEffect", "levelUpEffect", "hitSpark", "teleportPuff" (links;
    /// by default the children of those names).
    void Load(const engine::ContentReader& reader) override;

    engine::Link<> pfDamagePopup{"pfDamagePopup"};
    engine::Link<> pfDamagePopupCrit{"pfDamagePopupCrit"};
    engine::Link<> pfDamagePopupDeadly{"pfDamagePopupDeadly"};
    engine::Link<> pfDamagePopupBlock{"pfDamagePopupBlock"};
    /// Template of the effect shown where a "MonsterAttack 1" hits the character.
    engine::Link<> hitEffect{"HitEffect"};
    /// Template of the character's level-up burst (used when the scene names none).
    engine::Link<> levelUpEffect{"LevelUpEffect"};
    /// The spark emitter the sword's hits burst from (moved to each blow).
    engine::Link<> hitSpark{"HitSpark"};
    /// The puff left where the character teleports from and to.
    engine::Link<> teleportPuff{"TeleportPuff"};

    /// Moves `emitter` to `at` and lets each particle system among its children throw its
    /// burst there, turned to `side` (1 right, -1 left). One emitter serves every burst:
    /// the particles stay where they were thrown, and no object is made.
    static void Burst(engine::GameObject& emitter, engine::Vec2 at, float side = 1.0f);
};

}  // namespace world
