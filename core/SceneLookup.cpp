/*
 * Searches the running scenes in order for an object by path or by bare name, passing over matches
 * that are about to be destroyed.
 */
#include "core/SceneLookup.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace core {

engine::GameObject* FindSceneObject(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    const auto slash = nameOrPath.find('/');
    for (engine::Scene* scene : engine::Scene::Running()) {
        if (slash != std::string_view::npos) {
            const std::string_view rootName = nameOrPath.substr(0, slash);
            for (const auto& root : scene->roots()) {
                if (root->destroyPending() || root->name() != rootName) continue;
                // A root without that child does not end the search, because another root may
                // share its name.
                if (engine::GameObject* found = root->FindChild(nameOrPath.substr(slash + 1))) return found;
            }
            continue;
        }
        engine::GameObject* found = nullptr;
        // The visit cannot be stopped from inside, so the test on found keeps the first match.
        scene->ForEachObject([&](engine::GameObject& o) {
            if (!found && !o.destroyPending() && o.name() == nameOrPath) found = &o;
        });
        if (found) return found;
    }
    return nullptr;
}

void SetObjectActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace core
