/*
 * Both overloads work through the store's working record: DataReset chooses what it stands for,
 * the fields are set in `_data`, and DatabaseSave writes it, so the three steps must stay in this
 * order. The overload with a count looks for a stack to join first; the other appends without
 * looking.
 */
#include "economy/ItemPlus.h"

#include "core/Random.h"
#include "items/Items.h"
#include "persistence/ItemDatabase.h"

namespace economy {
bool ItemPlus(std::int32_t val, std::int32_t itemNum) {
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!store) return false;
    for (const items::Items& item : store->itemList) {
        // Entries with key 0 are passed over, even when their number matches.
        if (item.key == 0 || item.itemNum != itemNum) continue;
        const std::int32_t key = item.key;
        store->DataReset(key);
        store->_data[items::Items::kCount] += val;
        store->DatabaseSave(key);
        return true;
    }
    store->DataReset();
    store->_data[items::Items::kCount] = val;
    store->_data[items::Items::kItemNum] = itemNum;
    store->DatabaseSave();
    return true;
}

bool ItemPlus(std::int32_t itemNum) {
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!store) return false;
    store->DataReset();
    store->_data[items::Items::kItemNum] = itemNum;
    store->_data[items::Items::kEnchantStat] = core::Random::RangeInclusive(kNewEnchantStatMin, kNewEnchantStatMax);
    store->DatabaseSave();
    return true;
}

}  // namespace economy
