/*
 * Reads a camera's settings and ties it to the running engine's renderer: enabling adds it there,
 * and disabling or destruction removes it through renderer_, which this code reads but does not
 * set.
 */
#include "engine/render/Camera.h"

#include "engine/Engine.h"
#include "engine/content/ContentReader.h"
#include "engine/render/Renderer.h"

namespace engine {

// renderer_ is not copied and stays null, so destroying a copy that was not registered calls no
// renderer.
Camera::Camera(const Camera& other)
    : ComponentOf<Camera>(other), orthographicSize(other.orthographicSize), backgroundColor(other.backgroundColor) {}

Camera::~Camera() {
    if (renderer_) renderer_->RemoveCamera(*this);
}

void Camera::Load(const ContentReader& reader) {
    orthographicSize = reader.GetFloat(reader.Has("size") ? "size" : "orthographicSize", orthographicSize);
    if (orthographicSize <= 0.0f) {
        reader.Error("orthographicSize must be above 0");
        orthographicSize = 3.6f;
    }
    backgroundColor = reader.GetColor(reader.Has("backgroundColor") ? "backgroundColor" : "background", backgroundColor);
}

void Camera::OnEnable() {
    if (Engine::HasCurrent()) Engine::Current().renderer().AddCamera(*this);
}

void Camera::OnDisable() {
    if (renderer_) renderer_->RemoveCamera(*this);
}

Camera* Camera::main() { return Engine::HasCurrent() ? Engine::Current().renderer().mainCamera() : nullptr; }

}  // namespace engine
