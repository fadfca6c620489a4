/*
 * Draws the magic panel and carries out one reroll. Magic collects the item, scroll, coin, lock
 * flag and price into a request, lets MagicRules decide the outcome, records it for the panel and
 * hands it to EnchantApplier. The price comes from Option, which recalculates it while it has an
 * item.
 */
#include "items/panel/MagicPanel.h"

#include "core/Random.h"
#include "engine/GameObject.h"
#include "items/ItemType.h"
#include "items/Items.h"
#include "items/MagicRules.h"
#include "items/panel/EnchantApplier.h"
#include "items/panel/Option.h"

namespace items {

std::vector<MagicPanel::Action> MagicPanel::Actions() {
    return {{"Magic", [this] { Magic(); }}, {"Back", [this] { Back(); }}};
}

std::vector<std::string> MagicPanel::PartNames() const {
    return {magicPrice, magicMagic1, magicMagic2, magicMagic3, "scrollCount"};
}

void MagicPanel::OnEnable() { MagicSelect(); }

void MagicPanel::MagicSelect() {
    if (const Items* item = EnchantApplier::Shown()) DrawItem(*item);
    gameObject().SetActive(true);
}

std::string MagicPanel::OptionLine(int kind, int value) {
    return Option::MagicEnchant(kind) + " " + std::to_string(value) + Option::Percent_Magic(kind);
}

void MagicPanel::Refresh(const Items& item) {
    DrawItem(item);
    // The first option decides for all three lines: with magicType1 at 0 they are all blanked,
    // whatever the other two hold.
    const bool any = item.magicType1 != 0;
    SetText(magicMagic1, any ? OptionLine(item.magicType1, item.magicVal1) : "");
    SetText(magicMagic2, any ? OptionLine(item.magicType2, item.magicVal2) : "");
    SetText(magicMagic3, any ? OptionLine(item.magicType3, item.magicVal3) : "");
    if (const Option* option = Option::Instance()) SetText(magicPrice, Option::Thousands(option->priceMagic));
    const Items* scroll = EnchantApplier::FirstOf(MagicRules::kMagicScroll);
    SetText("scrollCount", "x" + std::to_string(scroll ? scroll->count : 0));
}

void MagicPanel::Magic() {
    const Option* option = Option::Instance();
    const Items* item = EnchantApplier::Shown();
    // Anything but equipment ends here silently, with no outcome remembered.
    if (!option || !item || !ItemType::IsEquipment(item->type)) return;

    MagicRules::Request q;
    q.item = item;
    q.scroll = EnchantApplier::FirstOf(MagicRules::kMagicScroll);
    q.locks = option->locks;
    q.coin = EnchantApplier::Coin();
    q.priceMagic = option->priceMagic;

    const EnchantOutcome outcome =
        MagicRules::Magic(q, [](int min, int max) { return core::Random::RangeInclusive(min, max); });
    // Copied out before the outcome is applied, so this method no longer needs the item pointer
    // from here on.
    const std::int32_t itemKey = item->key;
    Remember(outcome.attempted, outcome.success, outcome.notices);
    EnchantApplier::Apply(outcome, itemKey);
}

}  // namespace items
