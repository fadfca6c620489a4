#pragma once
// Registers the save's components for content files: "Database", "MaxCount",
// "ItemDatabase".
namespace engine {
class ComponentRegistry;
}

namespace persistence {

/// Adds the components of persistence/ to `registry` under their class names.
void RegisterPersistenceComponents(engine::ComponentRegistry& registry);

}  // namespace persistence
