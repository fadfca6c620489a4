/*
 * Settles a Gold Scroll attempt without touching the game. Upgrade copies the item into an
 * EnchantOutcome, records there the cost, the result and the notices, and leaves carrying them out
 * to the caller. UpgradeRate gives the percentage the draw is held against, and the two text
 * functions only format values handed to them.
 */
#include "items/UpgradeRules.h"

#include <array>

#include "items/EnchantRules.h"
#include "items/ItemType.h"
#include "items/Items.h"

namespace items {

float UpgradeRules::UpgradeRate(int level, int goldEvent) {
    static constexpr std::array<float, 6> kRate = {40.0f, 20.0f, 15.0f, 5.0f, 1.0f, 0.5f};
    // The range test comes before the indexing, so a grade below 0 or from 6 up gives 0, which no
    // draw of at least 1 can meet.
    const float rate = level >= 0 && level < static_cast<int>(kRate.size()) ? kRate[level] : 0.0f;
    return goldEvent == 1 ? rate * 1.5f : rate;
}

int UpgradeRules::UpgradeStat(int level) { return level >= 0 && level <= 5 ? level * 2 + 5 : 0; }

EnchantOutcome UpgradeRules::Upgrade(const Request& q, const Draw& draw) {
    EnchantOutcome out;
    out.improvement = EnchantOutcome::Improvement::Upgrade;
    if (!q.item) return out;
    out.item = *q.item;
    const Items* s = q.scroll;

    if (s && q.locks) {
        out.notices = {"locked"};
        return out;
    }
    if (s && q.coin >= q.priceGold) {
        out.attempted = true;
        out.hidePanel = true;
        out.coinCost = q.priceGold;
        out.scrollsUsed = {kGoldScroll};
        const float r = draw();
        const float p = UpgradeRate(q.item->level, q.goldEvent);
        out.chance = p;
        out.effect = true;
        // The percentage is scaled to the draw's range of a million: grade 1 during the event has
        // 20 x 1.5 = 30, so a draw up to 300,000 succeeds.
        out.success = r <= p * 10000.0f;
        if (out.success) {
            out.notices = {"enchantSuccess"};
            out.sound = EnchantOutcome::Sound::Success;
            // Only the copy goes up a grade; without storeItem it is not written back, so a
            // failure leaves the stored item as it was.
            out.item.level += 1;
            out.storeItem = true;
        } else {
            out.notices = {"enchantFail"};
            out.sound = EnchantOutcome::Sound::Fail;
        }
        out.quests = {kQuest};
        return out;
    }
    // Refused; the panel stays open.
    if (q.locks) out.notices = {"locked"};
    else if (!s) out.notices = {"notEnoughScroll"};
    else out.notices = {"notEnoughCoin"};
    return out;
}

std::string UpgradeRules::RateText(float rate, bool korean) {
    return std::string(korean ? "확률 " : "Rate ") + EnchantRules::RealText(rate) + "%";
}

std::string UpgradeRules::StatText(std::int32_t itemNum, int gain, bool korean) {
    const std::string head = korean ? "스텟 +" : "Stat +";
    if (ItemType::IsHalfPercent(ItemType::Of(itemNum)))
        return head + EnchantRules::RealText(static_cast<float>(gain) * ItemType::kHalfPercent) + "%";
    return head + std::to_string(gain);
}

}  // namespace items
