/*
 * Turns the bag's item list into free room per tab, starting from the capacities and subtracting
 * what each item takes. Awake and Update both go through Recount, which reads the two persistence
 * singletons and publishes the result in the fields slot_0 to slot_3, where SlotPanel picks it up.
 * Nothing is clamped.
 */
#include "economy/SlotCheck.h"

#include "items/ItemType.h"
#include "items/Items.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"

namespace economy {

std::array<std::int32_t, 4> SlotCheck::FreeRoom(const std::vector<items::Items>& list,
                                                const std::array<std::int32_t, 4>& counts) {
    std::array<std::int32_t, 4> free = counts;
    for (const items::Items& item : list) {
        if (item.key == 0) continue;  // the placeholder record
        const int tab = items::ItemType::BagTab(items::ItemType::Of(item.itemNum));
        // A stack of 30 takes 30 from the use tab, while an unworn equipment piece takes 1
        // whatever its count; a negative tab is skipped.
        if (tab == items::ItemType::kUseTab) free[3] -= item.count;  // stacks weigh their count, worn or not
        else if (tab >= 0 && item.equipment != 1) free[static_cast<std::size_t>(tab)] -= 1;
    }
    return free;
}

void SlotCheck::Awake() { Recount(); }

void SlotCheck::Update() { Recount(); }

void SlotCheck::Recount() {
    const persistence::Database* record = persistence::Database::Instance();
    const persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!record || !store) {
        slot_0 = slot_1 = slot_2 = slot_3 = 0;
        return;
    }
    const auto free = FreeRoom(
        store->itemList, {record->SlotCount_0(), record->SlotCount_1(), record->SlotCount_2(), record->SlotCount_3()});
    slot_0 = free[0];
    slot_1 = free[1];
    slot_2 = free[2];
    slot_3 = free[3];
}

}  // namespace economy
