// The item actions of the detail panel: equip and take off, lock, sell, destroy, use and
// the potion assignment. ItemActions decides what each comes to; the panel applies the
// outcome to the item list, the record and the screen. Every refusal shows one notice and
// changes nothing.
#include "items/panel/Option.h"

#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "items/AmountField.h"
#include "items/ItemActions.h"
#include "items/ItemType.h"
#include "items/Items.h"
#include "items/WornItems.h"
#include "items/panel/BagView.h"
#include "items/panel/Equipment.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/MaxCount.h"
#include "run/GameManager.h"
#include "run/MapChange.h"
#include "ui/PanelManager.h"
#include "ui/Sfx.h"

namespace items {
namespace {

/// Scrolls and potions stack; their sale and destruction take an amount.
bool IsStack(const Items& item) { return ItemType::IsStack(ItemType::Of(item.itemNum)); }

}  // namespace

// Works through the outcome in a fixed order: record values, list changes, sound, notice, bag
// redraw, close, and last the return journey. Each part is optional and skipped when the outcome
// leaves it out, so an outcome holding only a notice changes no data.
void Option::Apply(const ItemOutcome& out) {
    persistence::Database* record = persistence::Database::Instance();
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (record) {
        if (out.coinGain) {
            // The sum is narrowed to 32 bits and not capped here. Sell passes the current coins
            // and the coin ceiling to ItemActions, which works out the gain.
            record->SetCoin(static_cast<std::int32_t>(record->Coin() + *out.coinGain));
            record->DataSave("Coin", record->Coin());
        }
        if (out.hpGain) {
            // The save below reads Hp() back instead of reusing the sum, so the value saved is the
            // one the record holds after SetHp. Mp and coins follow the same pattern.
            record->SetHp(record->Hp() + *out.hpGain);
            record->DataSaveSlot("Hp", record->Hp());
        }
        if (out.mpGain) {
            record->SetMp(record->Mp() + *out.mpGain);
            record->DataSaveSlot("Mp", record->Mp());
        }
        if (out.potion) {
            // The reference picks one of the two potion fields, and the same `hp` flag picks the
            // save name below. Field and name must stay paired, or one potion would be saved under
            // the other's name.
            std::int32_t& slot = out.potion->hp ? record->hpPotion : record->mpPotion;
            slot = out.potion->itemNum;
            record->DataSaveSlot(out.potion->hp ? "HpPotion" : "MpPotion", slot);
        }
        // Comes after every record value above has been written and runs only when the outcome
        // asks for it.
        if (out.commit) record->DataSaving();
    }
    if (store) {
        // Changes run in the order the outcome lists them, and each finds its record by key.
        for (const ItemOutcome::Change& change : out.changes) {
            switch (change.kind) {
                case ItemOutcome::Change::Kind::Set:
                    // These three steps belong together and in this order: DataReset for the key,
                    // one field of the shared `_data` overwritten, then DatabaseSave for the same
                    // key. One Set changes one field, so two fields take two changes.
                    store->DataReset(change.key);
                    store->_data[change.field] = change.value;
                    store->DatabaseSave(change.key);
                    break;
                case ItemOutcome::Change::Kind::Delete: store->DataDelete(change.key); break;
                case ItemOutcome::Change::Kind::MoveToEnd: store->Temp(change.key); break;
            }
        }
    }
    if (ui::Sfx* sfx = ui::Sfx::Instance()) {
        if (out.sound == ItemOutcome::Sound::Potion) sfx->PlayPotion();
        if (out.sound == ItemOutcome::Sound::Portal) sfx->PlayPortal();
    }
    if (!out.notice.empty()) Notice(out.notice);
    // Follows the list changes, so the tabs are redrawn from the new list.
    if (out.refreshBag) ChangeInven();
    if (out.closePanel) ClosePanel();
    // Stays last because it closes the bag and this panel, saves the record and changes the map.
    if (out.returnScroll) LeaveForVillage();
}

// ---- equip and take off ---------------------------------------------------------------

void Option::Equip() {
    const Items* item = Current();
    const persistence::Database* record = persistence::Database::Instance();
    const persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!item || !record || !store) return;
    // WornItem looks in the list for what is worn for this item's type, which lets ItemActions
    // tell a plain equip from a swap.
    const ItemOutcome out = ItemActions::Equip(*item, record->Lv(), WornItem(store->itemList, item->type));
    // On a swap this outcome is not applied. With item B shown while item A is worn, the flag is
    // set and UnEquip hands ItemActions both B and A, so a single Apply does the whole exchange.
    if (out.swap) {
        autoUnEquip = true;
        UnEquip();
        return;
    }
    Apply(out);
}

// Serves two callers: the button takes off the shown item with `autoUnEquip` false, and Equip runs
// it with the flag true to swap.
void Option::UnEquip() {
    const Items* item = Current();
    const persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!item || !store) {
        // The flag is dropped on this early way out too; left set, it would turn the next plain
        // take-off into a swap.
        autoUnEquip = false;
        return;
    }
    // The position empties now; the refill after the change puts whatever is worn back.
    if (Equipment* view = Equipment::Instance()) view->Clear(ItemType::EquipmentSlot(item->type));
    // The flag is copied and cleared before Apply, so it covers this one call and is already false
    // while the bag is redrawn.
    const bool swap = autoUnEquip;
    autoUnEquip = false;
    Apply(ItemActions::UnEquip(*item, swap, WornItem(store->itemList, item->type)));
}

