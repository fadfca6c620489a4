#pragma once
// Makes the animation component known to content files by name: "Animator".
namespace engine {

class ComponentRegistry;

/// Registers the animation components with `registry`.
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
