#pragma once
// Registration of the economy's scene components and its state-dump section.
namespace engine {
class ComponentRegistry;
class StateDump;
}  // namespace engine

namespace economy {

/// Registers SlotCheck, InventoryPanel, Tab, Inventory, Slot, SlotPanel and SellAll.
void RegisterEconomyComponents(engine::ComponentRegistry& registry);
/// Adds "bag": shown, tab, free room per tab, the shown tab's slot items and the worn items.
void AddEconomySections(engine::StateDump& dump);

}  // namespace economy
