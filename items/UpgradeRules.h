#pragma once
// The rules of the grade upgrade as pure functions: the chance table (with the weekday gold
// event), the stat gain shown for the next grade, the panel's texts, and what one attempt
// comes to given the item, the owned Gold Scroll, the coins and a random draw.
#include <cstdint>
#include <functional>
#include <string>

#include "items/EnchantOutcome.h"

namespace items {

class Items;

/// Grade upgrade with the Gold Scroll: Normal (0) up to Ruin (6).
class UpgradeRules {
public:
    static constexpr std::int32_t kGoldScroll = 100;
    /// Quest counted by every attempt.
    static constexpr int kQuest = 5;

    /// A real draw in [1, 1,000,000.1] (percentage draw).
    using Draw = std::function<float()>;

    struct Request {
        const Items* item = nullptr;    ///< E, the item shown in the detail panel
        const Items* scroll = nullptr;  ///< S, the first owned Gold Scroll
        bool locks = false;             ///< the detail panel's lock state
        std::int32_t coin = 0;          ///< the account's coins
        std::int32_t priceGold = 0;     ///< coins one attempt costs
        int goldEvent = 0;              ///< 1 during the weekday gold event
    };

    /// Chance in percent to go up from grade `level`: 40, 20, 15, 5, 1, 0.5 for grades 0 to
    /// 5, 0 otherwise; times 1.5 while `goldEvent` is 1.
    static float UpgradeRate(int level, int goldEvent);
    /// Stat gain shown for the next grade: level x 2 + 5 for grades 0 to 5, else 0.
    static int UpgradeStat(int level);
    /// False when the item is already at the highest grade (the panel answers "levelMax").
    static bool CanOpen(int level, int levelMax) { return level < levelMax; }

    /// One attempt (the confirm button). Draws once, only when the attempt happens.
    static EnchantOutcome Upgrade(const Request& request, const Draw& draw);

    /// "확률 " / "Rate " + rate + "%".
    static std::string RateText(float rate, bool korean);
    /// "스텟 +" / "Stat +" + gain; for item numbers 900..1399 the gain x 0.5 and "%".
    static std::string StatText(std::int32_t itemNum, int gain, bool korean);
};

}  // namespace items
