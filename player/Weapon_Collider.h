#pragma once
// The sword's hit box (the character's "Weapon" child): on first contact with a monster
// body it turns the monster toward the character, pushes an ordinary monster away and
// lands a weapon hit, with a spark where the blade struck.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Collider2D;
}

namespace player {

class Weapon_Collider : public engine::ComponentOf<Weapon_Collider> {
public:
    /// Horizontal impulse of the push, world units × mass per second.
    static constexpr float kPush = 2.0f;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    /// The combat assets' hit spark bursts at `at`, facing `side` (1 right, -1 left).
    static void Spark(engine::Vec2 at, float side);
};

}  // namespace player
