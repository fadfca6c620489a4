/*
 * Builds item records in two steps: stored fields go in first, then Item derives type, stat, price
 * and texts from the catalogue row. The derived part depends on itemNum and level, so it must be
 * rebuilt with Item after either changes. StoredFields and SetStoredFields convert to and from the
 * flat array, leaving out key and the derived fields.
 */
#include "items/Items.h"

#include <algorithm>
#include <limits>

#include "core/PlayerLanguage.h"
#include "items/ItemCatalogue.h"
#include "items/ItemDB.h"
#include "items/ItemGrade.h"
#include "items/ItemType.h"

namespace items {

Items::Items(std::int32_t key_, std::int32_t count_, std::int32_t enchant_, std::int32_t enchantSlot_,
             std::int32_t enchantStat_, std::int32_t level_, std::int32_t lock_, std::int32_t equipment_,
             std::int32_t itemNum_, std::int32_t power_, std::int32_t magicType1_, std::int32_t magicType2_,
             std::int32_t magicType3_, std::int32_t magicVal1_, std::int32_t magicVal2_, std::int32_t magicVal3_)
    : key(key_),
      count(count_),
      enchant(enchant_),
      enchantSlot(enchantSlot_),
      enchantStat(enchantStat_),
      level(level_),
      locks(lock_),
      equipment(equipment_),
      itemNum(itemNum_),
      power(power_),
      magicType1(magicType1_),
      magicType2(magicType2_),
      magicType3(magicType3_),
      magicVal1(magicVal1_),
      magicVal2(magicVal2_),
      magicVal3(magicVal3_) {
    Item(itemNum);
}

Items::Items(std::int32_t key_, const Stored& stored) : key(key_) {
    SetStoredFields(stored);
    // Has to follow SetStoredFields: before it, itemNum and level are still 0.
    Item(itemNum);
}

void Items::Item(std::int32_t number) { Item(number, ItemCatalogue::Find(number)); }

// Reads level but does not write itemNum; the caller keeps number and itemNum in step.
void Items::Item(std::int32_t number, const ItemDB* row) {
    type = ItemType::Of(number);
    if (!row) {
        known = false;
        equipLv = 0;
        stat = 0;
        price = 0;
        names = core::PlayerLanguage::Pick("알 수 없는 아이템", "Unknown Item");
        desc.clear();
        icon = kUnknownIcon;
        return;
    }
    known = true;
    equipLv = row->equipLv;
    // Assigned from the row, not added to, so repeated calls do not pile up the grade bonus.
    stat = row->stat + ItemGrade::Bonus(level);
    // A grade read from an edited save can be anything: keep the price inside int32.
    const std::int64_t wide = std::int64_t{row->price} + std::int64_t{level} * row->price;
    // Price 1000 at level 2 gives 1000 + 2000 = 3000; at level 3000000 the 64-bit sum 3000001000
    // is cut to 2147483647.
    price = static_cast<std::int32_t>(std::clamp<std::int64_t>(wide, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
    names = row->names;
    desc = row->desc;
    icon = row->icon;
}

Items::Stored Items::StoredFields() const {
    // The order must match SetStoredFields and the Field enum, or values would come back in the
    // wrong fields.
    return {count, enchant,    enchantSlot, enchantStat, level,     locks,     equipment, itemNum,
            power, magicType1, magicType2,  magicType3,  magicVal1, magicVal2, magicVal3};
}

void Items::SetStoredFields(const Stored& s) {
    count = s[0];
    enchant = s[1];
    enchantSlot = s[2];
    enchantStat = s[3];
    level = s[4];
    locks = s[5];
    equipment = s[6];
    itemNum = s[7];
    power = s[8];
    magicType1 = s[9];
    magicType2 = s[10];
    magicType3 = s[11];
    magicVal1 = s[12];
    magicVal2 = s[13];
    magicVal3 = s[14];
}

}  // namespace items
