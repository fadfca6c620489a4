#pragma once
// Registration of combat and monster components, their assets, and the "monsters" section
// of the state dump with its development setter "monsters.chase".
namespace engine {
class AssetRegistry;
class ComponentRegistry;
class StateDump;
}  // namespace engine

namespace world {

void RegisterCombatComponents(engine::ComponentRegistry& registry);
void RegisterCombatAssets(engine::AssetRegistry& assets);
void AddCombatSections(engine::StateDump& dump);

}  // namespace world
