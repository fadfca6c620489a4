/*
 * Opens and closes the bag and keeps the item key worn at each equipment position. Start hooks the
 * two buttons and registers the panel with PanelManager. Opening clears the worn keys, shows the
 * panel and marks each tab for a refill, during which the tabs report worn items through
 * PlaceEquipped. While the panel is shown, Update overwrites those keys from the item list.
 */
#include "economy/InventoryPanel.h"

#include "economy/Inventory.h"
#include "economy/Slot.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "items/ItemType.h"
#include "items/Items.h"
#include "items/WornItems.h"
#include "items/panel/Equipment.h"
#include "items/panel/Option.h"
#include "persistence/ItemDatabase.h"
#include "run/GameManager.h"
#include "ui/PanelManager.h"

namespace economy {

void InventoryPanel::Load(const engine::ContentReader& r) {
    r.GetLink("panel", panel_);
    r.GetLink("bagButton", bagButton_);
    r.GetLink("closeButton", closeButton_);
    r.GetLink("option", option);
}

engine::GameObject* InventoryPanel::Panel() const { return panel_.Get(); }

bool InventoryPanel::IsShown() const {
    const engine::GameObject* panel = Panel();
    return panel && panel->activeInHierarchy();
}

void InventoryPanel::Start() {
    if (auto* b = bagButton_.Get()) b->onClick.AddListener(*this, [this] { OpenInventoryClick(); });
    if (auto* b = closeButton_.Get()) b->onClick.AddListener(*this, [this] { CloseClick(); });
    if (ui::PanelManager* manager = ui::PanelManager::Instance(); manager && Panel())
        manager->RegisterPanel("inventoryPanel", Panel());
}

void InventoryPanel::OpenInventoryClick() {
    if (engine::GameObject* detail = option.Get()) detail->SetActive(false);
    if (items::Option* detail = items::Option::Instance()) detail->ClosePanel();  // and its confirmations
    if (run::GameManager* game = run::GameManager::Instance()) game->npcEnchant = false;
    // The view is rebuilt from the worn items as the tabs refill on showing.
    equipped_.fill(0);
    // The keys must be cleared before this, since a tab activated for the first time fills itself
    // in Awake and may already place worn items. PlaceEquipped would also refuse to replace an old
    // key.
    if (engine::GameObject* panel = Panel()) panel->SetActive(true);
    for (Inventory* inventory : engine::GameObject::FindObjectsOfType<Inventory>(true)) inventory->sw = true;
}

void InventoryPanel::CloseClick() {
    if (engine::GameObject* panel = Panel()) panel->SetActive(false);
}

void InventoryPanel::PlaceEquipped(int position, std::int32_t key) {
    if (position < 0 || position >= kPositions) return;
    // The first key placed wins: if a position holds 7, a later 9 is ignored until the position is
    // cleared to 0.
    if (equipped_[static_cast<std::size_t>(position)] == 0) equipped_[static_cast<std::size_t>(position)] = key;
}

void InventoryPanel::Update() {
    engine::GameObject* panel = Panel();
    // While hidden, the keys stay as they were last set.
    if (!panel || !panel->activeInHierarchy()) return;
    // Worn keys are read from the list each frame: selling an earlier item shifts keys, so
    // a key kept from the last refill could name another item.
    const persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    for (int p = 0; p < kPositions; ++p) {
        const items::Items* worn =
            store ? items::WornItem(store->itemList, items::ItemType::OfEquipmentSlot(p)) : nullptr;
        // A position with no worn item, or a missing store, is written as 0, so an item taken off
        // disappears on the next frame.
        equipped_[static_cast<std::size_t>(p)] = worn ? worn->key : 0;
    }
}

}  // namespace economy
