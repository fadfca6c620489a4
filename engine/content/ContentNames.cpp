/*
 * Registers the engine's tests for picture, sound and animation set names. Each test asks the
 * engine when a name is checked, not at registration, and holds `engine` by reference.
 */
#include "engine/content/ContentNames.h"

#include "engine/Engine.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/AssetRegistry.h"

namespace engine {

void RegisterEngineNames(Engine& engine) {
    ContentNames& names = engine.Service<ContentNames>();
    names.Register("picture", [&engine](std::string_view name) { return engine.assets().HasImage(std::string(name)); });
    names.Register("sound", [&engine](std::string_view name) { return engine.assets().HasSound(std::string(name)); });
    names.Register("animation set",
                   [&engine](std::string_view name) { return engine.animation().Has(std::string(name)); });
}

}  // namespace engine
