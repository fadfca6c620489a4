/*
 * Drives the boss HP slider through a cached reference that Awake fills, looking at the second
 * child first and then through the children.
 */
#include "world/Boss_HP.h"

#include "engine/GameObject.h"
#include "engine/ui/Slider.h"

namespace world {

void Boss_HP::Awake() {
    if (!slider && gameObject().childCount() > 1) slider = gameObject().GetChild(1)->GetComponent<engine::ui::Slider>();
    if (!slider) slider = gameObject().GetComponentInChildren<engine::ui::Slider>(true);
}

Boss_HP* Boss_HP::Find() { return engine::GameObject::FindObjectOfType<Boss_HP>(true); }

void Boss_HP::Show(bool shown) { gameObject().SetActive(shown); }

void Boss_HP::SetValue(float share) {
    // Repeats the lookup while no slider is held, so a value can be set before Awake has run;
    // without a slider the value is dropped.
    if (!slider) Awake();
    if (engine::ui::Slider* s = slider.Get()) s->SetValueWithoutNotify(share);
}

}  // namespace world
