/*
 * Sells the pieces of the current equipment tab once the player confirms. Update turns the tab
 * into a range of item types each frame, and SellClick uses the range as Update last left it, so
 * the two share `startNum` and `endNum`. The first button only opens the confirmation panel; the
 * sale hangs on the confirm button. Each piece is paid for, removed and saved before the next is
 * looked at.
 */
#include "economy/SellAll.h"

#include "economy/Inventory.h"
#include "economy/Tab.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"

#include "items/ItemType.h"
#include "items/Items.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/MaxCount.h"
#include "run/GameManager.h"
#include "ui/PanelManager.h"

namespace economy {
namespace {


// The `true` takes in inactive objects too, so tabs that are not on screen are refilled as well.
void RefreshTabs() {
    for (Inventory* inventory : engine::GameObject::FindObjectsOfType<Inventory>(true)) inventory->Inventorys();
}

}  // namespace

void SellAll::Load(const engine::ContentReader& r) {
    r.GetLink("sellAllButton", button_);
    r.GetLink("sellAllPanel", panel_);
    r.GetLink("confirmButton", confirm_);
}

void SellAll::Start() {
    if (auto* b = button_.Get()) b->onClick.AddListener(*this, [this] { SellAllPanel(); });
    if (auto* b = confirm_.Get()) b->onClick.AddListener(*this, [this] { SellClick(); });
}

void SellAll::Update() {
    const run::GameManager* game = run::GameManager::Instance();
    const bool npc = game && game->npcEnchant;
    const int tab = Tab::Instance() ? Tab::Instance()->id : 0;
    // Only the three equipment tabs sell: on the use tab the range is empty and the button hidden.
    const bool equipmentTab = tab >= items::ItemType::kWeaponTab && tab <= items::ItemType::kAccessoryTab;
    startNum = equipmentTab ? items::ItemType::FirstOfTab(tab) : 0;
    endNum = equipmentTab ? items::ItemType::LastOfTab(tab) : 0;
    if (auto* button = button_.Get()) button->gameObject().SetActive(npc && equipmentTab);
}

void SellAll::SellAllPanel() {
    if (engine::GameObject* panel = panel_.Get()) panel->SetActive(true);
}

void SellAll::SellClick() {
    persistence::Database* record = persistence::Database::Instance();
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    ui::PanelManager* notices = ui::PanelManager::Instance();
    const std::int64_t coinMax = persistence::MaxCount::CoinCeiling();
    if (record && store) {
        // Only the coin ceiling changes this, so the same notice appears when no piece qualified.
        std::string result = "sellSuccess";
        std::size_t i = 0;
        while (i < store->itemList.size()) {
            const items::Items& item = store->itemList[i];
            const int type = items::ItemType::Of(item.itemNum);
            // Both ends of the type range are included.
            const bool sellable =
                item.key != 0 && type >= startNum && type <= endNum && item.equipment != 1 && item.locks != 1;
            if (!sellable) {
                ++i;
                continue;
            }
            // In 64 bits: a price near the ceiling must not wrap the sum.
            if (static_cast<std::int64_t>(item.price) + record->Coin() >= coinMax) {
                // With a ceiling of 1000 and 900 coins held, a price of 99 is sold and one of 100
                // stops the sale. Pieces sold before the stop stay sold, and cheaper ones further
                // on are not tried.
                result = "coinFull";
                break;
            }
            // `item` refers into the list itself, so its price has to be used before DataDelete
            // moves the entries.
            record->SetCoin(record->Coin() + item.price);
            record->DataSave("Coin", record->Coin());
            store->DataDelete(item.key);  // later keys shift down; the list length is saved with it
            record->DataSaving();
            i = 1;
        }
        if (notices) notices->Panel(result);
        RefreshTabs();
    }
    if (engine::GameObject* panel = panel_.Get()) panel->SetActive(false);
}

}  // namespace economy
