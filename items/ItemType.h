#pragma once
// Item types and catalogue numbers. A catalogue number is type x 100 + index; 0 is the
// placeholder. Types 3 to 13 are equipment, worn one per type in equipment slot type - 3.
#include <string>

namespace items {

/// Type codes of the catalogue and what they mean.
class ItemType {
public:
    enum Code : int {
        Placeholder = 0,
        Scroll = 1,
        Potion = 2,
        Weapon = 3,
        Shield = 4,
        Armor = 5,
        Helmet = 6,
        Gloves = 7,
        Shoes = 8,
        Cloak = 9,
        EarAcc = 10,
        Pendant = 11,
        Ring = 12,
        Belt = 13,
    };
    static constexpr int kFirst = Scroll;
    static constexpr int kLast = Belt;

    /// Type of a catalogue number (integer division by 100).
    static constexpr int Of(int itemNum) { return itemNum / 100; }
    /// True for the eleven equipment types (3 to 13).
    static constexpr bool IsEquipment(int type) { return type >= Weapon && type <= Belt; }
    /// Equipment slot of an equipment type (0 to 10).
    static constexpr int EquipmentSlot(int type) { return type - Weapon; }
    /// True for types whose `stat` is in half percent points (cloak, earrings, pendant,
    /// ring, belt): the effective percentage is half the total.
    static constexpr bool IsHalfPercent(int type) { return type >= Cloak && type <= Belt; }
    /// Icon asset prefix of a type ("Item/Weapon/Weapon_"); empty for types without icons.
    static std::string IconPrefix(int type);
    /// Short English name of the type for logs and tools ("weapon"); not shown to players.
    static const char* KindName(int type);
};

}  // namespace items
