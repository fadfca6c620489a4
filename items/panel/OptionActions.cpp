// The item actions of the detail panel: equip and take off, lock, sell, destroy, use and
// the potion assignment. Every refusal shows one notice and changes nothing.
#include "items/panel/Option.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "run/GameManager.h"
#include "run/MapChange.h"
#include "items/AmountField.h"
#include "items/panel/BagView.h"
#include "items/panel/Equipment.h"
#include "items/ItemSale.h"
#include "items/ItemType.h"
#include "items/Items.h"
#include "items/WornItems.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/MaxCount.h"
#include "ui/PanelManager.h"
#include "ui/Sfx.h"

namespace items {
namespace {

/// Scrolls and potions stack; their sale and destruction take an amount.
bool IsStack(std::int32_t itemNum) { return ItemType::IsStack(ItemType::Of(itemNum)); }

}  // namespace

// ---- equip and take off ---------------------------------------------------------------

void Option::Equip() {
    const Items* item = Current();
    persistence::Database* record = persistence::Database::Instance();
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!item || !record || !store || !ItemType::IsEquipment(item->type)) return;
    if (record->Lv() < item->equipLv) {
        Notice("notEnoughEquip");
        return;
    }
    if (WornItem(store->itemList, item->type)) {
        autoUnEquip = true;
        UnEquip();
        return;
    }
    store->DataReset(key);
    store->_data[Items::kEquipment] = 1;
    store->DatabaseSave(key);
    ClosePanel();
    ChangeInven();
}

void Option::UnEquip() {
    Items* item = Find(key);
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!item || !store) {
        autoUnEquip = false;
        return;
    }
    // The position empties now; the refill below puts whatever is worn back into it.
    if (Equipment* view = Equipment::Instance()) view->Clear(ItemType::EquipmentSlot(item->type));
    if (autoUnEquip) {
        autoUnEquip = false;
        const Items* old = WornItem(store->itemList, item->type);
        if (!old || old->key == key) return;
        const std::int32_t oldKey = old->key;
        store->DataReset(oldKey);
        store->_data[Items::kEquipment] = 0;
        store->DatabaseSave(oldKey);
        store->DataReset(key);
        store->_data[Items::kEquipment] = 1;
        store->DatabaseSave(key);
        store->Temp(oldKey);
    } else {
        store->DataReset(key);
        store->_data[Items::kEquipment] = 0;
        store->DatabaseSave(key);
        store->Temp(key);
    }
    ClosePanel();
    ChangeInven();
}

// ---- lock ---------------------------------------------------------------------------------

void Option::Lock() {
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (locks || !store || !Current()) return;
    locks = true;
    store->DataReset(key);
    store->_data[Items::kLocks] = 1;
    store->DatabaseSave(key);
}

void Option::UnLock() {
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!locks || !store || !Current()) return;
    locks = false;
    store->DataReset(key);
    store->_data[Items::kLocks] = 0;
    store->DatabaseSave(key);
}

// ---- sell and destroy -----------------------------------------------------------------

void Option::SellPanel() {
    const Items* item = Current();
    if (!item) return;
    if (IsStack(item->itemNum)) {
        if (engine::ui::InputField* f = Field("inputField")) f->SetText("");
        if (engine::GameObject* p = sellCountPanel.Get()) p->SetActive(true);
        FocusField("inputField");
    } else if (engine::GameObject* p = sellPanel.Get()) {
        p->SetActive(true);
    }
}

void Option::ItemDestroyPanel() {
    const Items* item = Current();
    if (!item) return;
    if (IsStack(item->itemNum)) {
        if (engine::ui::InputField* f = Field("inputField_2")) f->SetText("");
        if (engine::GameObject* p = itemDestroyCountPanel.Get()) p->SetActive(true);
        FocusField("inputField_2");
    } else if (engine::GameObject* p = itemDestroyPanel.Get()) {
        p->SetActive(true);
    }
}

void Option::Sell() {
    const Items* item = Current();
    if (!item) return;
    if (IsStack(item->itemNum))
        SellStack(*item);
    else
        SellOne(*item);
}

void Option::SellStack(const Items& item) {
    persistence::Database* record = persistence::Database::Instance();
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    engine::ui::InputField* field = Field("inputField");
    if (!record || !store || !field) return;
    const AmountField::Amount n = AmountField::Parse(field->text());
    const SaleVerdict verdict = ItemSale::SellStack(item.count, n, record->Coin(), priceSell, CoinMax());
    if (!verdict.proceed) {
        if (!verdict.notice.empty()) Notice(verdict.notice);
        return;
    }
    const std::int32_t amount = static_cast<std::int32_t>(n.value);
    record->SetCoin(static_cast<std::int32_t>(record->Coin() + AmountField::Total(priceSell, amount)));
    record->DataSave("Coin", record->Coin());
    record->DataSaving();
    const std::int32_t sold = key;
    const std::int32_t left = item.count - amount;
    store->DataReset(sold);
    store->_data[Items::kCount] = left;
    store->DatabaseSave(sold);
    if (left == 0) {
        store->DataDelete(sold);
        ChangeInven();
        ClosePanel();
    }
    if (engine::GameObject* p = sellCountPanel.Get()) p->SetActive(false);
    Notice("sellSuccess");
    field->SetText("");
}

