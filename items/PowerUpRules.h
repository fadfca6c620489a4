#pragma once
// The rules of the power-up as pure functions: the chance by power, the cap of five times
// the grade, the panel's texts, and what one attempt comes to given the item, the owned
// Power Scroll, the coins, the shown price and a random draw.
#include <cstdint>
#include <functional>
#include <string>

#include "items/EnchantOutcome.h"

namespace items {

class Items;

/// Power-up with the Power Scroll: power +1 on success, -1 on failure, needs enchant +7.
class PowerUpRules {
public:
    static constexpr std::int32_t kPowerScroll = 101;
    /// Enchant level needed for a power-up.
    static constexpr std::int32_t kEnchantNeeded = 7;
    /// Quest counted by every attempt.
    static constexpr int kQuest = 6;

    /// A real draw in [1, 1,000,000.1] (percentage draw).
    using Draw = std::function<float()>;

    struct Request {
        const Items* item = nullptr;    ///< E, the item shown in the detail panel
        const Items* scroll = nullptr;  ///< S, the first owned Power Scroll
        bool locks = false;             ///< the detail panel's lock state
        std::int32_t coin = 0;          ///< the account's coins
        std::int32_t pricePower = 0;    ///< the price the power-up panel shows, coins
    };

    /// Highest power of grade `level`: level x 5.
    static std::int32_t PowerCap(int level) { return level * 5; }
    /// Chance in percent: 100 - 3.44 x power while power < level x 5, else 0.
    static float PowerUpRate(int power, int level);

    /// One attempt (the confirm button). Draws once, only when the attempt happens. The
    /// attempt takes `pricePower`, the price the panel shows.
    static EnchantOutcome PowerUp(const Request& request, const Draw& draw);

    /// "승급필요" / "Low Level" when the chance is 0, else "확률 " / "Rate " + chance + "%".
    static std::string RateText(float rate, bool korean);
    /// "스텟 +" / "Stat +" + 1; for item numbers 900..1399 "+0.5%".
    static std::string StatText(std::int32_t itemNum, bool korean);
};

}  // namespace items
