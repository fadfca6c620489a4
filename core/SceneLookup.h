#pragma once
// Finding scene objects that content files name, hidden ones included. Panels start hidden,
// and the engine's own Find sees active objects only, so the title and map controllers
// resolve their references through these when they wake.
#include <string_view>

namespace engine {
class GameObject;
}

namespace core {

/// The object named `nameOrPath` in the running scenes (active scene first, then the
/// survivors), active or not. A path "Root/Child/..." starts at a root object; a bare name
/// is the first object of that name, depth first. Null when there is none or the name is
/// empty.
engine::GameObject* FindSceneObject(std::string_view nameOrPath);

/// Shows or hides the object if there is one.
void SetObjectActive(engine::GameObject* object, bool active);

}  // namespace core
