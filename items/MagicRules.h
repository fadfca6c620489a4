#pragma once
// The rules of magic as pure functions: what one reroll of the three magic options comes
// to given the item, the owned Magic Scroll, the coins and a source of random whole numbers.
#include <cstdint>
#include <functional>

#include "items/EnchantOutcome.h"

namespace items {

class Items;

/// Magic with the Magic Scroll: rerolls all three magic options of a Unique or better item.
class MagicRules {
public:
    static constexpr std::int32_t kMagicScroll = 102;
    /// Lowest grade that takes magic (Unique).
    static constexpr int kLevelNeeded = 3;
    /// Option kinds 1..12, values 1..5.
    static constexpr int kKinds = 12;
    static constexpr int kMaxValue = 5;
    /// Quest counted by every attempt.
    static constexpr int kQuest = 7;

    /// A uniform whole number in [min, maxInclusive].
    using Draw = std::function<int(int min, int maxInclusive)>;

    struct Request {
        const Items* item = nullptr;    ///< E, the item shown in the detail panel
        const Items* scroll = nullptr;  ///< S, the first owned Magic Scroll
        bool locks = false;             ///< the detail panel's lock state
        std::int32_t coin = 0;          ///< the account's coins
        std::int32_t priceMagic = 0;    ///< coins one attempt costs
    };

    /// One attempt (the confirm button): draws three kinds, then three values, only when
    /// the attempt happens. Always succeeds; shows no notice.
    static EnchantOutcome Magic(const Request& request, const Draw& draw);
};

}  // namespace items
