/*
 * Connects asset names to the icon painters. RegisterItemIcons gives the registry one wildcard
 * generator per item type; when a name is requested, the generator reads the number after the
 * prefix and hands it to PaintItemIcon, which picks the painter by type. Names without a usable
 * number end at the unknown-item picture.
 */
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

engine::Image PaintItemIcon(int type, int iconNum, float detail) {
    // Covers 0, which the generator passes for an unreadable number, and negative numbers that
    // parsed correctly.
    if (iconNum < 1) return art::ConsumableIcons::Unknown(detail);
    switch (type) {
        case ItemType::Scroll: return art::ConsumableIcons::Scroll(iconNum, detail);
        case ItemType::Potion: return art::ConsumableIcons::Potion(iconNum, detail);
        case ItemType::Weapon: return art::EquipmentIcons::Weapon(iconNum, detail);
        case ItemType::Shield: return art::EquipmentIcons::Shield(iconNum, detail);
        case ItemType::Armor: return art::EquipmentIcons::Armor(iconNum, detail);
        case ItemType::Helmet: return art::EquipmentIcons::Helmet(iconNum, detail);
        case ItemType::Gloves: return art::EquipmentIcons::Gloves(iconNum, detail);
        case ItemType::Shoes: return art::EquipmentIcons::Shoes(iconNum, detail);
        case ItemType::Cloak: return art::AccessoryIcons::Cloak(iconNum, detail);
        case ItemType::EarAcc: return art::AccessoryIcons::Earrings(iconNum, detail);
        case ItemType::Pendant: return art::AccessoryIcons::Pendant(iconNum, detail);
        case ItemType::Ring: return art::AccessoryIcons::Ring(iconNum, detail);
        case ItemType::Belt: return art::AccessoryIcons::Belt(iconNum, detail);
        default: return art::ConsumableIcons::Unknown(detail);
    }
}

void RegisterItemIcons(engine::AssetRegistry& assets) {
    for (int type = ItemType::kFirst; type <= ItemType::kLast; ++type) {
        const std::string prefix = ItemType::IconPrefix(type);
        // The lambda copies `type` and `prefix` because it runs after this loop's variables are
        // gone.
        assets.RegisterDetailedImage(prefix + "*", [type, prefix](const std::string& name, float detail) {
            // The digits after the prefix are the icon number; anything else is unknown.
            int icon = 0;
            // Skipping the prefix by length relies on the wildcard: a matching name is at least
            // that long.
            const char* first = name.data() + prefix.size();
            const char* last = name.data() + name.size();
            auto [end, error] = std::from_chars(first, last, icon);
            // The whole rest of the name must be a number. "01" gives 1, while "1a" stops early at
            // the letter and gives 0, as does a number too large for int.
            if (error != std::errc{} || end != last || first == last) icon = 0;
            return PaintItemIcon(type, icon, detail);
        });
    }
    assets.RegisterDetailedImage(
        Items::kUnknownIcon, [](const std::string&, float detail) { return art::ConsumableIcons::Unknown(detail); });
}

}  // namespace items
