/*
 * Maps type codes to fixed strings through two switches over the codes, so a new type needs a case
 * in both or it falls to the defaults.
 */
#include "items/ItemType.h"

namespace items {

std::string ItemType::IconPrefix(int type) {
    switch (type) {
        case Scroll: return "Item/Scroll/Scroll_";
        case Potion: return "Item/Potion/Potion_";
        case Weapon: return "Item/Weapon/Weapon_";
        case Shield: return "Item/Shield/Shield_";
        case Armor: return "Item/Armor/Armor_";
        case Helmet: return "Item/Helmet/Helmet_";
        case Gloves: return "Item/Gloves/Gloves_";
        case Shoes: return "Item/Shoes/Shoes_";
        case Cloak: return "Item/Cloak/Cloak_";
        case EarAcc: return "Item/EarAcc/EarAcc_";
        case Pendant: return "Item/Pendant/Pendant_";
        case Ring: return "Item/Ring/Ring_";
        case Belt: return "Item/Belt/Belt_";
        // Placeholder ends up here too, along with codes outside the enum: number 1400 gives type
        // 14 and so no prefix.
        default: return "";
    }
}

// Returns string literals, which live for the whole program, so the pointer is never null and
// needs no freeing.
const char* ItemType::KindName(int type) {
    switch (type) {
        case Placeholder: return "placeholder";
        case Scroll: return "scroll";
        case Potion: return "potion";
        case Weapon: return "weapon";
        case Shield: return "shield";
        case Armor: return "armor";
        case Helmet: return "helmet";
        case Gloves: return "gloves";
        case Shoes: return "shoes";
        case Cloak: return "cloak";
        case EarAcc: return "earrings";
        case Pendant: return "pendant";
        case Ring: return "ring";
        case Belt: return "belt";
        default: return "unknown";
    }
}

}  // namespace items
