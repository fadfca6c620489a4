#pragma once
// An orthographic view of the world, centred on its object's position. The first enabled
// camera is the main one; the renderer clears the frame with its background colour.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Renderer;

class Camera : public ComponentOf<Camera> {
public:
    Camera() = default;
    /// A copy (a clone) is a new camera, not yet registered.
    Camera(const Camera& other);
    ~Camera() override;

    /// Reads "orthographicSize" (or "size") and "background" (or "backgroundColor").
    void Load(const ContentReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Half the height of the view, in world units (3.6: one unit is 100 pixels at 720 high).
    float orthographicSize = 3.6f;
    /// Colour the frame is cleared with.
    Color backgroundColor = DefaultBackground();
    /// Moves the view away from the camera's position, world units, without moving the
    /// camera object (a shake of the picture that touches nothing in the world).
    Vec2 viewOffset{};

    /// The main camera of the running engine, or null.
    static Camera* main();
    static constexpr Color DefaultBackground() { return Color::Bytes(28, 30, 38); }

private:
    friend class Renderer;
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
