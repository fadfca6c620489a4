/*
 * Decides one reroll on a copy of the item and reports coins, scroll and quest in the outcome
 * instead of applying them. When an item is given but refused, the copy comes back unchanged with
 * one notice.
 */
#include "items/MagicRules.h"

#include "items/Items.h"

namespace items {

EnchantOutcome MagicRules::Magic(const Request& q, const Draw& draw) {
    EnchantOutcome out;
    out.improvement = EnchantOutcome::Improvement::Magic;
    if (!q.item) return out;
    out.item = *q.item;
    const Items* s = q.scroll;

    if (s && q.locks) {
        out.notices = {"locked"};
        return out;
    }
    // A missing scroll fails this test too and falls through to the notices below, where it is
    // named last.
    if (s && q.coin >= q.priceMagic && q.item->level >= kLevelNeeded) {
        out.attempted = true;
        out.success = true;
        out.chance = 100.0f;
        out.coinCost = q.priceMagic;
        out.scrollsUsed = {kMagicScroll};
        // Kinds first, then values, each independent (kinds may repeat).
        out.item.magicType1 = draw(1, kKinds);
        // Separate statements fix the order of the six draws, so a scripted draw source gives
        // repeatable options.
        out.item.magicType2 = draw(1, kKinds);
        out.item.magicType3 = draw(1, kKinds);
        out.item.magicVal1 = draw(1, kMaxValue);
        out.item.magicVal2 = draw(1, kMaxValue);
        out.item.magicVal3 = draw(1, kMaxValue);
        out.effect = true;
        out.sound = EnchantOutcome::Sound::Success;
        out.storeItem = true;
        out.quests = {kQuest};
        return out;
    }
    // Refused; the panel stays open.
    if (q.locks) out.notices = {"locked"};
    else if (q.item->level < kLevelNeeded) out.notices = {"notEnoughItemLevel"};
    else if (q.coin < q.priceMagic) out.notices = {"notEnoughCoin"};
    else out.notices = {"notEnoughScroll"};
    return out;
}

}  // namespace items
