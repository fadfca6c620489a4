#pragma once
// The parallax picture behind a map: follows the camera at a fraction of its movement
// (x / 1.1, (y + 1) / 1.05), so the scenery drifts slower than the ground. It is scaled up
// for screens whose size is not a whole multiple of the 1280 x 720 reference.
#include "engine/Component.h"
#include "engine/Math.h"

namespace world {

class Background : public engine::ComponentOf<Background> {
public:
    /// Logical screen the game draws on, pixels.
    static constexpr float kScreenWidth = 1280.0f;
    static constexpr float kScreenHeight = 720.0f;

    /// Scales the picture (times the scale the scene gave it) and shows the hunting
    /// manager's picture.
    void Start() override;
    /// Follows the camera.
    void FixedUpdate() override;

    /// The larger of 1 + frac(width / 1280) and 1 + frac(height / 720).
    static float ScaleFor(float screenWidth, float screenHeight);
    /// Where the picture stands for a camera at `camera`.
    static engine::Vec2 Follow(engine::Vec2 camera);

    /// Smoothing state (unused: the follow is immediate).
    engine::Vec2 velocity;
    /// The two follow targets of the last step.
    engine::Vec2 targetX;
    engine::Vec2 targetY;
};

}  // namespace world
