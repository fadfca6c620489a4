/*
 * Moves the hero's body by the player's input. Update notes a jump press, and FixedUpdate uses it
 * up in the physics step, where it also sets the walking speed and the facing.
 */
#include "sandbox/SandboxHero.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/content/ContentReader.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"

namespace sandbox {

void SandboxHero::Load(const engine::ContentReader& r) {
    speed = r.GetFloat("speed", speed);
    jumpSpeed = r.GetFloat("jumpSpeed", jumpSpeed);
}

void SandboxHero::Update() {
    engine::Input& input = engine::Engine::Current().input();
    // Kept in a flag because a frame can pass without a physics step, and the press would be lost.
    if (input.GetKeyDown(engine::Key::Space) || input.GetKeyDown(engine::Key::Up) ||
        input.GetGamepadButtonDown(engine::GamepadButton::South))
        jumpQueued_ = true;
}

void SandboxHero::FixedUpdate() {
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    engine::Input& input = engine::Engine::Current().input();
    float move = input.MoveAxis().x;
    // The virtual stick replaces the axis while it is present: 0 degrees gives 1, 180 gives -1.
    if (auto stick = input.virtualStick()) move = std::cos(stick->degrees * 3.14159265f / 180.0f);
    engine::Vec2 v = body->velocity();
    v.x = move * speed;
    // Standing still vertically is the sandbox's idea of being on the ground.
    if (jumpQueued_ && std::fabs(v.y) < 0.01f) v.y = jumpSpeed;
    // Cleared even when no jump came of it, so a press in mid-air does not fire on landing.
    jumpQueued_ = false;
    body->SetVelocity(v);
    if (move != 0.0f) {
        engine::Vec2 s = transform().localScale();
        // Only the sign changes; taking the absolute value first keeps repeated steps from
        // flipping the picture back.
        transform().SetLocalScale({move < 0 ? -std::fabs(s.x) : std::fabs(s.x), s.y});
    }
}

}  // namespace sandbox
