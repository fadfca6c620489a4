#pragma once
// One row of the item catalogue: what every copy of a catalogue number shares. Names and
// descriptions are chosen in the player's language when the row is built.
#include <cstdint>
#include <string>

namespace items {

/// A catalogue row, fields in catalogue order.
class ItemDB {
public:
    ItemDB() = default;
    /// Equipment row: `names` is `nameK` when the system language is Korean, else `nameE`.
    ItemDB(std::int32_t id, std::int32_t equipLv, std::int32_t stat, std::int32_t price, const std::string& nameK,
           const std::string& nameE, int iconNum);
    /// Scroll or potion row (equipLv 0); `names` and `desc` chosen by language the same way.
    ItemDB(std::int32_t id, std::int32_t stat, std::int32_t price, const std::string& nameK, const std::string& nameE,
           const std::string& descK, const std::string& descE, int iconNum);

    /// Sets the row's icon: the asset name of the type's prefix and `iconNum` with at least
    /// two digits ("Item/Weapon/Weapon_01"); none (empty) for numbers outside types 1 to 13.
    /// The picture itself is made or read by the asset registry when first drawn.
    void ItemSprite(std::int32_t itemId, int iconNum);
    /// The icon asset name ItemSprite gives; empty when the number has no icon.
    static std::string IconName(std::int32_t itemId, int iconNum);

    std::int32_t id = 0;       ///< catalogue number
    std::int32_t equipLv = 0;  ///< character level needed to equip; 0 for scrolls and potions
    std::int32_t stat = 0;     ///< base stat (meaning by type)
    std::int32_t price = 0;    ///< base price, coins
    std::string names;         ///< display name in the player's language
    std::string desc;          ///< description in the player's language (scrolls and potions)
    std::string icon;          ///< icon asset name; empty for none
};

}  // namespace items
