#pragma once
// Item types and catalogue numbers: every fact about a type lives here. A catalogue number
// is type x 100 + index; 0 is the placeholder. Types 3 to 13 are equipment, worn one per
// type in equipment slot type - 3.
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
    /// Number of equipment types, and of equipment slots.
    static constexpr int kEquipmentSlots = Belt - Weapon + 1;
    /// Catalogue number of the return scroll, the one scroll with a use button.
    static constexpr int kReturnScroll = 103;
    /// Bag tabs: weapons, armour (shield to cloak), accessories (earrings to belt), use.
    static constexpr int kWeaponTab = 0, kArmorTab = 1, kAccessoryTab = 2, kUseTab = 3;
    /// What a half-percent stat counts for: the effective percentage is half the total.
    static constexpr float kHalfPercent = 0.5f;

    /// Type of a catalogue number (integer division by 100).
    static constexpr int Of(int itemNum) { return itemNum / 100; }
    /// True for the eleven equipment types (3 to 13).
    static constexpr bool IsEquipment(int type) { return type >= Weapon && type <= Belt; }
    /// True for scrolls and potions: they stack (`count`), weigh their count in the use tab
    /// and are sold and destroyed by a typed amount.
    static constexpr bool IsStack(int type) { return type == Scroll || type == Potion; }
    /// Equipment slot of an equipment type (0 to 10), and the type of a slot.
    static constexpr int EquipmentSlot(int type) { return type - Weapon; }
    static constexpr int OfEquipmentSlot(int slot) { return slot + Weapon; }
    /// True for types whose `stat` is in half percent points (cloak, earrings, pendant,
    /// ring, belt): the effective percentage is half the total (kHalfPercent).
    static constexpr bool IsHalfPercent(int type) { return type >= Cloak && type <= Belt; }
    /// Bag tab of a type: kWeaponTab for weapons, kArmorTab for shield to cloak,
    /// kAccessoryTab for earrings to belt, kUseTab for scrolls and potions; -1 for any other.
    static constexpr int BagTab(int type) {
        if (type == Weapon) return kWeaponTab;
        if (type >= Shield && type <= Cloak) return kArmorTab;
        if (type >= EarAcc && type <= Belt) return kAccessoryTab;
        if (IsStack(type)) return kUseTab;
        return -1;
    }
    /// First and last type of bag tab `tab` (a tab's types are one run of codes); 0 for a
    /// number that is no tab.
    static constexpr int FirstOfTab(int tab) {
        for (int type = kFirst; type <= kLast; ++type)
            if (BagTab(type) == tab) return type;
        return 0;
    }
    static constexpr int LastOfTab(int tab) {
        for (int type = kLast; type >= kFirst; --type)
            if (BagTab(type) == tab) return type;
        return 0;
    }
    /// True for a potion that restores HP (even index); the others restore MP.
    static constexpr bool IsHpPotion(int itemNum) { return itemNum % 100 % 2 == 0; }
    /// Icon asset prefix of a type ("Item/Weapon/Weapon_"); empty for types without icons.
    static std::string IconPrefix(int type);
    /// Short English name of the type for logs and tools ("weapon"); not shown to players.
    static const char* KindName(int type);
};

}  // namespace items
