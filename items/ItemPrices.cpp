/*
 * Works out all five coin amounts of one record together; an item with equipLv 65 has tier 2, so
 * enchanting costs 3000.
 */
#include "items/ItemPrices.h"

#include "items/Items.h"

namespace items {

ItemPrices ItemPrices::Of(const Items& item) {
    const std::int32_t tier = item.equipLv / 30;
    ItemPrices p;
    p.sell = item.price;
    p.enchant = tier * 1000 + 1000;
    p.gold = (tier + 1) * (item.level * 1000 + 1000);
    p.power = (tier + 1) * (item.power * 1000 + 1000);
    p.magic = (tier + 1) * (item.level * 5000 + 5000);
    return p;
}

}  // namespace items
