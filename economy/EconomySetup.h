#pragma once
// Registration of the economy's scene components and its state-dump sections.
namespace engine {
class ComponentRegistry;
class StateDump;
}  // namespace engine

namespace economy {

/// Registers the bag's components (SlotCheck, InventoryPanel, Tab, Inventory, Slot,
/// SlotPanel, SellAll), the calendar and the reward boards (DailyCheck, DailyReward, Quest,
/// Achievements, Tutorial), and installs the status line's calendar readers.
void RegisterEconomyComponents(engine::ComponentRegistry& registry);
/// Adds "bag" (shown, tab, free room per tab, the shown tab's slot items and the worn
/// items) and the calendar's and boards' sections (RewardStateDump).
void AddEconomySections(engine::StateDump& dump);

}  // namespace economy
