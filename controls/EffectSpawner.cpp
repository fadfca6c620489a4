/*
 * Reacts to a trigger contact by cloning the effect template at the touched monster body. The
 * object's own name decides the rest: the weapon's effect stays at the body's position, while a
 * skill copy shifts it by name and passes on its hit count.
 */
#include "controls/EffectSpawner.h"

#include "controls/Effect.h"
#include "controls/Skill.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/physics/Collider2D.h"
#include "world/WorldLayers.h"

namespace controls {

float EffectSpawner::Offset(std::string_view copyName) {
    if (copyName == "Skill_6(Clone)") return -0.76f;
    if (copyName == "Skill_7(Clone)") return 0.4f;
    for (const char* name : {"Skill_1(Clone)", "Skill_2(Clone)", "Skill_3(Clone)", "Skill_4(Clone)", "Skill_5(Clone)",
                             "Skill_8(Clone)", "Skill_9(Clone)", "Skill_10(Clone)"})
        if (copyName == name) return -0.4f;
    return 0.0f;
}

void EffectSpawner::Load(const engine::ContentReader& r) {
    r.GetLink("effectParent", effectParent);
    r.GetLink("effect", effect);
}

void EffectSpawner::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().layer() != world::kLayerMonsterBody) return;
    const engine::GameObject* original = effect.Get();
    if (!original) return;
    const std::string& name = gameObject().name();
    const bool weapon = name == kWeapon;
    Skill* skill = GetComponent<Skill>();
    if (!weapon && !skill) return;
    engine::Vec2 at = other.gameObject().transform().position();
    // For a body at y 2.0, skill 7 puts the effect at 2.4 and skill 1 at 1.6.
    if (!weapon) at.y += Offset(name);
    engine::GameObject* copy = engine::GameObject::Instantiate(*original, at, 0.0f, effectParent.Get());
    if (!copy) return;
    copy->SetActive(true);
    effects = copy;
    if (!weapon) {
        // skillCount is a derived field that starts at 0, so it is worked out here before being
        // read, without relying on Skill's own contact handler having run first.
        skill->Setting();
        if (auto* played = copy->GetComponent<Effect>()) played->skillCount = skill->skillCount;
    }
}

}  // namespace controls