void Option::SellOne(const Items& item) {
    persistence::Database* record = persistence::Database::Instance();
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!record || !store) return;
    const SaleVerdict verdict =
        ItemSale::SellOne(item.equipment == 1, item.locks == 1, record->Coin(), priceSell, CoinMax());
    if (!verdict.proceed) {
        Notice(verdict.notice);
        return;
    }
    record->SetCoin(static_cast<std::int32_t>(record->Coin() + static_cast<std::int64_t>(priceSell)));
    record->DataSave("Coin", record->Coin());
    record->DataSaving();
    store->DataDelete(key);
    if (engine::GameObject* p = sellPanel.Get()) p->SetActive(false);
    Notice("sellSuccess");
    ChangeInven();
    ClosePanel();
}

void Option::ItemDestroy() {
    const Items* item = Current();
    if (!item) return;
    if (IsStack(item->itemNum))
        DestroyStack(*item);
    else
        DestroyOne(*item);
}

void Option::DestroyStack(const Items& item) {
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    engine::ui::InputField* field = Field("inputField_2");
    if (!store || !field) return;
    const AmountField::Amount n = AmountField::Parse(field->text());
    const SaleVerdict verdict = ItemSale::DestroyStack(item.count, n);
    if (!verdict.proceed) {
        if (!verdict.notice.empty()) Notice(verdict.notice);
        return;
    }
    const std::int32_t gone = key;
    const std::int32_t left = item.count - static_cast<std::int32_t>(n.value);
    store->DataReset(gone);
    store->_data[Items::kCount] = left;
    store->DatabaseSave(gone);
    if (left == 0) {
        store->DataDelete(gone);
        ChangeInven();
        ClosePanel();
    }
    if (engine::GameObject* p = itemDestroyCountPanel.Get()) p->SetActive(false);
    Notice("itemDestroy");
    field->SetText("");
}

void Option::DestroyOne(const Items& item) {
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!store) return;
    const SaleVerdict verdict = ItemSale::DestroyOne(item.equipment == 1, item.locks == 1);
    if (!verdict.proceed) {
        Notice(verdict.notice);
        return;
    }
    store->DataDelete(key);
    if (engine::GameObject* p = itemDestroyPanel.Get()) p->SetActive(false);
    Notice("itemDestroy");
    ChangeInven();
    ClosePanel();
}

// ---- use ----------------------------------------------------------------------------------

void Option::UseOne(const Items& item) {
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!store) return;
    const std::int32_t used = key;
    const std::int32_t left = item.count - 1;
    if (left <= 0) {
        store->DataDelete(used);
        ClosePanel();
    } else {
        store->DataReset(used);
        store->_data[Items::kCount] = left;
        store->DatabaseSave(used);
    }
}

void Option::Using() {
    const Items* item = Current();
    persistence::Database* record = persistence::Database::Instance();
    if (!item || !record || item->count <= 0) return;
    // A defeated character (HP at 0 until the way back revives it) uses nothing: a potion
    // would give it HP without bringing it back, a return scroll would carry the body away.
    if (record->Hp() <= 0) {
        Notice("dead");
        return;
    }
    if (item->type == ItemType::Potion) {
        if (ItemType::IsHpPotion(item->itemNum)) {
            record->SetHp(record->Hp() + item->stat);
            record->DataSaveSlot("Hp", record->Hp());
        } else {
            record->SetMp(record->Mp() + item->stat);
            record->DataSaveSlot("Mp", record->Mp());
        }
        record->DataSaving();
        if (ui::Sfx* sfx = ui::Sfx::Instance()) sfx->PlayPotion();
        UseOne(*item);
        ChangeInven();
        return;
    }
    // Only the return scroll has a use button; other scrolls are spent by enchanting.
    if (item->itemNum == ItemType::kReturnScroll) ReturnScroll(*item);
}

void Option::ReturnScroll(const Items& item) {
    persistence::Database* record = persistence::Database::Instance();
    if (!record) return;
    if (ui::Sfx* sfx = ui::Sfx::Instance()) sfx->PlayPortal();
    UseOne(item);
    ChangeInven();
    if (BagWindow* bag = engine::GameObject::FindObjectOfType<BagWindow>()) bag->Close();
    ClosePanel();
    if (run::GameManager* game = run::GameManager::Instance()) game->eventMap = 0;
    if (ui::PanelManager* panels = ui::PanelManager::Instance())
        for (const char* name : {"bossPayEnter", "bossHpBar", "stageTimer"})
            if (engine::GameObject* p = panels->FindPanel(name)) p->SetActive(false);
    record->map = record->map / 100 * 100;
    record->DataSaveSlot("Map", record->map);
    record->DataSaving();
    run::MapChange::Go(run::MapChange::ReturnScroll());
}

void Option::EquipPotion() {
    const Items* item = Current();
    persistence::Database* record = persistence::Database::Instance();
    if (!item || !record) return;
    if (item->type == ItemType::Potion) {
        const bool hp = ItemType::IsHpPotion(item->itemNum);
        std::int32_t& slot = hp ? record->hpPotion : record->mpPotion;
        if (slot == item->itemNum) {
            slot = 0;
            Notice("unequipPotion");
        } else {
            slot = item->itemNum;
            Notice("equipPotion");
        }
        record->DataSaveSlot(hp ? "HpPotion" : "MpPotion", slot);
    }
    record->DataSaving();
}

std::int64_t Option::CoinMax() {
    const persistence::MaxCount* caps = persistence::MaxCount::Instance();
    return caps ? caps->coinMax : 99'999'999;
}

}  // namespace items
