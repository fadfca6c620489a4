#pragma once
// What an item is worth and what improving it costs, in coins. The detail panel shows them
// and the enchanting, grade upgrade, power-up and magic panels charge them. The level tier
// is equipLv / 30.
#include <cstdint>

namespace items {

class Items;

struct ItemPrices {
    std::int32_t sell = 0;     ///< the item's price: catalogue price x (1 + grade)
    std::int32_t enchant = 0;  ///< tier x 1000 + 1000
    std::int32_t gold = 0;     ///< grade upgrade: (tier + 1) x (grade x 1000 + 1000)
    std::int32_t power = 0;    ///< power-up: (tier + 1) x (power x 1000 + 1000)
    std::int32_t magic = 0;    ///< magic: (tier + 1) x (grade x 5000 + 5000)

    /// The prices of `item`.
    static ItemPrices Of(const Items& item);
};

}  // namespace items
