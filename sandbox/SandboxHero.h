#pragma once
// The proving scene's hero: walks with the arrows, WASD, the gamepad's stick or the
// automation stick, and jumps with Space or the gamepad's South button when standing.
#include "engine/Component.h"

namespace sandbox {

class SandboxHero : public engine::ComponentOf<SandboxHero> {
public:
    void Load(const engine::ContentReader& reader) override;
    void FixedUpdate() override;
    void Update() override;

    /// Walking speed in world units per second.
    float speed = 3.0f;
    /// Upward speed of a jump, world units per second.
    float jumpSpeed = 5.5f;

private:
    bool jumpQueued_ = false;
};

}  // namespace sandbox
