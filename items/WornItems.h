#pragma once
// Which record of the character's item list is worn for an equipment type. One piece per
// type is worn; should a damaged list mark two, the first in list order counts everywhere
// (the stats, the equipment view, the sword picture and the progress log).
#include <vector>

#include "items/Items.h"

namespace items {

/// The worn item of equipment type `type` (3 to 13): the first record of `list` with that
/// type and `equipment` 1, or null. (The placeholder at key 0 is of no equipment type.)
const Items* WornItem(const std::vector<Items>& list, int type);

}  // namespace items
