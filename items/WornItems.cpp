/*
 * Finds the worn piece by scanning in list order; the result points into the caller's list.
 */
#include "items/WornItems.h"

#include "items/ItemType.h"

namespace items {

const Items* WornItem(const std::vector<Items>& list, int type) {
    for (const Items& item : list)
        if (item.equipment == 1 && ItemType::Of(item.itemNum) == type) return &item;
    return nullptr;
}

}  // namespace items
