#pragma once
// Registration of the hunting grounds' components (maps, spawners, portals, camera, background), their assets and
// state-dump section.
namespace engine {
class AssetRegistry;
class ComponentRegistry;
class StateDump;
}  // namespace engine

namespace world {

void RegisterHuntComponents(engine::ComponentRegistry& registry);
void RegisterHuntAssets(engine::AssetRegistry& assets);
void AddHuntSections(engine::StateDump& dump);

}  // namespace world
