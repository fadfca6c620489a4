/*
 * Resolves one power-up attempt on a copy of the item: the conditions come first, then a single
 * draw is held against PowerUpRate and moves power one step up or down. Coins, scroll and quest
 * are reported in the outcome whether the attempt succeeds or fails. The two text helpers word the
 * rate and the stat gain for display.
 */
#include "items/PowerUpRules.h"

#include "items/EnchantRules.h"
#include "items/ItemType.h"
#include "items/Items.h"
#include "items/UpgradeRules.h"

namespace items {

float PowerUpRules::PowerUpRate(int power, int level) {
    if (power >= PowerCap(level)) return 0.0f;
    // Each power step takes 3.44 points off: power 10 gives 100 - 34.4 = 65.6.
    return 100.0f - 3.44f * static_cast<float>(power);
}

EnchantOutcome PowerUpRules::PowerUp(const Request& q, const Draw& draw) {
    EnchantOutcome out;
    out.improvement = EnchantOutcome::Improvement::PowerUp;
    if (!q.item) return out;
    out.item = *q.item;
    const Items& e = *q.item;
    const Items* s = q.scroll;

    if (s && q.locks) {
        out.notices = {"locked"};
        return out;
    }
    if (s && q.coin >= q.pricePower && e.enchant >= kEnchantNeeded && e.power < PowerCap(e.level)) {
        out.attempted = true;
        out.coinCost = q.pricePower;
        out.scrollsUsed = {kPowerScroll};
        const float r = draw();
        const float p = PowerUpRate(e.power, e.level);
        out.chance = p;
        // The bar is the rate times 10000, so at power 10 the draw has to fall below about 656000.
        out.success = r < p * 10000.0f;
        if (out.success) {
            out.item.power += 1;
        } else if (out.item.power > 0) {
            // Power never goes below 0 (a failure at power 0 is nearly impossible anyway).
            out.item.power -= 1;
        }
        out.storeItem = true;
        out.effect = true;
        out.notices = {out.success ? "enchantSuccess" : "enchantFail"};
        out.sound = out.success ? EnchantOutcome::Sound::Success : EnchantOutcome::Sound::Fail;
        out.quests = {kQuest};
        return out;
    }
    // Refused; the panel stays open.
    if (q.locks) out.notices = {"locked"};
    else if (e.enchant < kEnchantNeeded) out.notices = {"notEnoughEnchant"};
    else if (!s) out.notices = {"notEnoughScroll"};
    else if (q.coin < q.pricePower) out.notices = {"notEnoughCoin"};
    else out.notices = {"powerMax"};
    // The powerMax notice is reached by elimination: lock, enchant steps, scroll and coins all
    // passed, so only the cap refused.
    return out;
}

std::string PowerUpRules::RateText(float rate, bool korean) {
    // Exact comparison suits the literal 0 that PowerUpRate returns at the cap.
    if (rate == 0.0f) return korean ? "승급필요" : "Low Level";
    return std::string(korean ? "확률 " : "Rate ") + EnchantRules::RealText(rate) + "%";
}

std::string PowerUpRules::StatText(std::int32_t itemNum, bool korean) {
    const std::string head = korean ? "스텟 +" : "Stat +";
    return ItemType::IsHalfPercent(ItemType::Of(itemNum)) ? head + "0.5%" : head + "1";
}

}  // namespace items
