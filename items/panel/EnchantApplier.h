#pragma once
// Applies the outcome of an enchant, grade upgrade, power-up or magic attempt to the game:
// uses up the scrolls through the item list's edit cycle, takes the coins, shows the effect
// panel and the notices, plays the sounds, stores the changed item under its current key,
// counts the quests and achievements and commits the record. Also the look-ups the four
// panels share (the first owned item of a number, the shown item, the coins, the weekday
// event flags).
#include <cstdint>

#include "items/EnchantOutcome.h"

namespace items {

class Items;

/// The shared store side of the four improvement panels (needs a running engine).
class EnchantApplier {
public:
    /// What applying an outcome did.
    struct Applied {
        /// Key of the improved item afterwards (lower when a scroll before it was deleted).
        std::int32_t itemKey = 0;
        /// True when a scroll stack ran out and was deleted (the bag tabs are refreshed and
        /// the detail panel closes).
        bool stackEmptied = false;
    };

    /// The first item of the character's list with `itemNum`, or null. Valid until the list
    /// changes.
    static const Items* FirstOf(std::int32_t itemNum);
    /// The shown item of the detail panel, or null.
    static const Items* Shown();
    /// The account's coins (0 without a record).
    static std::int32_t Coin();

    /// The weekday enchant event flag of the daily check, 0 or 1.
    static int EnchantEvent();
    /// The weekday gold event flag of the daily check, 0 or 1.
    static int GoldEvent();

    /// Applies `outcome` for the item with key `itemKey` (see the class comment). A refusal
    /// only shows its notices.
    static Applied Apply(const EnchantOutcome& outcome, std::int32_t itemKey);

    /// Uses up one item numbered `itemNum` (the first in the list): count - 1 and stored, or
    /// deleted at 0. Returns the deleted key, or -1 when none was deleted.
    static std::int32_t UseUpOne(std::int32_t itemNum);
};

}  // namespace items
