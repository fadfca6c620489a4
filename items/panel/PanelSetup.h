#pragma once
// Registration of the item detail panel, the equipment view and the worn sword, and their state-dump section.
namespace engine {
class AssetRegistry;
class ComponentRegistry;
class StateDump;
}  // namespace engine

namespace items {

void RegisterItemPanelComponents(engine::ComponentRegistry& registry);
void AddItemPanelSections(engine::StateDump& dump);

}  // namespace items
