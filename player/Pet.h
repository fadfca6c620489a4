#pragma once
// A small companion that walks after the character: it follows once the character is
// further than its follow distance, idles and wanders about within it (two thirds of its
// walking speed, turning back at the edge), jumps back onto the character when a jump, a
// fall or a teleport left it far behind and the character stands again, and collects every
// field drop it touches. Pets 1 to 3 keep 3, 4 and 5 units of distance.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace player {

class Pet : public engine::ComponentOf<Pet> {
public:
    /// Walking speed of pets 1 to 3, units per second, and before the number is known.
    static constexpr float kSpeed = 6.5f;
    static constexpr float kFirstSpeed = 3.5f;
    /// Wandering runs at this fraction of the walking speed.
    static constexpr float kWanderFactor = 1.0f / 1.5f;
    /// Seconds between two wander choices.
    static constexpr float kWanderEvery = 1.0f;
    /// Width of the band at the edge of the follow distance where a wandering pet turns.
    static constexpr float kEdge = 0.1f;

    /// JSON: "distanceX2" (6), "distanceY" (4).
    void Load(const engine::ContentReader& reader) override;
    /// Finds the character, takes the animator and its number, starts wandering, `Mode`.
    void Start() override;
    /// `Move`, `Walk`, then the step along `moveVelocity`.
    void FixedUpdate() override;
    /// Asks every field drop it touches to be collected.
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override { OnTriggerStay2D(other); }

    /// Speed and follow distance from the pet's number (1 to 3; others change nothing).
    void Mode();
    /// Following, and the catch-up jumps while the character stands.
    void Move();
    /// Wandering within the follow distance, and the turns at its edge.
    void Walk();

    engine::Ref<engine::GameObject> target;
    /// Follow direction of this step: (1, 0), (-1, 0) or zero.
    engine::Vec2 moveVelocity{};
    engine::Ref<engine::Animator> anim;
    std::int32_t petNum = 0;
    float distanceX = 3.0f;   ///< follow distance, units
    float distanceX2 = 6.0f;  ///< horizontal catch-up distance, units
    float distanceY = 4.0f;   ///< vertical catch-up distance, units
    float move_speed = kFirstSpeed;
    engine::CoroutineHandle enumerator;
    /// Wander choice: 0 stand, 1 left, 2 right.
    std::int32_t state = 0;

    /// True while the "Move" animation flag is set.
    bool moving() const;

private:
    engine::Task Wander();
    void Face(float side);
    void SetMove(bool move);
    bool moving_ = false;
};

}  // namespace player
