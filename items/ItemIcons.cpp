#include "items/ItemIcons.h"

#include <charconv>
#include <string>

#include "art/items/AccessoryIcons.h"
#include "art/items/ConsumableIcons.h"
#include "art/items/EquipmentIcons.h"
#include "engine/assets/AssetRegistry.h"
#include "items/ItemType.h"
#include "items/Items.h"

namespace items {

engine::Image PaintItemIcon(int type, int iconNum) {
    if (iconNum < 1) return art::ConsumableIcons::Unknown();
    switch (type) {
        case ItemType::Scroll:
            return art::ConsumableIcons::Scroll(iconNum);
        case ItemType::Potion:
            return art::ConsumableIcons::Potion(iconNum);
        case ItemType::Weapon:
            return art::EquipmentIcons::Weapon(iconNum);
        case ItemType::Shield:
            return art::EquipmentIcons::Shield(iconNum);
        case ItemType::Armor:
            return art::EquipmentIcons::Armor(iconNum);
        case ItemType::Helmet:
            return art::EquipmentIcons::Helmet(iconNum);
        case ItemType::Gloves:
            return art::EquipmentIcons::Gloves(iconNum);
        case ItemType::Shoes:
            return art::EquipmentIcons::Shoes(iconNum);
        case ItemType::Cloak:
            return art::AccessoryIcons::Cloak(iconNum);
        case ItemType::EarAcc:
            return art::AccessoryIcons::Earrings(iconNum);
        case ItemType::Pendant:
            return art::AccessoryIcons::Pendant(iconNum);
        case ItemType::Ring:
            return art::AccessoryIcons::Ring(iconNum);
        case ItemType::Belt:
            return art::AccessoryIcons::Belt(iconNum);
        default:
            return art::ConsumableIcons::Unknown();
    }
}

void RegisterItemIcons(engine::AssetRegistry& assets) {
    for (int type = ItemType::kFirst; type <= ItemType::kLast; ++type) {
        const std::string prefix = ItemType::IconPrefix(type);
        assets.RegisterImage(prefix + "*", [type, prefix](const std::string& name) {
            // The digits after the prefix are the icon number; anything else is unknown.
            int icon = 0;
            const char* first = name.data() + prefix.size();
            const char* last = name.data() + name.size();
            auto [end, error] = std::from_chars(first, last, icon);
            if (error != std::errc{} || end != last || first == last) icon = 0;
            return PaintItemIcon(type, icon);
        });
    }
    assets.RegisterImage(Items::kUnknownIcon, [](const std::string&) { return art::ConsumableIcons::Unknown(); });
}

}  // namespace items
