/*
 * Drives an effect from its animator's normalized time: restart while hits remain, destroy after
 * the end.
 */
#include "controls/Effect.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

namespace controls {

void Effect::Awake() { animator = GetComponent<engine::Animator>(); }

void Effect::Update() {
    engine::Animator* a = animator.Get();
    const std::string& name = gameObject().name();
    // With skillCount 3, `i` goes from 0 to 2: two restarts, three plays. A skillCount of 0 or 1
    // gives no restart.
    if (a && name != kOnce && a->normalizedTime() > 0.5f && i < skillCount - 1) {
        a->Play(kState, -1, 0.0f);
        ++i;
    }
    if (name == kLevelUp) {
        const engine::GameObject* parent = gameObject().parent();
        const float side = parent ? parent->transform().localScale().x : 1.0f;
        gameObject().transform().SetLocalScale({side, 1.0f});
    }
    if (a && a->normalizedTime() > 1.0f) engine::GameObject::Destroy(&gameObject());
}

}  // namespace controls
