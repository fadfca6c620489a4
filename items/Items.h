#pragma once
// One owned item: its catalogue number plus the state of this copy (stack, enchanting,
// grade, lock, worn, power-up, magic options). The first seven fields are rebuilt from the
// catalogue by Item(); only `count` to `magicVal3` are stored (in that order).
#include <array>
#include <cstdint>
#include <string>

namespace items {

class ItemDB;

/// An item record of the character's item list.
class Items {
public:
    /// Number of stored fields, `count` to `magicVal3`.
    static constexpr int kStoredFields = 15;
    using Stored = std::array<std::int32_t, kStoredFields>;
    /// Positions of the stored fields in stored order (also in the working record of the
    /// item list store).
    enum Field : int {
        kCount,
        kEnchant,
        kEnchantSlot,
        kEnchantStat,
        kLevel,
        kLocks,
        kEquipment,
        kItemNum,
        kPower,
        kMagicType1,
        kMagicType2,
        kMagicType3,
        kMagicVal1,
        kMagicVal2,
        kMagicVal3,
    };

    Items() = default;
    /// Builds a record from all its stored fields, then calls Item(itemNum).
    Items(std::int32_t key, std::int32_t count, std::int32_t enchant, std::int32_t enchantSlot,
          std::int32_t enchantStat, std::int32_t level, std::int32_t lock, std::int32_t equipment, std::int32_t itemNum,
          std::int32_t power, std::int32_t magicType1, std::int32_t magicType2, std::int32_t magicType3,
          std::int32_t magicVal1, std::int32_t magicVal2, std::int32_t magicVal3);
    /// Builds a record from the stored fields in stored order, then calls Item(itemNum).
    Items(std::int32_t key, const Stored& stored);

    /// Fills `type`, `equipLv`, `stat` (catalogue stat + grade bonus), `price` (catalogue
    /// price x (1 + level)), `names`, `desc` and `icon` from the running game's catalogue
    /// row of `itemNum`. A number with no row keeps every stored field and shows as an
    /// unknown item (zero stat and price, placeholder icon, `known` false).
    void Item(std::int32_t itemNum);
    /// Same, from a given catalogue row (null: unknown item).
    void Item(std::int32_t itemNum, const ItemDB* row);

    /// The stored fields in stored order.
    Stored StoredFields() const;
    /// Sets the stored fields from stored order (does not call Item).
    void SetStoredFields(const Stored& stored);
    /// Total stat of equipment: stat + enchantStat + power.
    std::int32_t TotalStat() const { return stat + enchantStat + power; }

    /// Asset name of the picture shown for numbers with no catalogue row.
    static constexpr const char* kUnknownIcon = "Item/Unknown";

    std::int32_t type = 0;                                        ///< catalogue number / 100
    std::int32_t equipLv = 0;                                     ///< character level needed to equip
    std::int32_t stat = 0;                                        ///< catalogue stat plus grade bonus
    std::int32_t price = 0;                                       ///< sale price, coins
    std::string names;                                            ///< display name
    std::string desc;                                             ///< description
    std::string icon;                                             ///< icon asset name; empty for none
    std::int32_t key = 0;                                         ///< index in the item list and in its store keys
    std::int32_t count = 0;                                       ///< stack size of a scroll or potion; 0 for equipment
    std::int32_t enchant = 0;                                     ///< successful enchant steps
    std::int32_t enchantSlot = 0;                                 ///< enchant attempts used, 0 to 10
    std::int32_t enchantStat = 0;                                 ///< stat gained by enchanting
    std::int32_t level = 0;                                       ///< grade 0 to 6
    std::int32_t locks = 0;                                       ///< 1 when locked against selling and destroying
    std::int32_t equipment = 0;                                   ///< 1 when worn
    std::int32_t itemNum = 0;                                     ///< catalogue number
    std::int32_t power = 0;                                       ///< power-up level, 0 to 5 x level
    std::int32_t magicType1 = 0, magicType2 = 0, magicType3 = 0;  ///< magic option kinds, 0 none, 1 to 12
    std::int32_t magicVal1 = 0, magicVal2 = 0, magicVal3 = 0;     ///< magic option values
    /// False when `itemNum` has no catalogue row (an edited or foreign save); such a record
    /// is kept and stored unchanged but cannot be used. Not stored.
    bool known = true;
};

}  // namespace items
