#pragma once
// The shop's section of the state dump ("shop"): whether it is shown and on which tab,
// the pending article and the open confirmation, the potion confirmation's amount, total
// and free weight, the last purchase's notice, and every article of every table with its
// price, currency, name as its card reads and whether a cover hides it.
namespace engine {
class StateDump;
}

namespace economy {

/// Adds the "shop" section (null outside the game screen).
void AddShopSection(engine::StateDump& dump);

}  // namespace economy
