#pragma once
// Registration of the field drops' components, their pictures and state-dump section.
namespace engine {
class AssetRegistry;
class ComponentRegistry;
class StateDump;
}  // namespace engine

namespace world {

void RegisterDropComponents(engine::ComponentRegistry& registry);
void RegisterDropAssets(engine::AssetRegistry& assets);
void AddDropSections(engine::StateDump& dump);

}  // namespace world
