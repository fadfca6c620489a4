#pragma once
// The sword's hit box (the character's "Weapon" child): on first contact with a monster
// body it turns the monster toward the character, pushes an ordinary monster away and
// lands a weapon hit.
#include "engine/Component.h"

namespace engine {
class Collider2D;
}

namespace player {

class Weapon_Collider : public engine::ComponentOf<Weapon_Collider> {
public:
    /// Horizontal impulse of the push, world units × mass per second.
    static constexpr float kPush = 2.0f;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace player
