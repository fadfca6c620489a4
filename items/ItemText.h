#pragma once
// The text lines of the item detail panel for one record, in the player's language: name
// in the grade colour, type, grade, level limit (red when the character is below it), stat,
// stack count, enchant room, price and magic options. Pure: the panel only writes them out.
#include <cstdint>
#include <string>

#include "engine/Math.h"

namespace items {

class Items;

/// Every line of the panel for one item.
struct ItemLines {
    std::string names, type, itemLevelText, price, equipmentLv, stat, count, desc, enchantLast;
    std::string magic1, magic2, magic3;
    engine::Color namesColor = engine::Color::White();
    engine::Color equipmentLvColor = engine::Color::White();
    bool magicShown = false;  ///< the magic title shows (the first option is set)
};

class ItemText {
public:
    /// The lines for `item` sold at `priceSell` coins, seen by a character of `level`.
    static ItemLines Lines(const Items& item, std::int32_t priceSell, std::int32_t level);
    /// The stat value: stat + enchantStat + power as a whole number; for item numbers
    /// 900..1399 half of it, written "7" or "7.5".
    static std::string StatValue(const Items& item);
    /// Thousands-separated whole number ("1,234"); 0 is an empty string.
    static std::string Thousands(std::int64_t value);
};

}  // namespace items
