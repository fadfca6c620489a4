/*
 * Counts up game time from each enabling and destroys the whole owning object, not just this
 * component, once the lifetime is reached.
 */
#include "world/TimedEffect.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/content/ContentReader.h"

namespace world {

void TimedEffect::Load(const engine::ContentReader& r) { lifetime = r.GetFloat("lifetime", lifetime); }

void TimedEffect::OnEnable() { age_ = 0.0f; }

void TimedEffect::Update() {
    age_ += engine::Time::deltaTime();
    if (age_ >= lifetime) engine::GameObject::Destroy(&gameObject());
}

}  // namespace world
