#pragma once
// Registration of the enchanting, grade upgrade, power-up and magic panels and their state-dump section.
namespace engine {
class AssetRegistry;
class ComponentRegistry;
class StateDump;
}  // namespace engine

namespace items {

void RegisterEnchantComponents(engine::ComponentRegistry& registry);
void AddEnchantSections(engine::StateDump& dump);

}  // namespace items
