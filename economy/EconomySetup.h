#pragma once
// Registration of economy/ with a fresh engine: the bag's components for content files
// ("SlotCheck", "InventoryPanel", "Tab", "Inventory", "Slot", "SlotPanel", "SellAll"), the
// reward boards ("DailyReward", "Quest", "Achievements", "Tutorial"), the shop ("Shop",
// "ShopTab", "ShopPanel", "ShopCard") and its pictures, the status line's readers of run/'s
// calendar, and the dump sections "bag" (shown, tab, free room per tab, the shown tab's slot
// items and the worn items), the calendar's and boards' (RewardStateDump) and "shop".
namespace engine {
class Engine;
}

namespace economy {

/// Registers the economy's component types, readers and dump sections with `engine`.
void RegisterEconomy(engine::Engine& engine);

}  // namespace economy
