#pragma once
// The character's foot: a small trigger below the body that reports landings on ground
// (layers 8, 9 and 12) to Player_Move and restores the normal gravity scale.
#include "engine/Component.h"

namespace player {

class Player_Foot : public engine::ComponentOf<Player_Foot> {
public:
    /// Gravity scale set on landing.
    static constexpr float kGravityScale = 1.5f;
    /// True for the layers the foot lands on.
    static bool IsGround(int layer) { return layer == 8 || layer == 9 || layer == 12; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void Touch(int layer);
};

}  // namespace player
