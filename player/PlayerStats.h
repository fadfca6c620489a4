#pragma once
// The character's derived stats, computed from the level, the worn items' totals and magic
// sums and the owned pets, each capped by its limit. A value type with a pure function, so
// the per-frame `Player::Stat` and the tests share one formula.
#include <array>
#include <cstdint>

#include "items/ItemType.h"

namespace persistence {
class MaxCount;
}

namespace player {

/// What the derived stats are computed from.
struct StatInputs {
    std::int32_t lv = 1;
    float lvBalance = 0.1f;
    /// Total stat (stat + enchantStat + power) of the worn item of each equipment slot
    /// (weapon, shield, armor, helmet, gloves, shoes, cloak, earrings, pendant, ring, belt);
    /// 0 when empty.
    std::array<std::int32_t, items::ItemType::kEquipmentSlots> total{};
    /// Magic option sums of kinds 1 to 12 (index kind - 1).
    std::array<std::int32_t, 12> magic{};
    /// Owned pets (0 or 1 each).
    std::array<std::int32_t, 3> pet{};
};

/// The caps of the derived stats.
struct StatCaps {
    std::int32_t attack = 999'999'999, defense = 99'999, hp = 99'999, mp = 99'999, speed = 50;
    std::int32_t avoid = 50, crit = 100, critDamage = 100, deadly = 15, skillDamage = 75;
    std::int32_t exp = 100, coin = 100, drop = 100;
    /// The caps of a live MaxCount.
    static StatCaps From(const persistence::MaxCount& limits);
};

/// The derived stats of the character.
struct PlayerStats {
    std::int32_t attack = 0, defense = 0, hp_Max = 0, mp_Max = 0, speed = 0;
    float avoid = 0, crit = 0, critDamage = 0;  ///< percent
    std::int32_t deadly = 0;                    ///< percent
    float skillDamage = 0, exp = 0;             ///< percent
    std::int32_t coin = 0, drop = 0;

    /// Computes every stat from `in`, capped by `caps`.
    static PlayerStats Compute(const StatInputs& in, const StatCaps& caps);
};

}  // namespace player
