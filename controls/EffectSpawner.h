#pragma once
// Puts a hit effect on every monster body its object touches: where the sword struck (on the
// character's "Weapon" hit box), or a little above or below the body for a skill copy, so
// that each skill's burst sits where its picture meets the monster. A skill's effect replays
// once per hit of that skill.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace controls {

class EffectSpawner : public engine::ComponentOf<EffectSpawner> {
public:
    /// Name of the character's sword hit box.
    static constexpr const char* kWeapon = "Weapon";

    /// Height of a skill's effect above the touched body, by the copy's name (units).
    static float Offset(std::string_view copyName);

    /// JSON: "effectParent" (object name, "Effects"), "effect" (object name of the template).
    void Load(const engine::ContentReader& reader) override;
    /// Finds the parent and the template unless they are known already (a copy has them).
    void Awake() override;
    /// Looks up the parent and the template by their names; SkillManager does it once for
    /// each skill template, so that a copy never has to search the scene.
    void Resolve();
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    engine::Ref<engine::GameObject> effectParent;
    /// The effect template.
    engine::Ref<engine::GameObject> effect;
    /// The effect made last.
    engine::Ref<engine::GameObject> effects;

private:
    std::string parentName_ = "Effects";
    std::string effectName_;
};

}  // namespace controls
