/*
 * Builds one bag tab and fills its slots from the shared item list. Awake runs Build, which picks
 * the tab's item types and slot count from the object's name, makes the slots and fills them once.
 * Later fills go through Inventorys, called by Update when sw is set or by Refill for the item
 * panels. Each fill writes item keys into the slots and hands worn items to InventoryPanel.
 */
#include "economy/Inventory.h"

#include "economy/InventoryPanel.h"
#include "economy/Slot.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "items/ItemType.h"
#include "items/Items.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"

namespace economy {

void Inventory::Awake() { Build(); }

void Inventory::OnDisable() { sw = true; }

void Inventory::OnEnable() { focusFirst_ = true; }

void Inventory::Load(const engine::ContentReader& r) { r.GetLink("slot", slot); }

void Inventory::Update() {
    // OnDisable and InventoryPanel::OpenInventoryClick set sw. The fill waits for Update because
    // Inventorys returns early while the tab is not active in the hierarchy.
    if (sw) {
        sw = false;
        Inventorys();
    }
    if (!focusFirst_) return;
    focusFirst_ = false;
    // The tab just came into view: put the keyboard on its first slot, so arrows walk the
    // slots and Enter opens the item without a pointer.
    if (!slots_.empty() && engine::Engine::HasCurrent())
        if (Slot* first = slots_.front().Get())
            if (auto* button = first->GetComponent<engine::ui::Button>())
                engine::Engine::Current().events().SetFocus(button, false);
}

void Inventory::Build() {
    if (built_) return;
    built_ = true;
    engine::GameObject& self = gameObject();
    // If the object lacks this nesting, panel stays unset and InputSlot makes no slots.
    if (self.childCount() > 0 && self.GetChild(0)->childCount() > 0) panel = self.GetChild(0)->GetChild(0);
    const std::string& name = self.name();
    const persistence::Database* record = persistence::Database::Instance();
    int count = 0;
    using items::ItemType;
    if (name == "Weapon") {
        tabId = ItemType::kWeaponTab, count = record ? record->SlotCount_0() : 0;
    } else if (name == "Armor") {
        tabId = ItemType::kArmorTab, count = record ? record->SlotCount_1() : 0;
    } else if (name == "Acc") {
        tabId = ItemType::kAccessoryTab, count = record ? record->SlotCount_2() : 0;
    } else if (name == "Use") {
        tabId = ItemType::kUseTab, count = kUseSlots;
    }
    // An unknown name leaves tabId at -1, the type range at 0 to 0 and the count at 0.
    if (tabId >= 0) {
        type_S = ItemType::FirstOfTab(tabId);
        type_E = ItemType::LastOfTab(tabId);
    }
    // The slots must exist before they can be filled. firstSw is still true during this fill,
    // which lets it pass the visibility check in Inventorys; clearing it afterwards makes later
    // fills need a visible tab. Clearing sw keeps the next Update from filling again.
    InputSlot(count);
    Inventorys();
    firstSw = false;
    sw = false;
}

void Inventory::InputSlot(int count) {
    engine::GameObject* container = panel.Get();
    const engine::GameObject* templ = slot.Get();
    if (!container || !templ) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* copy = engine::GameObject::Instantiate(*templ, std::nullopt, 0.0f, container);
        if (!copy) continue;
        // Numbered from the slots already held, so a second call continues the names: after 60
        // slots the next is "Slot_60".
        copy->SetName("Slot_" + std::to_string(slots_.size()));
        copy->SetActive(true);
        if (Slot* s = copy->GetComponent<Slot>()) slots_.emplace_back(s);
    }
}

void Inventory::Inventorys() {
    if (!firstSw && !gameObject().activeInHierarchy()) return;
    const persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!store) return;
    InventoryPanel* bag = InventoryPanel::Instance();
    const std::vector<items::Items>& list = store->itemList;
    // One cursor is shared by all slots, so no item is shown twice. In the weapon tab, a list of
    // worn sword, potion, axe sends the sword to the equipment view, passes over the potion and
    // puts the axe in slot 0; slot 1 finds the list used up.
    std::size_t next = 0;
    for (const engine::Ref<Slot>& ref : slots_) {
        Slot* s = ref.Get();
        if (!s) continue;
        // Cleared before the search, so a slot left over after the last item becomes empty;
        // Slots() below still runs for it.
        s->key = 0;
        while (next < list.size()) {
            const items::Items& item = list[next++];
            const int type = items::ItemType::Of(item.itemNum);
            if (item.key == 0 || type < type_S || type > type_E) continue;
            if (item.equipment == 1) {
                // A worn item takes no slot; it fills its position of the equipment view.
                if (bag) bag->PlaceEquipped(items::ItemType::EquipmentSlot(type), item.key);
                continue;
            }
            s->key = item.key;
            break;
        }
        s->Slots();
    }
    // Worn items past the last slot still belong in the equipment view.
    for (; next < list.size(); ++next) {
        const items::Items& item = list[next];
        const int type = items::ItemType::Of(item.itemNum);
        if (item.key != 0 && type >= type_S && type <= type_E && item.equipment == 1 && bag)
            bag->PlaceEquipped(items::ItemType::EquipmentSlot(type), item.key);
    }
}

}  // namespace economy
