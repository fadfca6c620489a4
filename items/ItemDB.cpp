/*
 * Builds catalogue rows by settling the language once, in the constructor, and deriving the icon's
 * asset name from the item number's type and the icon number.
 */
#include "items/ItemDB.h"

#include <cstdio>

#include "core/PlayerLanguage.h"
#include "items/ItemType.h"

namespace items {

ItemDB::ItemDB(std::int32_t id_, std::int32_t equipLv_, std::int32_t stat_, std::int32_t price_,
               const std::string& nameK, const std::string& nameE, int iconNum)
    : id(id_), equipLv(equipLv_), stat(stat_), price(price_), names(core::PlayerLanguage::Pick(nameK, nameE)) {
    ItemSprite(id, iconNum);
}

// `equipLv` is not in the initialiser list, so it keeps its default of 0.
ItemDB::ItemDB(std::int32_t id_, std::int32_t stat_, std::int32_t price_, const std::string& nameK,
               const std::string& nameE, const std::string& descK, const std::string& descE, int iconNum)
    : id(id_),
      stat(stat_),
      price(price_),
      names(core::PlayerLanguage::Pick(nameK, nameE)),
      desc(core::PlayerLanguage::Pick(descK, descE)) {
    ItemSprite(id, iconNum);
}

void ItemDB::ItemSprite(std::int32_t itemId, int iconNum) { icon = IconName(itemId, iconNum); }

std::string ItemDB::IconName(std::int32_t itemId, int iconNum) {
    const int type = ItemType::Of(itemId);
    if (type < ItemType::kFirst || type > ItemType::kLast) return "";
    char digits[16];
    // Pads to two digits without cutting longer numbers: 7 gives "07", 123 gives "123". The buffer
    // has room for any 32-bit value, sign included.
    std::snprintf(digits, sizeof digits, "%02d", iconNum);
    return ItemType::IconPrefix(type) + digits;
}

}  // namespace items
