// The potion side of the Controller: drinking the chosen potions and keeping both potion
// buttons showing what is left.
#include "controls/Controller.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/ItemCatalogue.h"
#include "items/ItemDB.h"
#include "items/Items.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "player/Player.h"
#include "ui/InfoText.h"
#include "ui/Sfx.h"

namespace controls {
namespace {

/// The first item of the list with catalogue number `itemNum`, or null.
const items::Items* FirstWith(std::int32_t itemNum) {
    // The list is searched from the front, so with two stacks of one potion the earlier one is
    // found. Display and drinking both come through here, so the count on a button belongs to the
    // stack the next tap draws from.
    const persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!store) return nullptr;
    for (const items::Items& item : store->itemList)
        if (item.itemNum == itemNum) return &item;
    return nullptr;
}

// Expects the picture as child 0 of the button and the count as child 1; a missing child or
// component is passed over.
void Show(engine::GameObject* button, const std::string& icon, float alpha, const std::string& count) {
    if (!button) return;
    if (button->childCount() > 0)
        if (auto* image = button->GetChild(0)->GetComponent<engine::ui::Image>()) {
            image->sprite = icon;
            image->color = {1.0f, 1.0f, 1.0f, alpha};
        }
    if (button->childCount() > 1)
        if (auto* text = button->GetChild(1)->GetComponent<engine::ui::Text>()) text->text = count;
}

}  // namespace

void Controller::HpPotionUse() { PotionUse(true); }
void Controller::MpPotionUse() { PotionUse(false); }

void Controller::PotionUse(bool hp) {
    const player::Player* character = player::Player::Instance();
    persistence::Database* db = persistence::Database::Instance();
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!character || !character->life || !db || !store) return;
    const std::int32_t chosen = hp ? db->hpPotion : db->mpPotion;
    const items::Items* item = FirstWith(chosen);
    // A chosen number of 0 stands for an empty button: it fails here and in the else branch, so
    // such a tap does nothing. A chosen potion that is missing or used up gets the message
    // instead.
    if (item && chosen != 0 && item->count > 0) {
        // Not capped here: the next stat refresh brings it down to the maximum.
        if (hp) {
            db->SetHp(db->Hp() + item->stat);
            db->DataSaveSlot("Hp", db->Hp());
        } else {
            db->SetMp(db->Mp() + item->stat);
            db->DataSaveSlot("Mp", db->Mp());
        }
        db->DataSaving();
        // `item` points into itemList, so its key is copied out before the store calls below,
        // which could change that list.
        const std::int32_t key = item->key;
        store->DataReset(key);
        // The count is lowered in _data, after DataReset for the same key, and not in the item
        // itself. With 3 in _data[0], 2 is saved; with 1, the result is 0 and the entry is
        // deleted.
        store->_data[0] -= 1;
        if (store->_data[0] <= 0) store->DataDelete(key);
        else store->DatabaseSave(key);
        if (ui::Sfx* sfx = ui::Sfx::Instance()) sfx->PlayPotion();
    } else if (chosen != 0) {
        if (ui::InfoText* info = ui::InfoText::Instance()) info->Info("notEnoughPotion");
    }
}

void Controller::Update() {
    const persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    PotionDisplay(hpButton.Get(), db->hpPotion);
    PotionDisplay(mpButton.Get(), db->mpPotion);
}

void Controller::PotionDisplay(engine::GameObject* button, std::int32_t potion) {
    const items::Items* item = FirstWith(potion);
    if (item && potion != 0 && item->count >= 1) {
        Show(button, item->icon, 1.0f, std::to_string(item->count));
    } else if (potion != 0 && !item) {
        // None left: the catalogue's picture, and a count of 0.
        const items::ItemDB* row = items::ItemCatalogue::Find(potion);
        Show(button, row ? row->icon : std::string(), 1.0f, "0");
    } else if (potion == 0) {
        // Alpha 0 makes the picture invisible, and the empty text clears the count.
        Show(button, nullImage, 0.0f, "");
    }
}

}  // namespace controls