// ---- lock ---------------------------------------------------------------------------------

void Option::Lock() {
    const Items* item = Current();
    // An item that is already locked ends here without a notice. The store is checked first
    // because Apply skips list changes without it, and `locks` would then differ from the item.
    if (locks || !persistence::ItemDatabase::Instance() || !item) return;
    locks = true;
    Apply(ItemActions::Lock(*item, true));
}

void Option::UnLock() {
    const Items* item = Current();
    // Mirrors Lock: goes on only while `locks` is true, and flips it before Apply.
    if (!locks || !persistence::ItemDatabase::Instance() || !item) return;
    locks = false;
    Apply(ItemActions::Lock(*item, false));
}

// ---- sell and destroy -----------------------------------------------------------------

void Option::SellPanel() {
    // Opens a confirmation and sells nothing; the sale waits for Sell. A stack gets the window
    // with an amount field, a single item the plain one.
    const Items* item = Current();
    if (!item) return;
    if (IsStack(*item)) {
        // Empties the field so an amount typed earlier is not confirmed by mistake.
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
    // The same choice as in SellPanel, but with its own field `inputField_2`, so sale and
    // destruction amounts never mix.
    if (IsStack(*item)) {
        if (engine::ui::InputField* f = Field("inputField_2")) f->SetText("");
        if (engine::GameObject* p = itemDestroyCountPanel.Get()) p->SetActive(true);
        FocusField("inputField_2");
    } else if (engine::GameObject* p = itemDestroyPanel.Get()) {
        p->SetActive(true);
    }
}

void Option::Sell() {
    const Items* item = Current();
    const persistence::Database* record = persistence::Database::Instance();
    if (!item || !record || !persistence::ItemDatabase::Instance()) return;
    // Worked out before Apply, because the outcome may delete the record `item` points to; after
    // Apply only `stack`, `field` and `out` are used.
    const bool stack = IsStack(*item);
    engine::ui::InputField* field = stack ? Field("inputField") : nullptr;
    // A stack needs an amount, so without its field nothing is sold. A single item has no field
    // and Parse gets an empty text.
    if (stack && !field) return;
    const AmountField::Amount amount = AmountField::Parse(field ? field->text() : std::string_view{});
    const ItemOutcome out =
        ItemActions::Sell(*item, amount, record->Coin(), priceSell, persistence::MaxCount::CoinCeiling());
    Apply(out);
    // After a refusal the confirmation and the typed amount stay, so the player can correct the
    // number and confirm again.
    if (!out.done) return;
    if (engine::GameObject* p = (stack ? sellCountPanel : sellPanel).Get()) p->SetActive(false);
    if (field) field->SetText("");
}

void Option::ItemDestroy() {
    const Items* item = Current();
    // Unlike Sell this needs no character record, since neither price nor coins are passed on.
    if (!item || !persistence::ItemDatabase::Instance()) return;
    const bool stack = IsStack(*item);
    engine::ui::InputField* field = stack ? Field("inputField_2") : nullptr;
    if (stack && !field) return;
    const AmountField::Amount amount = AmountField::Parse(field ? field->text() : std::string_view{});
    const ItemOutcome out = ItemActions::Destroy(*item, amount);
    Apply(out);
    // As in Sell, the confirmation closes and the field empties only when the destruction was
    // carried out.
    if (!out.done) return;
    if (engine::GameObject* p = (stack ? itemDestroyCountPanel : itemDestroyPanel).Get()) p->SetActive(false);
    if (field) field->SetText("");
}

// ---- use ----------------------------------------------------------------------------------

void Option::Using() {
    const Items* item = Current();
    const persistence::Database* record = persistence::Database::Instance();
    if (!item || !record) return;
    // ItemActions gets the current HP to decide with. An outcome with `returnScroll` set makes
    // Apply finish in LeaveForVillage.
    Apply(ItemActions::Use(*item, record->Hp()));
}

void Option::LeaveForVillage() {
    persistence::Database* record = persistence::Database::Instance();
    // Checked before anything closes, so without a record the windows and the stage stay as they
    // are.
    if (!record) return;
    if (BagWindow* bag = engine::GameObject::FindObjectOfType<BagWindow>()) bag->Close();
    ClosePanel();
    if (run::GameManager* game = run::GameManager::Instance()) game->eventMap = 0;
    if (ui::PanelManager* panels = ui::PanelManager::Instance())
        for (const char* name : {"bossPayEnter", "bossHpBar", "stageTimer"})
            if (engine::GameObject* p = panels->FindPanel(name)) p->SetActive(false);
    // Integer division drops the last two digits: map 305 gives 305 / 100 = 3, then 3 * 100 = 300.
    // A map that is already a multiple of 100 keeps its number.
    record->map = record->map / 100 * 100;
    record->DataSaveSlot("Map", record->map);
    // The new map is saved before Go, so the record already names the village when the change
    // starts.
    record->DataSaving();
    run::MapChange::Go(run::MapChange::ReturnScroll());
}

void Option::EquipPotion() {
    const Items* item = Current();
    const persistence::Database* record = persistence::Database::Instance();
    if (!item || !record) return;
    // Both assigned potions go in for the decision; Apply then writes only the one that
    // `potion->hp` selects.
    Apply(ItemActions::EquipPotion(*item, record->hpPotion, record->mpPotion));
}

}  // namespace items
