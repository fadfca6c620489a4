#pragma once
// Puts a hit effect on every monster body its object touches: where the sword struck (on the
// character's "Weapon" hit box), or a little above or below the body for a skill copy, so
// that each skill's burst sits where its picture meets the monster. A skill's effect replays
// once per hit of that skill.
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/content/Link.h"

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

    /// JSON: "effectParent" (a link, "/Effects" by default), "effect" (a link to the effect
    /// template). A copy keeps both, so no cast searches the scene.
    void Load(const engine::ContentReader& reader) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    engine::Link<> effectParent{"/Effects"};
    /// The effect template.
    engine::Link<> effect;
    /// The effect made last.
    engine::Ref<engine::GameObject> effects;
};

}  // namespace controls
