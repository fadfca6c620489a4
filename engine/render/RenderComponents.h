#pragma once
// Makes the world's presentation components known to content files by name:
// "Camera", "SpriteRenderer", "WorldText" and "ParticleSystem".
namespace engine {

class ComponentRegistry;

/// Registers the presentation components with `registry`.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
