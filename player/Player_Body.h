#pragma once
// The character's body object, a child of the character: what monsters hit and what picks
// up field drops. A monster body or attack object touching it rolls for avoidance, takes
// defense off and spreads the damage; then the character blinks, untouchable, for 1 s.
// A field item touching it is asked to be picked up, at most one every 0.1 s.
#include <string>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/content/Link.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace player {

class Player_Body : public engine::ComponentOf<Player_Body> {
public:
    /// Seconds between two blink steps; ten steps make the untouchable window.
    static constexpr float kBlinkStep = 0.1f;
    static constexpr int kBlinkSteps = 10;
    /// Seconds between two pickups.
    static constexpr float kPickupSpacing = 0.1f;

    /// JSON: "damage", "eat", "effect" (name of the hit-effect template; by default the
    /// "HitEffect" of the hunting ground's GameAssets).
    void Load(const engine::ContentReader& reader) override;

    /// The contact watch, on the first and every later step of an overlap.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

    /// The character takes a hit from the monster body or attack object of `collision`.
    void Damage(engine::Collider2D& collision);

    engine::CoroutineHandle bodys;  ///< the running blink sequence
    /// True while the character can be hurt; a map change sets it again.
    bool damage = true;
    engine::CoroutineHandle wait;  ///< the running pickup spacing
    /// Template of the hit effect of the attack object "MonsterAttack 1".
    engine::Link<> effect;
    /// True while a pickup may happen.
    bool eat = true;

private:
    void Watch(engine::Collider2D& other);
    engine::Task Blink();
    engine::Task Spacing();
    engine::GameObject* Effect();
    void ShowEffect(engine::Vec2 at);
};

}  // namespace player
