#pragma once
// The sword's hit box (the character's "Weapon" child): on first contact with a monster
// body it turns the monster toward the character, pushes an ordinary monster away and
// lands a weapon hit, with a spark where the blade struck. Game time stands still for a
// few frames when a blow lands, a little longer for a critical or deadly one, so that the
// hit is felt.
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
    /// The pause when a blow lands: a normal, a critical and a deadly hit, real seconds.
    static constexpr double kHitPause = 0.05, kCritPause = 0.07, kDeadlyPause = 0.09;
    /// The reason the pause holds under (engine::TimeStops).
    static constexpr const char* kPauseReason = "hit";

    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    /// The combat assets' hit spark bursts at `at`, facing `side` (1 right, -1 left).
    static void Spark(engine::Vec2 at, float side);
};

}  // namespace player
