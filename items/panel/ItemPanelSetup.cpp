/*
 * Makes the detail panel, the equipment view and the position buttons available to content by
 * name, and exposes them to the state dump. The two dump sections just read the components, while
 * the setter writes a record through the item database and then has Option refresh the bag and
 * equipment views. RegisterDetailPanel is the entry point that runs both halves.
 */
#include "items/panel/PanelSetup.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "items/AmountField.h"
#include "items/Items.h"
#include "items/panel/EquipSelect.h"
#include "items/panel/Equipment.h"
#include "items/panel/Option.h"
#include "persistence/ItemDatabase.h"

namespace items {
namespace {

// An object counts as shown when its parents are active too, so a window left active inside a
// closed panel reports false, as does an empty reference.
bool Shown(const engine::Ref<engine::GameObject>& ref) {
    const engine::GameObject* o = ref.Get();
    return o && o->activeInHierarchy();
}

void RegisterItemPanelComponents(engine::ComponentRegistry& registry) {
    registry.Register<Option>("Option");
    registry.Register<Equipment>("Equipment");
    registry.Register<EquipSelect>("EquipSelect");
}

void AddItemPanelSections(engine::StateDump& dump) {
    // Development helper: "set itemPanel.give.<itemNum> <count>" appends one item record
    // (a stack of `count`, or one piece of equipment with count 0) as a pickup would;
    // {"count": n, "level": grade} also sets its grade.
    dump.AddSetter("itemPanel.give.", [](const std::string& path, const nlohmann::json& value, std::string& error) {
        persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
        // Cuts the setter's prefix off the path: "itemPanel.give.21" leaves "21" to be parsed as
        // the item number.
        const std::string number = path.substr(std::string("itemPanel.give.").size());
        const AmountField::Amount itemNum = AmountField::Parse(number);
        // Accepts two forms: a plain 3 means count 3 with grade 0, while {"count": 3, "level": 2}
        // gives both. A key absent from the object counts as 0.
        const nlohmann::json count = value.is_object() ? value.value("count", nlohmann::json(0)) : value;
        const nlohmann::json level = value.is_object() ? value.value("level", nlohmann::json(0)) : nlohmann::json(0);
        // The types are tested here, before the range check below calls get on them; a string or a
        // fraction is refused with a message and does not reach the conversion.
        if (!store || !itemNum.IsNumber() || itemNum.value <= 0 || itemNum.value > 99'999 ||
            !count.is_number_integer() || !level.is_number_integer()) {
            error =
                "itemPanel.give.<itemNum> takes a whole count (or {\"count\": n, \"level\": grade}), with the item list loaded";
            return false;
        }
        // Compared as 64-bit values, before the casts to 32 bits below, so a huge number is
        // refused and cannot wrap into the valid range. Both ends are allowed: count 0 to
        // 1,000,000 and grade 0 to 6.
        if (count.get<std::int64_t>() < 0 || count.get<std::int64_t>() > 1'000'000 || level.get<std::int64_t>() < 0 ||
            level.get<std::int64_t>() > 6) {
            error = "count or grade out of range";
            return false;
        }
        // The order matters: the three fields are written after DataReset and before DatabaseSave.
        store->DataReset();
        store->_data[Items::kItemNum] = static_cast<std::int32_t>(itemNum.value);
        store->_data[Items::kCount] = static_cast<std::int32_t>(count.get<std::int64_t>());
        store->_data[Items::kLevel] = static_cast<std::int32_t>(level.get<std::int64_t>());
        store->DatabaseSave();
        // Comes after the save so that the refilled tabs read the finished list. Without a detail
        // panel the item is still given and the setter still succeeds.
        if (Option* option = Option::Instance()) option->ChangeInven();
        return true;
    });
    // Null outside the game screen.
    dump.AddSection("itemPanel", [] {
        const Option* option = engine::GameObject::FindObjectOfType<Option>();
        if (!option) return nlohmann::json();
        nlohmann::json out = nlohmann::json::object();
        out["shown"] = option->IsShown();
        out["key"] = option->key;
        // The panel keeps its key even when no record matches it any more; item number and count
        // are then reported as 0 while "key" still shows the old value.
        const Items* item = option->Current();
        out["itemNum"] = item ? item->itemNum : 0;
        out["count"] = item ? item->count : 0;
        out["locks"] = option->locks;
        out["priceSell"] = option->priceSell;
        out["priceEnchant"] = option->priceEnchant;
        out["priceGold"] = option->priceGold;
        out["pricePower"] = option->pricePower;
        out["priceMagic"] = option->priceMagic;
        nlohmann::json lines = nlohmann::json::object();
        // PartText returns an empty string for a part without text, so every name listed here
        // appears in the dump even if its link is unset.
        for (const char* field : {"names", "type", "itemLevelText", "equipmentLv", "stat", "count", "enchantLast",
                                  "price", "desc", "magic1", "magic2", "magic3", "priceText_1", "priceText_2"})
            lines[field] = option->PartText(field);
        out["texts"] = lines;
        nlohmann::json groups = nlohmann::json::array();
        for (int i = 0; i < Option::kGroups; ++i) groups.push_back(option->GroupShown(i));
        out["groups"] = groups;
        out["lockIcon"] = Shown(option->lockIcon);
        out["magicTitle"] = Shown(option->magicTitle);
        out["powerIcon"] = Shown(option->powerIcon);
        out["sellPanel"] = Shown(option->sellPanel);
        out["sellCountPanel"] = Shown(option->sellCountPanel);
        out["itemDestroyPanel"] = Shown(option->itemDestroyPanel);
        out["itemDestroyCountPanel"] = Shown(option->itemDestroyCountPanel);
        out["notice"] = option->lastNotice;
        // The "digits only" lines under the amount fields, shown after a refused character.
        for (const char* hint : {"sellCountPanel/Window/Hint", "itemDestroyCountPanel/Window/Hint"}) {
            const engine::GameObject* line = option->gameObject().FindChild(hint);
            // The key is the path up to the first slash plus "Hint": "sellCountPanel/Window/Hint"
            // becomes "sellCountPanelHint". A line that is not found reports false.
            out[std::string(hint).substr(0, std::string(hint).find('/')) + "Hint"] = line && line->activeInHierarchy();
        }
        return out;
    });
    dump.AddSection("equipment", [] {
        const Equipment* view = engine::GameObject::FindObjectOfType<Equipment>(true);
        if (!view) return nlohmann::json();
        nlohmann::json list = nlohmann::json::array();
        // Reports the copy made by the last redraw, not the database, so a change shows up here
        // after the next Equip. An empty position is listed with itemNum 0, which keeps the index
        // equal to the position number.
        for (const Items& item : view->Equip_List)
            list.push_back({{"key", item.key}, {"itemNum", item.itemNum}, {"icon", item.icon}});
        return nlohmann::json{{"positions", list}};
    });
}

}  // namespace

void RegisterDetailPanel(engine::Engine& e) {
    RegisterItemPanelComponents(e.components());
    AddItemPanelSections(e.Service<engine::StateDump>());
}

}  // namespace items
