#pragma once
// The plain actions of the item detail panel (equip, take off, lock, sell, destroy, use and
// the potion assignment) as pure rules: each takes the item and the values it depends on
// and returns what the action comes to, without touching the game. The panel (Option)
// applies the outcome to the item list, the record and the screen, as the enchant panels
// do with EnchantOutcome. Every refusal is one notice and no change.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "items/AmountField.h"
#include "items/Items.h"

namespace items {

/// What one action of the detail panel comes to.
struct ItemOutcome {
    /// One change of the item list, applied in order.
    struct Change {
        enum class Kind {
            Set,        ///< stored field `field` of item `key` becomes `value` (one edit cycle)
            Delete,     ///< item `key` is deleted (later keys move down)
            MoveToEnd,  ///< item `key` moves to the end of the list (ItemDatabase::Temp)
        };
        Kind kind = Kind::Set;
        std::int32_t key = 0;
        Items::Field field = Items::kCount;
        std::int32_t value = 0;
        bool operator==(const Change&) const = default;
    };
    enum class Sound { None, Potion, Portal };

    std::vector<Change> changes;
    std::optional<std::int64_t> coinGain;  ///< coins the record gains (saved)
    std::optional<std::int32_t> hpGain;    ///< HP the record gains (saved)
    std::optional<std::int32_t> mpGain;    ///< MP the record gains (saved)
    /// The potion button's new potion: HP slot or MP slot, and its item number (0 empties it).
    struct PotionSlot {
        bool hp = true;
        std::int32_t itemNum = 0;
    };
    std::optional<PotionSlot> potion;
    /// The record is committed after its changes (also when it did not change).
    bool commit = false;
    std::string notice;  ///< notice key to show; empty for none
    Sound sound = Sound::None;
    /// The action was carried out (its confirmation closes and its amount field empties).
    bool done = false;
    /// Equipping replaces the item worn for the type: the panel sets `autoUnEquip` and runs
    /// UnEquip, which swaps the two.
    bool swap = false;
    bool refreshBag = false;  ///< the bag tabs and the equipment view refill
    bool closePanel = false;  ///< the detail panel and its confirmations close
    /// The return scroll: leave for the village of the record's region.
    bool returnScroll = false;
};

class ItemActions {
public:
    /// Wearing `item` at character level `lv`, with `worn` the item worn for its type (null
    /// for none): nothing for a non-equipment item; "notEnoughEquip" below its level; a swap
    /// when the type is worn; else worn, refreshed and closed.
    static ItemOutcome Equip(const Items& item, std::int32_t lv, const Items* worn);
    /// Taking `item` off: not worn any more and moved to the end of the list. With `swap`
    /// (the UnEquip that Equip runs), `worn` is taken off instead and `item` worn; nothing
    /// when `worn` is null or `item` itself.
    static ItemOutcome UnEquip(const Items& item, bool swap, const Items* worn);
    /// Locking (`lock`) or unlocking `item`.
    static ItemOutcome Lock(const Items& item, bool lock);
    /// Selling: a stack (scrolls, potions) by the typed `amount`, anything else whole; for
    /// `price` coins each with `coin` coins against the ceiling `coinMax`.
    static ItemOutcome Sell(const Items& item, const AmountField::Amount& amount, std::int64_t coin, std::int32_t price,
                            std::int64_t coinMax);
    /// Destroying: a stack by the typed `amount`, anything else whole.
    static ItemOutcome Destroy(const Items& item, const AmountField::Amount& amount);
    /// Using one of a stack with the character at `hp`: a potion restores its stat as HP
    /// (even index) or MP; the return scroll leaves for the region's village; other scrolls
    /// have no use here. A defeated character (`hp` 0 or less) uses nothing: "dead".
    static ItemOutcome Use(const Items& item, std::int32_t hp);
    /// The potion button: puts a potion on its slot (HP or MP by its index), or takes it off
    /// when it is there already. `hpPotion` and `mpPotion` are the slots' potions now.
    static ItemOutcome EquipPotion(const Items& item, std::int32_t hpPotion, std::int32_t mpPotion);
};

}  // namespace items
