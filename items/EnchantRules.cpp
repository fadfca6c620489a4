/*
 * Works out an enchant attempt on a copy of the item, leaving the request as it was. An allowed
 * attempt takes one draw and fills in the costs, notices and quest steps for the caller to apply;
 * a refusal carries at most a notice and whether the panel hides. Two helpers turn rates and real
 * numbers into text.
 */
#include "items/EnchantRules.h"

#include <cstdio>

#include "items/Items.h"

namespace items {

EnchantOutcome EnchantRules::Enchant(const Request& q, const Draw& draw) {
    EnchantOutcome out;
    out.improvement = EnchantOutcome::Improvement::Enchant;
    if (!q.item) return out;
    out.item = *q.item;
    const Items& e = *q.item;
    const Items* s = q.scroll;

    if (q.locks) {
        out.notices = {"locked"};
        out.hidePanel = true;
        return out;
    }

    const bool enchantScroll = s && s->itemNum >= kScroll90 && s->itemNum <= kScroll30;
    const bool normal = enchantScroll && s->count >= 1 && q.coin >= q.priceEnchant && e.enchantSlot <= kEnchantSlots - 1;
    // The dark scroll needs no free slot, so it also works on a full item, whose slots it resets
    // on success.
    const bool dark = s && s->itemNum == kDarkScroll && q.coin >= q.priceEnchant;
    if (normal || dark) {
        // An add-on chosen while the list no longer holds one is treated as not chosen:
        // it can be neither used up nor give its effect.
        const bool plus = q.plus && q.plusOwned;
        const bool prevent = normal && q.prevent && q.steelOwned;
        int bonus = EventBonus(q.enchantEvent);

        out.attempted = true;
        out.hidePanel = true;
        out.coinCost = q.priceEnchant;
        out.scrollsUsed.push_back(s->itemNum);
        if (plus) {
            out.scrollsUsed.push_back(kPlusScroll);
            bonus += kPlusBonus;
        }
        // The dark scroll neither uses nor counts a chosen steel scroll.
        if (prevent) out.scrollsUsed.push_back(kSteelScroll);

        // Drawn only once the attempt is certain, so a refusal uses up no draw.
        const float r = draw();
        out.effect = true;
        const int chance = (normal ? s->stat : kDarkChance) + bonus;
        out.chance = static_cast<float>(chance);
        // The draw is measured at 10000 per percent: a scroll of 30 with a bonus of 5 succeeds for
        // draws up to and including 350000.
        out.success = r <= static_cast<float>(chance) * 10000.0f;

        if (out.success) {
            out.notices = {"enchantSuccess"};
            out.sound = EnchantOutcome::Sound::Success;
            if (normal) {
                out.item.enchant += 1;
                out.item.enchantSlot += 1;
                out.item.enchantStat += StatGain(s->itemNum);
            } else {
                out.item.enchant = 0;
                out.item.enchantSlot = 0;
                out.item.enchantStat = 0;
            }
            out.storeItem = true;
        } else {
            out.notices = {"enchantFail"};
            out.sound = EnchantOutcome::Sound::Fail;
            // A failed enchant scroll still costs a slot unless a steel scroll prevents it. In
            // that case, and for a failed dark scroll, storeItem stays false because the item has
            // not changed.
            if (normal && prevent) {
                out.notices.push_back("prevent");
            } else if (normal) {
                out.item.enchantSlot += 1;
                out.storeItem = true;
            }
        }
        // Steps count for attempts, won or lost.
        if (normal) out.quests.push_back(kQuestEnchant);
        if (plus) out.quests.push_back(kQuestPlus);
        return out;
    }

    // Refused: the first reason that applies; only "scrollNotSelect" keeps the panel open.
    if (e.enchantSlot >= kEnchantSlots) {
        out.notices = {"enchantFull"};
    } else if (q.enchantScroll == 0) {
        out.notices = {"scrollNotSelect"};
        return out;
    } else if (!s) {
        out.notices = {"notEnoughScroll"};
    } else if (q.coin < q.priceEnchant) {
        out.notices = {"notEnoughCoin"};
    } else {
        return out;
    }
    out.hidePanel = true;
    return out;
}

// With no event bonus, a chance of 60 and a gain of 2 read "60%(+2)".
std::string EnchantRules::RateText(int chance, int gain, int enchantEvent) {
    return std::to_string(chance + EventBonus(enchantEvent)) + "%(+" + std::to_string(gain) + ")";
}

std::string EnchantRules::RealText(float value) {
    char buffer[32];
    // Seven significant digits without trailing zeros, so 1.5 prints as "1.5".
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

}  // namespace items
