/*
 * Runs the grade upgrade panel for whichever item EnchantApplier currently shows. Enabling the
 * panel checks that item's level against the cap, then either draws it or leaves a "levelMax"
 * notice and hides. The confirm button gathers item, scroll, locks, coin and price into one
 * request, lets UpgradeRules work out the outcome, and hands that outcome to EnchantApplier, so
 * the rules and the change to the item both stay outside this class.
 */
#include "items/panel/UpgradePanel.h"

#include "core/PlayerLanguage.h"
#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "items/ItemType.h"
#include "items/Items.h"
#include "items/UpgradeRules.h"
#include "items/panel/EnchantApplier.h"
#include "items/panel/Option.h"
#include "persistence/MaxCount.h"

namespace items {

std::vector<UpgradePanel::Action> UpgradePanel::Actions() {
    return {{"Upgrade", [this] { Upgrade(); }}, {"Back", [this] { Back(); }}};
}

std::vector<std::string> UpgradePanel::PartNames() const {
    return {upgradeScroll, upgradePrice, upgradeRate, upgradeStat, "scrollCount"};
}

void UpgradePanel::OnEnable() { UpgradeSelect(); }

void UpgradePanel::UpgradeSelect() {
    const Items* item = EnchantApplier::Shown();
    if (!item) return;
    const persistence::MaxCount* caps = persistence::MaxCount::Instance();
    // Without a MaxCount instance the cap falls back to 6, so the check below still runs.
    const int levelMax = caps ? caps->levelMax : 6;
    if (!UpgradeRules::CanOpen(item->level, levelMax)) {
        // The two false flags record that nothing was attempted and nothing succeeded; only the
        // notice matters here.
        Remember(false, false, {"levelMax"});
        Option::ItemNotice("levelMax");
        Hide();
        return;
    }
    gameObject().SetActive(true);
    if (engine::ui::Image* frame = ImagePart(upgradeScroll)) frame->color = Option::Color(item->level);
    DrawItem(*item);
}

float UpgradePanel::UpgradeRate() const {
    const Items* item = EnchantApplier::Shown();
    return item ? UpgradeRules::UpgradeRate(item->level, EnchantApplier::GoldEvent()) : 0.0f;
}

int UpgradePanel::UpgradeStat() const {
    const Items* item = EnchantApplier::Shown();
    return item ? UpgradeRules::UpgradeStat(item->level) : 0;
}

void UpgradePanel::Refresh(const Items& item) {
    DrawItem(item);
    const bool korean = core::PlayerLanguage::IsKorean();
    if (const Option* option = Option::Instance()) SetText(upgradePrice, Option::Thousands(option->priceGold));
    SetText(upgradeRate,
            UpgradeRules::RateText(UpgradeRules::UpgradeRate(item.level, EnchantApplier::GoldEvent()), korean));
    SetText(upgradeStat, UpgradeRules::StatText(item.itemNum, UpgradeRules::UpgradeStat(item.level), korean));
    // The number is the count of the first Gold Scroll entry found, not a sum over entries, and
    // "x0" when there is none.
    SetText("scrollCount", "x" + std::to_string(EnchantApplier::FirstOf(UpgradeRules::kGoldScroll)
                                                    ? EnchantApplier::FirstOf(UpgradeRules::kGoldScroll)->count
                                                    : 0));
}

void UpgradePanel::Upgrade() {
    const Option* option = Option::Instance();
    const Items* item = EnchantApplier::Shown();
    if (!option || !item || !ItemType::IsEquipment(item->type)) return;

    UpgradeRules::Request q;
    q.item = item;
    // This can be null, as the test in Refresh shows; the request is still made, which leaves that
    // case to UpgradeRules.
    q.scroll = EnchantApplier::FirstOf(UpgradeRules::kGoldScroll);
    q.locks = option->locks;
    q.coin = EnchantApplier::Coin();
    q.priceGold = option->priceGold;
    q.goldEvent = EnchantApplier::GoldEvent();

    // The draw goes in as a function, so the rules decide whether and when a random number is
    // used.
    const EnchantOutcome outcome = UpgradeRules::Upgrade(q, [] { return core::Random::PercentageDraw(); });
    // The key is copied before the panel hides and the outcome is applied, so the later steps do
    // not need the item pointer.
    const std::int32_t itemKey = item->key;
    if (outcome.hidePanel) Hide();
    Remember(outcome.attempted, outcome.success, outcome.notices);
    EnchantApplier::Apply(outcome, itemKey);
}

}  // namespace items
