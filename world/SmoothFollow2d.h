#pragma once
// The camera follower: keeps the point `height` above the character at the centre of the
// view, easing toward it with critically damped smoothing. It survives scene loads; the
// copy a later "Map" brings destroys itself. Its trigger box spans the visible width. A
// shake (a critical or deadly blow) jolts the picture only: the camera's view moves for a
// moment, the camera object and everything that touches it stay put.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace world {

class SmoothFollow2d : public engine::ComponentOf<SmoothFollow2d> {
public:
    /// JSON: "dampTime" (seconds), "height" (world units).
    void Load(const engine::ContentReader& reader) override;
    /// Becomes the live follower and survives scene loads, or destroys itself when one
    /// lives already.
    void Awake() override;
    /// Finds "Player" and sizes the trigger box to (visible world width, 1).
    void Start() override;
    /// Eases toward the goal.
    void FixedUpdate() override;
    /// The shake's offset of the view, each frame while it lasts.
    void LateUpdate() override;

    /// Shakes the view by up to `strength` world units, dying away over `seconds` of real
    /// time. A stronger shake replaces a weaker one still running.
    void Shake(float strength, float seconds);

    /// The surviving follower, or null.
    static SmoothFollow2d* Live();
    /// One critically damped step from `current` toward `target` over `dt` seconds with
    /// smoothing time `smoothTime`; `velocity` carries the state between steps.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
    /// Width of the view in world units, measured along its upper edge.
    static float VisibleWidth();

    /// Smoothing time, seconds.
    float dampTime = 0.15f;
    /// Smoothing state, world units per second (z stays 0 in 2D).
    engine::Vec2 velocity;
    /// The character.
    engine::Ref<engine::GameObject> target;
    /// This follower's camera.
    engine::Ref<engine::Camera> cameras;
    /// How far above the character the view is centred, world units.
    float height = 4.4f;

private:
    struct Shaking {
        float strength = 0.0f;
        float seconds = 0.0f;
        double started = 0.0;  ///< real time it began
    };
    struct LiveCell {
        engine::Ref<SmoothFollow2d> follower;
    };
    bool duplicate_ = false;
    Shaking shake_;
};

}  // namespace world
