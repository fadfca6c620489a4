/*
 * Connects the economy code to a new engine: component types under the names used by content
 * files, the shop's pictures, and sections of the state dump. RegisterEconomy is the entry point
 * and runs these steps in turn. The bag section is a callback that captures nothing and looks its
 * objects up again on each dump, so it keeps no pointers between dumps. It reads the panel, tab,
 * slots and tooltip, and ItemEntry turns slot and worn keys into item details from ItemDatabase.
 */
#include "economy/EconomySetup.h"

#include "art/hud/ShopArt.h"
#include "economy/Achievements.h"
#include "economy/DailyReward.h"
#include "economy/Inventory.h"
#include "economy/InventoryPanel.h"
#include "economy/Quest.h"
#include "economy/RewardStateDump.h"
#include "economy/SellAll.h"
#include "economy/Shop.h"
#include "economy/ShopCard.h"
#include "economy/ShopPanel.h"
#include "economy/ShopStateDump.h"
#include "economy/ShopTab.h"
#include "economy/Slot.h"
#include "economy/SlotTooltip.h"
#include "economy/SlotCheck.h"
#include "economy/SlotPanel.h"
#include "economy/Tab.h"
#include "economy/Tutorial.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "items/Items.h"
#include "persistence/ItemDatabase.h"
#include "run/DailyCheck.h"

namespace economy {
namespace {

// Starts from the bare key, so a key with no match, or a missing store, still gives an entry such
// as {"key": 7}. An entry without itemNum therefore means the item was not found.
nlohmann::json ItemEntry(std::int32_t key) {
    nlohmann::json entry = {{"key", key}};
    if (const persistence::ItemDatabase* store = persistence::ItemDatabase::Instance())
        for (const items::Items& item : store->itemList)
            if (item.key == key) {
                entry["itemNum"] = item.itemNum;
                entry["names"] = item.names;
                entry["icon"] = item.icon;
            }
    return entry;
}

// Each string is the name a content file uses for the type, so changing one here breaks the files
// that mention it.
void RegisterEconomyComponents(engine::ComponentRegistry& registry) {
    registry.Register<SlotCheck>("SlotCheck");
    registry.Register<InventoryPanel>("InventoryPanel");
    registry.Register<Tab>("Tab");
    registry.Register<Inventory>("Inventory");
    registry.Register<Slot>("Slot");
    registry.Register<SlotTooltip>("SlotTooltip");
    registry.Register<SlotPanel>("SlotPanel");
    registry.Register<SellAll>("SellAll");
    registry.Register<DailyReward>("DailyReward");
    registry.Register<Quest>("Quest");
    registry.Register<Achievements>("Achievements");
    registry.Register<Tutorial>("Tutorial");
    registry.Register<Shop>("Shop");
    registry.Register<ShopTab>("ShopTab");
    registry.Register<ShopPanel>("ShopPanel");
    registry.Register<ShopCard>("ShopCard");
    // The status line's buff icons, event and clock read the daily check.
    InstallCalendarSources();
}

void AddEconomySections(engine::StateDump& dump) {
    AddRewardSections(dump);
    AddShopSection(dump);
    // Null outside the game screen (no bag there).
    dump.AddSection("bag", [] {
        const InventoryPanel* bag = engine::GameObject::FindObjectOfType<InventoryPanel>();
        if (!bag) return nlohmann::json();
        nlohmann::json out = nlohmann::json::object();
        out["shown"] = bag->IsShown();
        const Tab* tab = engine::GameObject::FindObjectOfType<Tab>();
        // Reads 0 for tab 0 and also when no Tab is found; in the second case slotCount is absent
        // and the slots array stays empty.
        out["tab"] = tab ? tab->id : 0;
        nlohmann::json free = nlohmann::json::array();
        // Without a SlotCheck the array stays empty, which a reader can tell apart from four
        // zeros.
        if (const SlotCheck* check = engine::GameObject::FindObjectOfType<SlotCheck>())
            free = {check->slot_0, check->slot_1, check->slot_2, check->slot_3};
        out["free"] = free;
        // With no SlotPanel, the keys red, weight and weightColor are left out instead of being
        // written as null.
        if (const SlotPanel* line = engine::GameObject::FindObjectOfType<SlotPanel>()) {
            out["red"] = line->redShown;
            out["weight"] = SlotPanel::WeightText(line->id, line->nowSlot, line->emptySlot, false);
            const engine::Color c = SlotPanel::WeightColor(line->nowSlot, line->emptySlot);
            // "red" stands for whatever colour is neither kWhite nor kOrange; it is not compared
            // with a constant of its own.
            out["weightColor"] = c == SlotPanel::kWhite ? "white" : c == SlotPanel::kOrange ? "orange" : "red";
        }
        nlohmann::json slots = nlohmann::json::array();
        for (const Inventory* inventory : engine::GameObject::FindObjectsOfType<Inventory>())
            if (tab && inventory->tabId == tab->id) {
                out["slotCount"] = inventory->Slots().size();
                // Key 0 marks an empty slot and is skipped, so an index in this array is not a
                // slot number: keys 0, 5, 0, 8 give two entries.
                for (const auto& ref : inventory->Slots())
                    if (const Slot* s = ref.Get(); s && s->key != 0) slots.push_back(ItemEntry(s->key));
            }
        out["slots"] = slots;
        nlohmann::json worn = nlohmann::json::array();
        // Empty positions are dropped here as well, so the order is kept but the position is not.
        // InventoryPanel::Update rereads these keys only while its panel is shown, so a dump taken
        // with the bag closed reports the last ones held.
        for (std::int32_t key : bag->Equipped())
            if (key != 0) worn.push_back(ItemEntry(key));
        out["equipped"] = worn;
        // The card of the slot the mouse rests on.
        const SlotTooltip* card = engine::GameObject::FindObjectOfType<SlotTooltip>(true);
        // A card that exists but shows key 0 is reported as null, the same as no card.
        out["tooltip"] = card && card->shownKey() != 0 ? nlohmann::json{{"key", card->shownKey()},
                                                                        {"name", card->Name()},
                                                                        {"grade", card->Grade()},
                                                                        {"line", card->Line()}}
                                                       : nlohmann::json(nullptr);
        return out;
    });
}

}  // namespace

void RegisterEconomy(engine::Engine& e) {
    RegisterEconomyComponents(e.components());
    art::ShopArt::Register(e.assets());
    AddEconomySections(e.Service<engine::StateDump>());
}

}  // namespace economy
