/*
 * Times a boss's attack object by its own animation: Awake closes the hit box, Update opens it for
 * a short window, closes it again and destroys the object at the end.
 */
#include "world/Monster_Attack.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentReader.h"
#include "engine/physics/BoxCollider2D.h"
#include "ui/Sfx.h"

namespace world {

void Monster_Attack::Load(const engine::ContentReader& r) { attack = r.GetInt("attack", attack); }

engine::BoxCollider2D* Monster_Attack::Box() const {
    if (auto* own = GetComponent<engine::BoxCollider2D>()) return own;
    return gameObject().GetComponentInChildren<engine::BoxCollider2D>(true);
}

void Monster_Attack::Awake() {
    if (ui::Sfx* sfx = ui::Sfx::Instance()) sfx->PlaySkillDamage_4();
    if (engine::BoxCollider2D* box = Box()) box->SetEnabled(false);
}

void Monster_Attack::Update() {
    const engine::Animator* a = GetComponent<engine::Animator>();
    if (!a) return;
    const float t = a->normalizedTime();
    engine::BoxCollider2D* box = Box();
    // Normalized time is a share of the animation, so one of 0.5 seconds keeps the box open from
    // 0.30 to 0.35 seconds.
    if (box && t >= 0.6f && t < 0.7f) box->SetEnabled(true);
    else if (box && t >= 0.7f && t < 0.8f) box->SetEnabled(false);
    else if (t > 1.0f) engine::GameObject::Destroy(&gameObject());
}

}  // namespace world
