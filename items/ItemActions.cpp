/*
 * Works out the result of one button press in the item detail panel as data. Each action fills an
 * ItemOutcome from its arguments alone, and an early return gives either a notice without changes
 * or an outcome that changes no item. Selling and destroying first split stacks from single items,
 * then let an ItemSale verdict decide before anything is recorded. Changes name items by key and
 * are applied in order, so field edits come ahead of a delete or move in the same list.
 */
#include "items/ItemActions.h"

#include "items/ItemSale.h"
#include "items/ItemType.h"

namespace items {
namespace {

using Change = ItemOutcome::Change;

Change Set(std::int32_t key, Items::Field field, std::int32_t value) { return {Change::Kind::Set, key, field, value}; }
// The field and value are fillers equal to the defaults of Change. Its defaulted comparison
// includes them, so two deletes of one key compare equal only while these stay the same.
Change Delete(std::int32_t key) { return {Change::Kind::Delete, key, Items::kCount, 0}; }
Change MoveToEnd(std::int32_t key) { return {Change::Kind::MoveToEnd, key, Items::kCount, 0}; }

// Takes the type from the item number, while Equip, Use and EquipPotion read the stored `type`.
bool IsStack(const Items& item) { return ItemType::IsStack(ItemType::Of(item.itemNum)); }

/// `used` of the stack go: the count drops, and at 0 the item is deleted and the panel closes.
void TakeFromStack(ItemOutcome& out, const Items& item, std::int32_t used) {
    // Expects `used` to be checked already, since only an exact 0 deletes. With a count of 5,
    // using 2 records count 3 and leaves the panel open; using 5 records count 0, then the delete.
    const std::int32_t left = item.count - used;
    out.changes.push_back(Set(item.key, Items::kCount, left));
    if (left == 0) {
        out.changes.push_back(Delete(item.key));
        out.refreshBag = true;
        out.closePanel = true;
    }
}

ItemOutcome Refused(const std::string& notice) {
    ItemOutcome out;
    out.notice = notice;
    return out;
}

}  // namespace

ItemOutcome ItemActions::Equip(const Items& item, std::int32_t lv, const Items* worn) {
    if (!ItemType::IsEquipment(item.type)) return {};
    // Tested before `worn`, so a character below the level never starts a swap.
    if (lv < item.equipLv) return Refused("notEnoughEquip");
    ItemOutcome out;
    // No changes are recorded here; UnEquip later writes both sides of the exchange in one list.
    if (worn) {
        out.swap = true;
        return out;
    }
    out.changes = {Set(item.key, Items::kEquipment, 1)};
    out.refreshBag = out.closePanel = true;
    return out;
}

ItemOutcome ItemActions::UnEquip(const Items& item, bool swap, const Items* worn) {
    ItemOutcome out;
    if (swap) {
        // With the same item on both sides, the list below would clear its flag, set it again and
        // move it for nothing.
        if (!worn || worn->key == item.key) return out;
        // Both flags are written before the move, so neither edit depends on what the move does to
        // the list.
        out.changes = {Set(worn->key, Items::kEquipment, 0), Set(item.key, Items::kEquipment, 1), MoveToEnd(worn->key)};
    } else {
        out.changes = {Set(item.key, Items::kEquipment, 0), MoveToEnd(item.key)};
    }
    out.refreshBag = out.closePanel = true;
    return out;
}

ItemOutcome ItemActions::Lock(const Items& item, bool lock) {
    ItemOutcome out;
    out.changes = {Set(item.key, Items::kLocks, lock ? 1 : 0)};
    return out;
}

ItemOutcome ItemActions::Sell(const Items& item, const AmountField::Amount& amount, std::int64_t coin,
                              std::int32_t price, std::int64_t coinMax) {
    if (IsStack(item)) {
        const SaleVerdict verdict = ItemSale::SellStack(item.count, amount, coin, price, coinMax);
        if (!verdict.proceed) return Refused(verdict.notice);
        // Narrowed only after SellStack, which gets the stack's count, lets the sale proceed; an
        // earlier cast could cut a huge number down to a plausible one.
        const auto sold = static_cast<std::int32_t>(amount.value);
        ItemOutcome out;
        out.coinGain = AmountField::Total(price, sold);
        out.commit = true;
        TakeFromStack(out, item, sold);
        out.notice = "sellSuccess";
        out.done = true;
        return out;
    }
    const SaleVerdict verdict = ItemSale::SellOne(item.equipment == 1, item.locks == 1, coin, price, coinMax);
    if (!verdict.proceed) return Refused(verdict.notice);
    ItemOutcome out;
    out.coinGain = std::int64_t{price};
    out.commit = true;
    out.changes = {Delete(item.key)};
    out.notice = "sellSuccess";
    out.done = out.refreshBag = out.closePanel = true;
    return out;
}

ItemOutcome ItemActions::Destroy(const Items& item, const AmountField::Amount& amount) {
    if (IsStack(item)) {
        const SaleVerdict verdict = ItemSale::DestroyStack(item.count, amount);
        if (!verdict.proceed) return Refused(verdict.notice);
        ItemOutcome out;
        TakeFromStack(out, item, static_cast<std::int32_t>(amount.value));
        out.notice = "itemDestroy";
        out.done = true;
        return out;
    }
    const SaleVerdict verdict = ItemSale::DestroyOne(item.equipment == 1, item.locks == 1);
    if (!verdict.proceed) return Refused(verdict.notice);
    ItemOutcome out;
    out.changes = {Delete(item.key)};
    out.notice = "itemDestroy";
    out.done = out.refreshBag = out.closePanel = true;
    return out;
}

ItemOutcome ItemActions::Use(const Items& item, std::int32_t hp) {
    ItemOutcome out;
    // Comes before the HP test, so an empty stack gives no notice even for a defeated character.
    if (item.count <= 0) return out;
    // A potion would give HP without bringing the character back, a return scroll would
    // carry the body away: the way back revives it first.
    if (hp <= 0) return Refused("dead");
    const bool potion = item.type == ItemType::Potion;
    // Only the return scroll has a use button; other scrolls are spent by enchanting.
    if (!potion && item.itemNum != ItemType::kReturnScroll) return out;
    if (potion) {
        if (ItemType::IsHpPotion(item.itemNum)) out.hpGain = item.stat;
        else out.mpGain = item.stat;
        out.commit = true;
        out.sound = ItemOutcome::Sound::Potion;
    } else {
        // Unlike the potion branch, this one leaves `commit` false.
        out.sound = ItemOutcome::Sound::Portal;
        out.returnScroll = true;
    }
    // One of the stack goes; the last one takes the item with it and closes the panel.
    const std::int32_t left = item.count - 1;
    // The last one is deleted without first writing count 0, unlike in TakeFromStack: a count of 1
    // gives one Delete, a count of 5 one Set to 4.
    if (left <= 0) {
        out.changes = {Delete(item.key)};
        out.closePanel = true;
    } else {
        out.changes = {Set(item.key, Items::kCount, left)};
    }
    out.refreshBag = true;
    return out;
}

ItemOutcome ItemActions::EquipPotion(const Items& item, std::int32_t hpPotion, std::int32_t mpPotion) {
    ItemOutcome out;
    // Set before the type test, so pressing the button on a non-potion still commits the unchanged
    // record.
    out.commit = true;
    if (item.type != ItemType::Potion) return out;
    const bool hp = ItemType::IsHpPotion(item.itemNum);
    // Compares only with the slot of the potion's own kind. If that slot holds this number, it
    // becomes 0; otherwise the number replaces whatever was there.
    const bool there = (hp ? hpPotion : mpPotion) == item.itemNum;
    out.potion = ItemOutcome::PotionSlot{hp, there ? 0 : item.itemNum};
    out.notice = there ? "unequipPotion" : "equipPotion";
    return out;
}

}  // namespace items
