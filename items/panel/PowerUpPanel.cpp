/*
 * Draws the power-up panel and runs its attempts on the item EnchantApplier reports as shown.
 * Refresh writes the price, chance, stat gain and scroll count. PowerUp gathers item, scroll, lock
 * state, coins and price into a request, lets PowerUpRules decide, and passes the outcome to
 * EnchantApplier. Price and lock state come from Option, so no attempt is made without its
 * instance.
 */
#include "items/panel/PowerUpPanel.h"

#include "core/PlayerLanguage.h"
#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "items/ItemType.h"
#include "items/Items.h"
#include "items/PowerUpRules.h"
#include "items/panel/EnchantApplier.h"
#include "items/panel/Option.h"

namespace items {

std::vector<PowerUpPanel::Action> PowerUpPanel::Actions() {
    return {{"PowerUp", [this] { PowerUp(); }}, {"Back", [this] { Back(); }}};
}

std::vector<std::string> PowerUpPanel::PartNames() const {
    return {powerUpPrice, powerUpRate, powerUpStat, "scrollCount"};
}

void PowerUpPanel::PowerSelect() { gameObject().SetActive(true); }

float PowerUpPanel::PowerUpRate() const {
    const Items* item = EnchantApplier::Shown();
    return item ? PowerUpRules::PowerUpRate(item->power, item->level) : 0.0f;
}

void PowerUpPanel::Refresh(const Items& item) {
    DrawItem(item);
    const bool korean = core::PlayerLanguage::IsKorean();
    if (const Option* option = Option::Instance()) SetText(powerUpPrice, Option::Thousands(option->pricePower));
    const float rate = PowerUpRules::PowerUpRate(item.power, item.level);
    SetText(powerUpRate, PowerUpRules::RateText(rate, korean));
    // Only a rate of exactly 0 gets the no-chance colour; any other rate, however small, counts as
    // a chance.
    if (engine::ui::Text* line = TextPart(powerUpRate)) line->color = rate == 0.0f ? kNoChance : kChance;
    SetText(powerUpStat, PowerUpRules::StatText(item.itemNum, korean));
    const Items* scroll = EnchantApplier::FirstOf(PowerUpRules::kPowerScroll);
    SetText("scrollCount", "x" + std::to_string(scroll ? scroll->count : 0));
}

void PowerUpPanel::PowerUp() {
    const Option* option = Option::Instance();
    const Items* item = EnchantApplier::Shown();
    if (!option || !item || !ItemType::IsEquipment(item->type)) return;

    PowerUpRules::Request q;
    q.item = item;
    // Null when the list holds no Power Scroll; the request still goes to the rules, which answer
    // for that case.
    q.scroll = EnchantApplier::FirstOf(PowerUpRules::kPowerScroll);
    q.locks = option->locks;
    q.coin = EnchantApplier::Coin();
    // The price shown on the panel is the price taken.
    q.pricePower = option->pricePower;

    // The draw is passed as a function, so the rules choose if and when a random number is taken.
    const EnchantOutcome outcome = PowerUpRules::PowerUp(q, [] { return core::Random::PercentageDraw(); });
    const std::int32_t itemKey = item->key;
    Remember(outcome.attempted, outcome.success, outcome.notices);
    EnchantApplier::Apply(outcome, itemKey);
}

}  // namespace items
