#pragma once
// The engine's own component types, registered for content files by each engine part.
namespace engine {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);
void RegisterAnimationComponents(ComponentRegistry& registry);
void RegisterRenderComponents(ComponentRegistry& registry);
void RegisterUiComponents(ComponentRegistry& registry);
void RegisterAudioComponents(ComponentRegistry& registry);

/// All of the above.
inline void RegisterBuiltinComponents(ComponentRegistry& registry) {
    RegisterPhysicsComponents(registry);
    RegisterAnimationComponents(registry);
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    RegisterAudioComponents(registry);
}

}  // namespace engine
