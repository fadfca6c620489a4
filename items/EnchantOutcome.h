#pragma once
// What one attempt to improve an item comes to, worked out before anything is changed: the
// notices to show, whether the panel hides, the scrolls and coins it takes, the record as
// it is to be stored, the quest steps it counts and (by its kind and success) the
// achievement. The panels apply it to the store.
#include <cstdint>
#include <string>
#include <vector>

#include "items/Items.h"

namespace items {

/// The result of an enchant, grade upgrade, power-up or magic attempt.
struct EnchantOutcome {
    /// The sound played for the result.
    enum class Sound { None, Success, Fail };
    /// Which improvement the attempt was.
    enum class Improvement { Enchant, Upgrade, PowerUp, Magic };

    Improvement improvement = Improvement::Enchant;
    /// True when the attempt happened: scrolls and coins are taken and `item` is stored.
    /// False for a refusal, which changes nothing.
    bool attempted = false;
    /// True when the draw succeeded (magic always succeeds).
    bool success = false;
    /// Notice keys to show, in order (a later one replaces an earlier one on screen).
    std::vector<std::string> notices;
    /// True when the attempt's own panel hides.
    bool hidePanel = false;
    /// True when the effect panel shows and the enchanting sound plays.
    bool effect = false;
    Sound sound = Sound::None;
    /// The item after the attempt (stored when `storeItem`).
    Items item;
    bool storeItem = false;
    /// Coins taken from the account.
    std::int32_t coinCost = 0;
    /// Item numbers of the scrolls used up, one each, in the order they are used.
    std::vector<std::int32_t> scrollsUsed;
    /// Quest numbers counted one step each, in order.
    std::vector<int> quests;
    /// Total chance of the attempt in percent (0 for a refusal).
    float chance = 0.0f;
};

}  // namespace items
