#pragma once
// Makes the physics components known to content files by name: "Rigidbody2D",
// "BoxCollider2D", "CircleCollider2D" and "CapsuleCollider2D".
namespace engine {

class ComponentRegistry;

/// Registers the physics components with `registry`.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
