#pragma once
// A monster's walking: a decision sequence that picks idle, left or right every 0 to 2 s
// (toward the player once it chases), and the walk step in the physics step, which paces a
// chasing monster around the player.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace world {

class Monster_Body;

class Monster_Move : public engine::ComponentOf<Monster_Move> {
public:
    /// JSON: "move_speed", "jumpPower".
    void Load(const engine::ContentReader& reader) override;
    /// Takes the body, animator and body child; finds "Player".
    void Awake() override;
    /// Starts the decision sequence.
    void Start() override;
    /// The walk step.
    void FixedUpdate() override;

    /// Restarts the decision sequence (called by Reborn).
    void State();
    /// One walk step.
    void Move();

    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::Animator> anim;
    float move_speed = 3.0f;  ///< units per second
    float jumpPower = 4.0f;   ///< unused
    engine::Vec2 moveVelocity{};
    std::int32_t state = 0;  ///< 0 idle, 1 left, 2 right, 3 idle
    bool chase = false;

private:
    engine::Task States();
    Monster_Body* BodyOf() const;
    bool Dead() const;
    engine::CoroutineHandle states_;
};

}  // namespace world
