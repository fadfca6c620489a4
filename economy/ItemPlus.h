#pragma once
// Adding bought or given items to the character's item list, through the item list store's
// working record: pieces of a scroll or potion join the stack of that number (or start
// one), and a piece of equipment is appended as a new item with an enchant stat drawn
// from the run's random generator. Each call is one write of the store; a caller that
// takes a price for it holds both in one atomic group.
#include <cstdint>

namespace economy {

/// Range of the enchant stat a new piece of equipment is drawn with (whole numbers).
constexpr std::int32_t kNewEnchantStatMin = -7;
constexpr std::int32_t kNewEnchantStatMax = 7;

/// Adds `val` pieces to the first item of the list with number `itemNum`, or appends a new
/// item with that count. False without an item list.
bool ItemPlus(std::int32_t val, std::int32_t itemNum);
/// Appends one new piece of equipment `itemNum` whose enchant stat is drawn uniformly from
/// kNewEnchantStatMin to kNewEnchantStatMax, every other field 0. False without an item list.
bool ItemPlus(std::int32_t itemNum);

}  // namespace economy
